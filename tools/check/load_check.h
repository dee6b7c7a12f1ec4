// Loads each catalogue file with the program's own reader and reports every
// file the program would refuse, at the record where its reader stops.
#pragma once

#include <string>

#include "platform/hosts/headless/headless_host.h"
#include "tools/check/catalogue_file.h"
#include "tools/check/report.h"

struct Loaded {
    bool read[kFileCount];          // the reader took the whole file
    std::string shown[kFileCount];  // "Caption: Text" of the box it showed, in UTF-8
    LONG counter[kFileCount];       // the record being cut when it stopped
    LONG reach[kFileCount];         // how far into the file it read
    long welcomeShown;              // bytes of Inicio.txt its pane shows
};

// Runs the four readers one after the other, each whatever the others did,
// then the welcome text's; the store keeps what they read until
// ReleaseCatalogue. Their message boxes are answered by `host`.
Loaded LoadEachFile(platform::HeadlessHost& host);

// The files as far as the check needs them: a file its reader took whole,
// and of one it refused the bytes up to two chunks past where it stopped,
// so that a huge damaged file costs what the program spends on it.
CatalogueFile ReadForCheck(const Loaded& loaded, FileId file);
void ReadFiles(const Loaded& loaded, CatalogueFile (&files)[kFileCount]);

// Errors for the files whose reader failed, each with the message the
// program shows as a note.
void ReportRefused(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report);

// The same, a detail with what each file gave, and what the main screen
// leaves out of the welcome text.
void ReportLoad(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report);
