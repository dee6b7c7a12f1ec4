// LoadString: a text of the program's string table, found by its number.
#include <algorithm>
#include <cstring>
#include <string>

#include "platform/resources.h"
#include "platform/user.h"

int LoadString(HINSTANCE, UINT id, LPSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    std::string name = "#" + std::to_string(id);
    const platform::Resource* r = platform::FindResource(name.c_str(), platform::ResourceType::String);
    size_t n = r != nullptr ? std::min(r->size, static_cast<size_t>(size - 1)) : 0;
    if (n > 0)
        std::memcpy(buffer, r->data, n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
