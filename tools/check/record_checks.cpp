/*
 * Compares what the readers stored with the bytes they read and reports where the two part.
 * CheckRecords calls a checker for each of four files, provided that file was read. The checkers
 * cut the file into spans and pair span i with record i of the global block, so a stored value can
 * be reported at its line in the file. Names are looked at in place through LockText and
 * UnlockText. ReadDatabases runs before CheckThemes, which looks up the names a theme lists in the
 * index the former builds.
 */
#include "tools/check/record_checks.h"

#include <algorithm>
#include <cstring>

#include "catalogue/catalogue.h"
#include "tools/check/formats.h"
#include "tools/check/name_index.h"
#include "tools/check/record_spans.h"

namespace {

// The service list fetches each item's text into 256 characters.
const int kListText = 256;

// A text block's content; empty for handle 0.
std::string TextOf(HGLOBAL handle)
{
    // The text is copied before the block is unlocked, so the result outlives the lock. A lock
    // that fails gives an empty string, as handle 0 does.
    const char* text = handle ? static_cast<const char*>(GlobalLock(handle)) : nullptr;
    std::string copy = text ? text : "";
    if (handle)
        GlobalUnlock(handle);
    return copy;
}

// Takes the title from the store, but the level from the file, so that the warning can quote the
// character that was written there.
void CheckServices(const CatalogueFile& file, Report& report)
{
    std::string_view bytes = file.Bytes();
    std::vector<Span> spans = Records(ServSpans(bytes));
    LPSERV servs = static_cast<LPSERV>(GlobalLock(hGblServ));
    // numserv is the index of the last record, not a count: with numserv 2, records 0, 1 and 2 are
    // looked at. The test on spans keeps the two sides paired when the file yields fewer.
    for (size_t i = 0; i < spans.size() && static_cast<LONG>(i) <= numserv; i++) {
        const Span& span = spans[i];
        std::string title = TextOf(servs[i].hGblN1);
        // The mark is where "[Niv]" begins: five characters of tag and two of line end lie before
        // the level. The title below is found from "[Ser]" in the same way.
        size_t level = span.marks[1] + 7;
        unsigned char digit = level < bytes.size() ? static_cast<unsigned char>(bytes[level]) : 0;
        if (digit < '0' || digit > '9')
            report.Add(kServ, file.LineOf(level), Severity::kWarning,
                       "service " + Quoted(title) + ": its level " +
                           Quoted(bytes.substr(level, std::min<size_t>(1, bytes.size() - level))) +
                           " is not a digit; the program takes it for 0 and indents the service");
        // A title of exactly 256 characters passes; one of 257 is reported.
        if (title.size() > kListText)
            report.Add(kServ, file.LineOf(span.marks[0] + 7), Severity::kWarning,
                       "service " + Quoted(title) + ": its title is " + std::to_string(title.size()) +
                           " characters long; the service list shows its first " + std::to_string(kListText) +
                           " characters");
    }
    GlobalUnlock(hGblServ);
}

// A text block's content without a copy; empty for handle 0. The block
// stays locked until Unlock.
std::string_view LockText(HGLOBAL handle)
{
    // The view points into the locked block, so it must not be used after UnlockText. Each call
    // needs its own UnlockText with the same handle.
    const char* text = handle ? static_cast<const char*>(GlobalLock(handle)) : nullptr;
    return text ? std::string_view(text) : std::string_view();
}

// Makes the same test for handle 0 as LockText, so callers can pair the two without looking at the
// handle.
void UnlockText(HGLOBAL handle)
{
    if (handle)
        GlobalUnlock(handle);
}

// The databases by name, as the program finds them, and where each starts
// in the file; their names stay in the store.
struct Databases {
    // Null until ReadDatabases sets it, so Line must not be called on a Databases that was only
    // default-constructed.
    const CatalogueFile* file = nullptr;
    // One name is added per record, in order, so an index from here also serves for starts and for
    // the records of the store.
    NameIndex names;
    std::vector<size_t> starts;  // the offset of each one's "1-"
    // A copy, since it is quoted in theme warnings after the block it came from has been unlocked.
    std::string first;           // the first one's name

