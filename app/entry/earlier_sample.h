// The sample catalogue as installs before the sample had a folder of its own
// put it: straight into share/quilvar, which for an install into ~/.local is
// the folder the programs take for the user's own catalogue.
#pragma once

// 1 when the working folder's five files are, byte for byte, that sample.
bool HoldsEarlierSample();
