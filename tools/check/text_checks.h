// What the program makes of a file's bytes as a whole: how it was read, its
// line ends and its code page.
#pragma once

#include "tools/check/catalogue_file.h"
#include "tools/check/report.h"

// A note of the conversion the file was read through, each character with no
// Windows-1252 form, line ends other than CR LF after a first CR LF one (for
// a file its reader took: a file it refused has its reason as an error) and
// bytes that are no character of Windows-1252. True when the file's line ends were reported: what its
// records then hold follows from them.
bool CheckText(FileId id, const CatalogueFile& file, bool loaded, Report& report);

// A file read as Windows-1252 that is UTF-8 but for a few invalid sequences
// (damaged_utf8.h): each of them as an error, and a note of what the program
// shows of the rest. False, and nothing reported, for any other file.
bool CheckDamagedUtf8(FileId id, const CatalogueFile& file, Report& report);
