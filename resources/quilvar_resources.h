// The program's own resources, embedded at build time from quilvar.rc.
#pragma once

// Makes the bitmaps, the icon and the dialog templates findable by name.
void InstallQuilvarResources();
