// quilvar-check's own modes, for main and for the tests that drive them in
// the same process.
#pragma once

#include <cstdio>
#include <string>

// Checks the catalogue of the current folder and prints its diagnostics,
// each file named after `prefix` as it is called on disk; `verbose` adds
// what each file gave. 0 clean, 1 warnings only, 2 errors.
int CheckCatalogue(const std::string& prefix, std::FILE* out, bool verbose = false);
