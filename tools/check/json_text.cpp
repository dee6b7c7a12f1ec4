#include "tools/check/json_text.h"

#include <cstdio>

#include "platform/kernel/windows1252.h"

std::string JsonText(const char* text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    for (const char* p = text; *p; p++) {
        char32_t c = platform::Windows1252CodePoint(static_cast<unsigned char>(*p));
        switch (c) {
        case U'"':
            out += "\\\"";
            break;
        case U'\\':
            out += "\\\\";
            break;
        case U'\n':
            out += "\\n";
            break;
        case U'\r':
            out += "\\r";
            break;
        case U'\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(c));
                out += escape;
            } else {
                platform::AppendUtf8(out, c);
            }
        }
    }
    return out + "\"";
}

std::string JsonMember(const char* member, size_t width)
{
    size_t length = 0;
    while (length < width && member[length])
        length++;
    return JsonText(std::string(member, length).c_str());
}
