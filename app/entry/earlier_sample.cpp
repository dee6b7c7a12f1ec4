/*
 * Tells whether the working folder holds one fixed sample, comparing each file's size and FNV-1a
 * digest with a table and stopping at the first that differs.
 */
#include "app/entry/earlier_sample.h"

#include <cstdint>
#include <cstdio>

namespace {

// Each file of that sample: its size and its FNV-1a digest (64 bits).
struct SampleFile {
    const char* name;
    long size;
    uint64_t digest;
};

const SampleFile kEarlierSample[] = {
    {"serv.txt", 17635, 0xb4bded44bcec2c19ull},  {"ltbds.txt", 23558, 0xae202ae509800f7dull},
    {"lstbds.txt", 1476, 0x6487927fae47bf77ull}, {"Lig_Int.txt", 1018, 0x6ec1e50680a04726ull},
    {"Inicio.txt", 2358, 0xab23984293bfb1acull},
};

bool IsSampleFile(const SampleFile& sample)
{
    std::FILE* file = std::fopen(sample.name, "rb");
    if (file == nullptr)
        return false;
    uint64_t digest = 14695981039346656037ull;
    long size = 0;
    unsigned char chunk[4096];
    size_t got;
    // Reading stops once the size expected is exceeded: a huge file in place of the 1018-byte one
    // costs a single chunk of at most 4096 bytes, and the size test below then refuses it.
    while (size <= sample.size && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        for (size_t i = 0; i < got; i++)
            digest = (digest ^ chunk[i]) * 1099511628211ull;
        size += (long)got;
    }
    std::fclose(file);
    return size == sample.size && digest == sample.digest;
}

}  // namespace

bool HoldsEarlierSample()
{
    for (const SampleFile& sample : kEarlierSample) {
        if (!IsSampleFile(sample))
            return false;
    }
    return true;
}
