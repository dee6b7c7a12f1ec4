// Records the program loads but shows otherwise than the file means: the
// values as the readers stored them, found at their lines in the file.
#pragma once

#include "tools/check/catalogue_file.h"
#include "tools/check/load_check.h"
#include "tools/check/report.h"

void CheckRecords(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report);
