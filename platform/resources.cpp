/*
 * Keeps a pointer to one installed table, searched from the start at each lookup, and a counter by
 * which holders of derived objects can tell that the table was replaced.
 */
#include "resources.h"

#include <cstdint>

#include "platform/kernel/ascii_case.h"

namespace platform {

namespace {

const Resource* installedTable = nullptr;
size_t installedCount = 0;
unsigned generation = 0;

}  // namespace

void InstallResources(const Resource* table, size_t count)
{
    installedTable = table;
    // A null table counts as empty, so the search loop never touches it.
    installedCount = table ? count : 0;
    generation++;
}

unsigned ResourceTableGeneration()
{
    return generation;
}

const Resource* FindResource(LPCSTR name, ResourceType type)
{
    // A numbered name (MAKEINTRESOURCE) is no pointer; resources go by name only.
    if (reinterpret_cast<uintptr_t>(name) <= 0xFFFF)
        return nullptr;
    for (size_t i = 0; i < installedCount; ++i) {
        const Resource& r = installedTable[i];
        if (r.type == type && r.name && SameIgnoringAsciiCase(r.name, name))
            return &r;
    }
    return nullptr;
}

}  // namespace platform
