// Where the desktop program finds its catalogue when it is not told.
#pragma once

#include <string>

// The first of these that holds a services file (its name in any letter
// case): the current folder, $XDG_DATA_HOME/quilvar (by default
// ~/.local/share/quilvar), the sample installed beside the program
// (share/quilvar next to its bin folder). The current folder when none does,
// so that the program's own message says what is missing.
std::string DefaultCatalogueFolder();
