// quilvar-check's own modes, for main and for the tests that drive them in
// the same process.
#pragma once

#include <cstdio>
#include <string>

// Checks the catalogue of the current folder and prints its diagnostics,
// each file named after `prefix`. 0 clean, 1 warnings only, 2 errors.
int CheckCatalogue(const std::string& prefix, std::FILE* out);
