// OutputDebugString: the program's word to whoever watches it, here standard
// error, in UTF-8.
#include <cstdio>

#include "platform/kernel.h"
#include "platform/kernel/windows1252.h"

void OutputDebugString(LPCSTR text)
{
    if (text == nullptr)
        return;
    std::fputs(platform::Windows1252ToUtf8(text).c_str(), stderr);
    std::fflush(stderr);
}
