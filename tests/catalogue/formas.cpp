#include "formas.h"

#include "platform/kernel/windows1252.h"

const char kMark[] = "\xEF\xBB\xBF";

namespace {

std::string ToUtf8(const std::string& windows1252)
{
    std::string out;
    for (unsigned char c : windows1252)
        platform::AppendUtf8(out, platform::Windows1252CodePoint(c));
    return out;
}

std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    // The search goes on past what was put in, so a replacement that holds its own pattern is not
    // replaced again.
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size())
        s.replace(at, from.size(), to);
    return s;
}

// Every second CR LF after the first line made LF alone.
std::string Mixed(const std::string& crlf)
{
    std::string out = crlf.substr(0, crlf.find("\r\n") + 2);
    // The switch turns before it is read: of the CR LFs after the first line, the first becomes
    // LF, the second stays, the third becomes LF.
    bool alone = false;
    for (size_t i = out.size(); i < crlf.size(); i++) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            out += (alone = !alone) ? "\n" : "\r\n";
            i++;
        } else {
            out += crlf[i];
        }
    }
    return out;
}

// The first line end made `first`, then the others in turn LF alone, CR LF
// and CR alone, so that a line end alone follows text after another one. An
// LF alone right after a CR alone would be CR LF: an empty line there ends
// with CR LF.
std::string MixedAfter(const std::string& crlf, const char* first)
{
    static const char* const kTurns[] = {"\n", "\r\n", "\r"};
    std::string out;
    int line = 0;
    for (size_t i = 0; i < crlf.size(); i++) {
        if (crlf.compare(i, 2, "\r\n") == 0) {
            const char* end = line++ == 0 ? first : kTurns[line % 3];
            out += end[0] == '\n' && !out.empty() && out.back() == '\r' ? "\r\n" : end;
            i++;
        } else {
            out += crlf[i];
        }
    }
    return out;
}

}  // namespace

const Form kForms[9] = {
    {"Windows-1252, CR LF",
     [](const std::string& s) { return s; },
     true,
     {FALSE, CODIGO_1252, FIM_CRLF},
     nullptr},
    {"UTF-8, LF",
     [](const std::string& s) { return Replace(ToUtf8(s), "\r\n", "\n"); },
     false,
     {FALSE, CODIGO_UTF8, FIM_LF},
     "read as UTF-8 with LF line ends"},
    {"UTF-8, CR LF",
     [](const std::string& s) { return ToUtf8(s); },
     false,
     {FALSE, CODIGO_UTF8, FIM_CRLF},
     "read as UTF-8 with CR LF line ends"},
    {"UTF-8 with its mark, LF",
     [](const std::string& s) { return kMark + Replace(ToUtf8(s), "\r\n", "\n"); },
     false,
     {TRUE, CODIGO_UTF8, FIM_LF},
     "read as UTF-8 with a byte order mark and LF line ends"},
    {"Windows-1252 with a mark, CR LF",
     [](const std::string& s) { return kMark + s; },
     false,
     {TRUE, CODIGO_1252, FIM_CRLF},
     "read as Windows-1252 with CR LF line ends after a byte order mark"},
    {"Windows-1252, CR alone",
     [](const std::string& s) { return Replace(s, "\r\n", "\r"); },
     false,
     {FALSE, CODIGO_1252, FIM_CR},
     "read as Windows-1252 with CR line ends"},
    {"LF alone after a first CR LF", Mixed, true, {FALSE, CODIGO_1252, FIM_CRLF}, nullptr},
    {"every line end after a first CR alone",
     [](const std::string& s) { return MixedAfter(s, "\r"); },
     false,
     {FALSE, CODIGO_1252, FIM_CR},
     "read as Windows-1252 with CR line ends"},
    {"UTF-8, every line end after a first LF alone",
     [](const std::string& s) { return MixedAfter(ToUtf8(s), "\n"); },
     false,
     {FALSE, CODIGO_UTF8, FIM_LF},
     "read as UTF-8 with LF line ends"},
};
