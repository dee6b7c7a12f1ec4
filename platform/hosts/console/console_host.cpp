/*
 * Writes a message box as a line of UTF-8 to the host's stream and answers at once, without
 * reading input, with the button FirstButtonOf picks.
 */
#include "platform/hosts/console/console_host.h"

#include <string>

#include "platform/kernel/program_name.h"
#include "platform/kernel/windows1252.h"
#include "platform/user.h"

namespace platform {

int ConsoleHost::ShowMessageBox(HWND /*owner*/, LPCSTR text, LPCSTR caption, UINT style)
{
    std::string line = std::string(ProgramName()) + ": " + Windows1252ToUtf8(caption) + ": " +
                       Windows1252ToUtf8(text) + "\n";
    std::fputs(line.c_str(), out_);
    // Flushed so that the line is out before the caller goes on.
    std::fflush(out_);
    return FirstButtonOf(style);
}

int FirstButtonOf(UINT style)
{
    // The mask drops icon and default-button flags, so MB_YESNO with an icon still gives IDYES.
    switch (style & MB_TYPEMASK) {
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO:
        return IDYES;
    case MB_RETRYCANCEL:
        return IDRETRY;
    default:
        return IDOK;
    }
}

}  // namespace platform
