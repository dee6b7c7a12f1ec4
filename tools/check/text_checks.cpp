#include "tools/check/text_checks.h"

#include <cstdio>

#include "tools/check/code_pages.h"

namespace {

bool CheckLineEnds(FileId id, const CatalogueFile& file, Report& report)
{
    std::string_view bytes = file.Bytes();
    long lfAlone = 0, crAlone = 0;
    size_t first = std::string_view::npos;
    for (size_t i = 0; i < bytes.size(); i++) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            i++;
            continue;
        }
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        (bytes[i] == '\n' ? lfAlone : crAlone)++;
        if (first == std::string_view::npos)
            first = i;
    }
    if (first == std::string_view::npos)
        return false;
    std::string counts;
    if (lfAlone)
        counts = std::to_string(lfAlone) + (lfAlone == 1 ? " line ends" : " lines end") + " with LF alone";
    if (crAlone)
        counts += (counts.empty() ? "" : " and ") + std::to_string(crAlone) +
                  (crAlone == 1 ? " line ends" : " lines end") + " with CR alone";
    report.Add(
        id, file.LineOf(first), Severity::kWarning,
        counts + " instead of CR LF, the first on this line; " +
            (id == kInicio ? "the main screen's pane breaks lines at CR LF only, so such lines run together"
                           : "the reader takes two bytes for each line end, so texts lose characters or "
                             "run together (the file's other checks wait for CR LF line ends)"));
    return true;
}

void CheckCodePage(FileId id, const CatalogueFile& file, Report& report)
{
    std::string_view bytes = file.Bytes();
    size_t multibyte;
    if (LooksLikeUtf8(bytes, &multibyte)) {
        report.Add(
            id, file.LineOf(multibyte), Severity::kWarning,
            "the file is in UTF-8, not Windows-1252: the program shows each accented letter as two wrong "
            "characters, the first on this line; quilvar-check --convert writes a Windows-1252 copy");
        return;
    }
    long count = 0;
    size_t first = 0;
    for (size_t i = 0; i < bytes.size(); i++) {
        if (bytes[i] == '\0' || IsWindows1252Text(static_cast<unsigned char>(bytes[i])))
            continue;
        if (count++ == 0)
            first = i;
    }
    if (!count)
        return;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[first]));
    Position at = file.At(first);
    report.Add(id, at.line, Severity::kWarning,
               std::string("byte ") + byte + " at column " + std::to_string(at.column) +
                   " is no character of Windows-1252 (" + std::to_string(count) + " such byte" +
                   (count == 1 ? "" : "s") + " in the file)");
}

}  // namespace

bool CheckText(FileId id, const CatalogueFile& file, bool loaded, Report& report)
{
    if (!file.Opened())
        return false;
    bool lineEnds = loaded && CheckLineEnds(id, file, report);
    CheckCodePage(id, file, report);
    return lineEnds;
}
