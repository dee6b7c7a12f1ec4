// A catalogue made by a fixed rule: every byte value a text can hold, records
// that cross the readers' chunk boundaries, a few hundred records in all.
#pragma once

#include <filesystem>

// Writes serv.txt, ltbds.txt, Lig_Int.txt and lstbds.txt into dir.
void WriteGeneratedCatalogue(const std::filesystem::path& dir);
