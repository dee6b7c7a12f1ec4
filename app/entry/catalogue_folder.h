// Where the three programs (quilvar, quilvar-shot, quilvar-check) find their
// catalogue, and what they say about it on standard error.
#pragma once

#include <string>

// The folder given, when there is one, or the folder of the file given when
// that is one of the five catalogue files (its name in any letter case).
// Otherwise the first of these that holds a services file (its name in any
// letter case): the current folder,
// $XDG_DATA_HOME/quilvar (by default ~/.local/share/quilvar), the sample
// installed with the program (share/quilvar/sample beside its bin folder)
// and, for a program run from its build folder, the sample of the source
// tree. On Windows: the current folder, %APPDATA%\Quilvar, then the sample
// in catalogo\ beside the program. The current folder when none does, so
// that the program's own message says what is missing.
std::string CatalogueFolder(const char* given);

// The working folder, which the programs enter to read the catalogue.
std::string CurrentFolder();

// A folder or file name as the programs print it: a control character (a
// line end, an escape) as \n, \r, \t or \xNN, a byte that is no part of
// UTF-8 as \xNN, and the backslash as \\, so that no name reads as a line
// of its own or drives the terminal.
std::string PrintableName(const std::string& name);

// "PROGRAM: reading the catalogue in FOLDER" for the working folder; for the
// user's folder still holding the sample an earlier install put there, the
// line says so.
void SayCatalogueFolder(const char* program);

// "PROGRAM: could not read FILE of the catalogue in FOLDER" for the file that
// failed last and the working folder, after the program's own message.
void SayCatalogueUnread(const char* program);
