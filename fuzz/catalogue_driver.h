// Runs one catalogue reader on a fuzzer's input the way the load sequence
// runs it for that file, then checks the store it left, releases it and
// checks that nothing is left open or alive.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/win16.h"

namespace fuzzing {

struct CatalogueFile {
    const char* name;  // the file the reader opens
    int (*read)(void);
    UINT chunk;                    // the reader's chunk size
    void (*check)(bool complete);  // the records of this file
};

extern const CatalogueFile kServ, kBd, kLiga, kTema;

void RunReader(const CatalogueFile& file, const uint8_t* data, size_t size);

}  // namespace fuzzing