    long Line(uint32_t i) const { return file->LineOf(starts[i]); }
};

// Reads the databases' names from the store and warns of each name that
// equals the name of one before it, beside the last such one.
Databases ReadDatabases(const CatalogueFile& file, Report& report)
{
    Databases d;
    d.file = &file;
    std::vector<Span> spans = Records(BdSpans(file.Bytes()));
    LPBD bds = static_cast<LPBD>(GlobalLock(hGblBd));
    for (size_t i = 0; i < spans.size() && static_cast<LONG>(i) <= numbd; i++) {
        // Must come before the warning below, where d.Line(i) reads this entry.
        d.starts.push_back(spans[i].marks[0]);
        std::string_view name = LockText(bds[i].hGblNome);
        if (i == 0)
            d.first = name;
        // With equal names at records 0, 4 and 7, record 4 is reported against 0 and record 7
        // against 4, so a run of equals gives one warning per repeat.
        uint32_t before = d.names.Add(name);
        if (before != NameIndex::kNone) {
            std::string_view earlier = LockText(bds[before].hGblNome);
            // The index ignores letter case, so an exact comparison picks the wording: "Arte"
            // after "Arte" has the same name, "ARTE" after "Arte" differs only in case.
            bool same = name == earlier;
            long line = d.Line(before);
            report.Add(
                kBd, d.Line(static_cast<uint32_t>(i)), Severity::kWarning,
                "database " + Quoted(name) +
                    (same ? " has the same name as the one at line " : " differs only in letter case from ") +
                    (same ? std::to_string(line) : Quoted(earlier) + " at line " + std::to_string(line)) +
                    "; a theme that lists it shows the later one");
            // Released only now because the message quotes the earlier name from its block.
            UnlockText(bds[before].hGblNome);
        }
        UnlockText(bds[i].hGblNome);
    }
    GlobalUnlock(hGblBd);
    return d;
}

// Works from the file's bytes alone: the store holds values already cut, and the warning has to
// quote them whole.
void CheckLinks(const CatalogueFile& file, Report& report)
{
    // In the order the fields stand on a line, since entry f is matched with delimiter f. One
    // character of each size is left for the closing null.
    static const struct {
        const char* what;
        size_t longest;
    } fields[] = {{"country", sizeof(LIGA::Pais) - 1},
                  {"network name", sizeof(LIGA::Nome) - 1},
                  {"DNIC", sizeof(LIGA::Num) - 1},
                  {"zone", sizeof(LIGA::Cod) - 1}};
    std::string_view bytes = file.Bytes();
    for (const Span& span : Records(LigaSpans(bytes))) {
        long line = file.LineOf(span.start);
        // find_first_of gives npos on a last line with no line end; min turns that into the end of
        // the file.
        size_t lineEnd = std::min(bytes.find_first_of("\r\n", span.start), bytes.size());
        std::string_view text = bytes.substr(span.start, lineEnd - span.start);
        size_t separators = static_cast<size_t>(std::count(text.begin(), text.end(), ';'));
        // Four fields need three separators. With two, the third ";" is looked for beyond the line
        // end, so a value below can span two lines; with four, the last field keeps the extra ";"
        // in it.
        if (separators != 3)
            report.Add(kLiga, line, Severity::kWarning,
                       "the line has " + std::to_string(separators + 1) + " fields, not 4" +
                           (separators < 3 ? "; the reader runs on into the next line for the rest" : ""));
        // Each value runs from just past the previous delimiter to its own. For "a;bb;ccc;d" and a
        // CR at offset 0 the marks are 1, 4, 8 and 10, which gives offsets 0, 2, 5 and 9 and
        // lengths 1, 2, 3 and 1.
        size_t from = span.start;
        for (int f = 0; f < 4; f++) {
            std::string_view value = bytes.substr(from, span.marks[f] - from);
            if (value.size() > fields[f].longest)
                report.Add(kLiga, line, Severity::kWarning,
                           std::string(fields[f].what) + " " + Quoted(value) + " is " +
                               std::to_string(value.size()) + " characters long; the program keeps " +
                               Quoted(value.substr(0, fields[f].longest)));
            from = span.marks[f] + 1;
        }
    }
}

// The theme's name as the screens show it: the stored line without its first
// and its last character.
std::string ShownTheme(const TEMA& tema)
{
    // strnlen stops at the field's size, so a field without a closing null is not read past its
    // end. "[Arte]" gives "Arte"; a line of two characters or fewer gives an empty name.
    std::string line(tema.Tema, ::strnlen(tema.Tema, sizeof tema.Tema));
    return line.size() <= 2 ? std::string() : line.substr(1, line.size() - 2);
}

// Gives one warning per line, and length comes first: a line that was cut has lost its end, so its
// brackets say nothing about how it was written.
void CheckThemeLine(const TEMA& tema, std::string_view line, long lineNumber, Report& report)
{
    if (line.size() > sizeof tema.Tema - 1)
        report.Add(kTema, lineNumber, Severity::kWarning,
                   "theme line " + Quoted(line) + " is " + std::to_string(line.size()) +
                       " characters long; the program keeps " + std::to_string(sizeof tema.Tema - 1) +
                       " characters and shows " + Quoted(ShownTheme(tema)));
    else if (line.size() < 2 || line.front() != '[' || line.back() != ']')
        report.Add(
            kTema, lineNumber, Severity::kWarning,
            "theme line " + Quoted(line) +
                " is not written as \"[\" name \"]\"; the program drops its first and last characters and "
                "shows " +
                Quoted(ShownTheme(tema)));
}

// `d` may be empty when matchNames is false; the theme lines and closing lines are still checked
// then, as they need no database names.
void CheckThemes(const CatalogueFile& file, const Databases& d, bool matchNames, Report& report)
{
    std::string_view bytes = file.Bytes();
    std::vector<Span> spans = Records(TemaSpans(bytes));
    LPTEMA temas = static_cast<LPTEMA>(GlobalLock(hGblTema));
    LPTEMABD entries = hGblTemaBd ? static_cast<LPTEMABD>(GlobalLock(hGblTemaBd)) : nullptr;
    // The number of entries the block has room for, 0 without a block. It bounds the loop over
    // names, whose indexes come from the stored First and Num.
    LONG held = entries ? static_cast<LONG>(GlobalSize(hGblTemaBd) / sizeof(TEMABD)) : 0;
    for (size_t k = 0; k < spans.size() && static_cast<LONG>(k) <= numtema; k++) {
        const Span& span = spans[k];
        const TEMA& tema = temas[k];
        std::string_view line = bytes.substr(span.start, span.marks[0] - span.start);
        // The same conditions as in CheckThemeLine, tested here so that the line number is worked
        // out only for a line that will be reported.
        if (line.size() > sizeof tema.Tema - 1 || line.size() < 2 || line.front() != '[' ||
            line.back() != ']')
            CheckThemeLine(tema, line, file.LineOf(span.start), report);
        // The last body line closes the theme; the next theme's first name
        // takes its entry, so it is read from the file.
        size_t closing = static_cast<size_t>(tema.Num);
        // Name n starts at marks[n] + 2, past the CR LF before it. With Num 2 the names start
        // after marks[0] and marks[1], and the closing line lies between marks[2] + 2 and
        // marks[3]. The line is empty when those two are equal.
        if (closing + 1 < span.marks.size() && span.marks[closing + 1] > span.marks[closing] + 2) {
            size_t from = span.marks[closing] + 2;
            report.Add(kTema, file.LineOf(from), Severity::kWarning,
                       "theme " + Quoted(ShownTheme(tema)) + ": this line closes the theme, so " +
                           Quoted(bytes.substr(from, span.marks[closing + 1] - from)) +
                           " is not listed; an empty line should follow the last name");
        }
        if (!matchNames)
            continue;
        for (LONG n = 0; n < tema.Num && tema.First + n < held; n++) {
            HGLOBAL block = entries[tema.First + n].hGblBd;
            std::string_view name = LockText(block);
            uint32_t found = d.names.Find(name);
            bool several = found != NameIndex::kNone && d.names.Next(found) != NameIndex::kNone;
            // An empty name with nothing but line ends after it comes from the end of the file and
            // gets its own advice. It has to be tested first, or it would be reported as a name
            // that matches no database.
            if (name.empty() && bytes.find_first_not_of("\r\n", span.marks[n] + 2) == std::string_view::npos)
                report.Add(kTema, file.LineOf(span.marks[n] + 2), Severity::kWarning,
                           "theme " + Quoted(ShownTheme(tema)) +
                               " ends with two empty lines, so it lists an empty name, which names no "
                               "database: remove the empty line at the end of the file");
            else if (found == NameIndex::kNone && d.names.Count() > 0)
                report.Add(kTema, file.LineOf(span.marks[n] + 2), Severity::kWarning,
                           "theme " + Quoted(ShownTheme(tema)) + " lists " + Quoted(name) +
                               ", which names no database; the program shows the first database, " +
                               Quoted(d.first) + ", in its place");
            // Apart from the chain above, since a name can match several databases whichever of
            // those cases held. Next leads through them in file order, so the lines are listed in
            // the order the databases were added.
            if (several) {
                std::string at;
                size_t count = 0;
                for (uint32_t i = found; i != NameIndex::kNone; i = d.names.Next(i), count++)
                    at += (at.empty() ? "" : ", ") + std::to_string(d.Line(i));
                report.Add(kTema, file.LineOf(span.marks[n] + 2), Severity::kWarning,
                           "theme " + Quoted(ShownTheme(tema)) + " lists " + Quoted(name) +
                               ", which matches " + std::to_string(count) + " databases (ltbds.txt lines " +
                               at + "); the program shows the last");
            }
            // `name` is a view into this block, so the unlock follows the last message that quotes
            // it.
            UnlockText(block);
        }
    }
    if (entries)
        GlobalUnlock(hGblTemaBd);
    GlobalUnlock(hGblTema);
}

}  // namespace

// A file that was not read is passed over, since its global block and record count cannot be
// relied on to match the file.
void CheckRecords(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    if (loaded.read[kServ])
        CheckServices(files[kServ], report);
    // Stays empty when ltbds.txt was not read; the flag passed to CheckThemes then keeps it from
    // reporting each listed name as unknown.
    Databases d;
    if (loaded.read[kBd])
        d = ReadDatabases(files[kBd], report);
    if (loaded.read[kLiga])
        CheckLinks(files[kLiga], report);
    if (loaded.read[kTema])
        CheckThemes(files[kTema], d, loaded.read[kBd], report);
}
