// What the program makes of a file's bytes as a whole: its line ends and its
// code page.
#pragma once

#include "tools/check/catalogue_file.h"
#include "tools/check/report.h"

// Line ends other than CR LF (for a file its reader took: a file it refused
// has its reason as an error), text in UTF-8, bytes that are no character of
// Windows-1252. True when the file's line ends were reported: what its
// records then hold follows from them.
bool CheckText(FileId id, const CatalogueFile& file, bool loaded, Report& report);
