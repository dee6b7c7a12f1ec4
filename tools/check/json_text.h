// JSON string literals from the system's Windows-1252 texts.
#pragma once

#include <string>

// The text as a quoted JSON string in UTF-8, or null for a null pointer.
// Bytes are decoded as Windows-1252; nothing else is changed.
std::string JsonText(const char* windows1252);

// The same for a fixed-width member that holds a NUL-terminated text.
std::string JsonMember(const char* member, size_t width);
