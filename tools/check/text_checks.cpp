/*
 * Checks a file's bytes as text, before any meaning is given to its records. CheckText runs the
 * checks in turn: characters lost in conversion, mixed line ends, damaged UTF-8, and bytes outside
 * Windows-1252. The last is skipped when damaged UTF-8 was found. The two scans over all bytes
 * pass eight at a time where a word holds nothing of interest and go byte by byte elsewhere.
 * CheckText returns whether line ends were mixed, so that its caller can hold back checks that
 * depend on them.
 */
#include "tools/check/text_checks.h"

#include <cstdio>

#include "platform/kernel/windows1252.h"
#include "tools/check/byte_words.h"
#include "tools/check/code_pages.h"
#include "tools/check/damaged_utf8.h"

namespace {

// Counts each LF or CR that is not part of a CR LF pair. In "a CR LF b LF c CR" the pair is passed
// over, the LF at offset 4 and the CR at offset 6 count one each, and the warning stands at the
// line of offset 4.
bool CheckLineEnds(FileId id, const CatalogueFile& file, Report& report)
{
    std::string_view bytes = file.Bytes();
    long lfAlone = 0, crAlone = 0;
    size_t first = std::string_view::npos;
    for (size_t i = 0; i < bytes.size(); i++) {
        // Fewer than eight bytes at the end are left to the tests below, so a word is never read
        // past the end.
        while (i + 8 <= bytes.size() && !WordHasLineEnd(WordAt(bytes, i)))
            i += 8;
        if (i == bytes.size())
            break;
        // Steps over the LF too, or it would be counted as standing alone.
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
    report.Add(id, file.LineOf(first), Severity::kWarning,
               counts +
                   " after a first line that ends with CR LF, the first on this line; the file is read " +
                   "as it stands, so " +
                   (id == kInicio ? "such lines run together in the main screen's pane"
                                  : "texts lose characters or run together (the file's other checks wait for "
                                    "one kind of line end)") +
                   ": save the file with the same line end on every line");
    return true;
}

void CheckUnconvertible(FileId id, const CatalogueFile& file, Report& report)
{
    for (const Unconvertible& u : file.Unconvertibles()) {
        // An offset at or past the end has no byte to give a position for, so the loop ends there.
        if (u.offset >= file.Bytes().size())
            break;
        Position at = file.At(u.offset);
        report.Add(id, at.line, Severity::kWarning,
                   CharacterNamed(u.codePoint) + " at column " + std::to_string(at.column) +
                       " has no Windows-1252 form; the program shows \"?\"");
    }
}

// Gives one warning for the whole file, placed at the first such byte and with the count of all.
// Null bytes are passed over and not counted.
void CheckCodePage(FileId id, const CatalogueFile& file, Report& report)
{
    std::string_view bytes = file.Bytes();
    long count = 0;
    size_t first = 0;
    for (size_t i = 0; i < bytes.size(); i++) {
        while (i + 8 <= bytes.size() && WordIsPrintable(WordAt(bytes, i)))
            i += 8;
        if (i == bytes.size())
            break;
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

// The bytes as a message names them: 0xC0 0xAF.
std::string Hex(const std::string& bytes)
{
    // The bytes are taken as unsigned char; a negative char would be widened and printed with more
    // than two digits.
    std::string out;
    for (unsigned char c : bytes) {
        char one[8];
        std::snprintf(one, sizeof one, "%s0x%02X", out.empty() ? "" : " ", c);
        out += one;
    }
    return out;
}

}  // namespace

// Returns true when it has reported damage. Only a file read as Windows-1252 is surveyed, since
// that is how the program takes UTF-8 with an invalid sequence in it.
bool CheckDamagedUtf8(FileId id, const CatalogueFile& file, Report& report)
{
    if (file.Form().nCodigo != CODIGO_1252)
        return false;
    Utf8Survey survey = SurveyUtf8(file.Bytes());
    if (!survey.Damaged())
        return false;
    for (const InvalidSequence& bad : survey.Sequences()) {
        Position at = file.At(bad.offset);
        report.Add(
            id, at.line, Severity::kError,
            "not valid UTF-8: " + Hex(bad.bytes) + " at column " + std::to_string(at.column) + " " + bad.why);
    }
    Position first = file.At(survey.FirstValid());
    // The first valid character is quoted in the note, so it is left out here: of 5 valid ones the
    // note speaks of 4 others, and of 1 it adds nothing.
    long others = survey.Valid() - 1;
    report.Add(id, first.line, Severity::kNote,
               "the file is UTF-8 but for " + std::to_string(survey.Invalid()) + " invalid sequence" +
                   (survey.Invalid() == 1 ? "" : "s") +
                   ", so the program reads it as Windows-1252: it shows " + Quoted(survey.FirstValidBytes()) +
                   " for \"" + survey.FirstValidBytes() + "\" at column " + std::to_string(first.column) +
                   (others ? ", and so for the " + std::to_string(others) + " other UTF-8 character" +
                                 (others == 1 ? "" : "s")
                           : "") +
                   ": repair the invalid sequences and save the file as UTF-8");
    return true;
}

bool CheckText(FileId id, const CatalogueFile& file, bool loaded, Report& report)
{
    // A file that could not be opened has no bytes to check, and false means no mixed line ends
    // were found.
    if (!file.Opened())
        return false;
    std::string form = DescribeForm(file.Form());
    if (!form.empty())
        report.Add(id, 1, Severity::kNote, "read as " + form);
    CheckUnconvertible(id, file, report);
    // Line ends are checked only for a file that was loaded; for others the result is false.
    bool lineEnds = loaded && CheckLineEnds(id, file, report);
    // The bytes of damaged UTF-8 are no text of Windows-1252 to name.
    if (!CheckDamagedUtf8(id, file, report))
        CheckCodePage(id, file, report);
    return lineEnds;
}
