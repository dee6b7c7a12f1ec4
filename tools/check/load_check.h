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
    long welcomeShown;              // bytes of Inicio.txt its pane shows
};

// Runs the four readers one after the other, each whatever the others did,
// then the welcome text's; the store keeps what they read until
// ReleaseCatalogue. Their message boxes are answered by `host`.
Loaded LoadEachFile(platform::HeadlessHost& host);

// Errors for the files whose reader failed, each with the message the
// program shows as a note, and a note with what each file gave.
void ReportLoad(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report);
