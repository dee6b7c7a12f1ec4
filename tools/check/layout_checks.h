// Texts that do not fit their place on the screens, measured as the program
// draws them: with its own fonts, in panes of its own panes' size, on the
// headless host.
#pragma once

#include "tools/check/catalogue_file.h"
#include "tools/check/load_check.h"
#include "tools/check/report.h"

// A header text wider than its place (a database name, a theme name, a
// sub-title), a database field with more lines than its pane shows, a links
// cell wider than its column.
void CheckLayout(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report);
