// quilvar-check --convert: copies of the five files as the program reads
// them, in Windows-1252 with CR LF line ends.
#pragma once

#include <cstdio>
#include <string>

// Converts the files of `from` into `to`, which is made if it does not
// exist. Nothing is written when a file is missing, is refused by the
// program's reader or holds characters that have no Windows-1252 form (each
// is reported on `out` with its line), nor when a name in `to` is not a
// plain file or is a file of `from`. Each copy is written to a new file of
// `to` and put in its place only when all five are complete. 0 when all
// five were written, 2 otherwise (also when `from` cannot be entered), 3
// when `to` is `from`.
int ConvertCatalogue(const std::string& from, const std::string& to, std::FILE* out, bool verbose = false);
