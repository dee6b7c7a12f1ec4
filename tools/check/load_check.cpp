#include "tools/check/load_check.h"

#include "catalogue/catalogue.h"
#include "catalogue/leitura.h"
#include "platform/kernel/windows1252.h"
#include "resources/identificadores.h"
#include "screens/principal.h"
#include "tools/check/formats.h"
#include "tools/check/hidden_window.h"

namespace {

// The text of the box shown since `before`, or empty.
std::string ShownSince(const platform::HeadlessHost& host, size_t before)
{
    if (host.MessageBoxes().size() <= before)
        return {};
    const platform::MessageBoxRecord& box = host.MessageBoxes()[before];
    return platform::Windows1252ToUtf8(box.caption.c_str()) + ": " +
           platform::Windows1252ToUtf8(box.text.c_str());
}

// The welcome text read into a pane of a window of its own, as the main
// screen reads it; the bytes the pane then holds, or -1 when it failed.
long ReadWelcome()
{
    HWND hWnd = CreateHiddenWindow();
    // Only the text the pane is given is read back: its size does not matter.
    CreateWindow("EDIT", "", WS_CHILD | ES_MULTILINE | ES_READONLY, 0, 0, 640, 480, hWnd, (HMENU)ID_INICIO, 0,
                 NULL);
    if (!LeInicio(hWnd))
        return -1;
    long shown = GetWindowTextLength(GetDlgItem(hWnd, ID_INICIO));
    DestroyWindow(hWnd);
    return shown;
}

bool HasBadLineEnd(std::string_view bytes, size_t from, size_t to, size_t* at)
{
    for (size_t i = from; i < to && i < bytes.size(); i++) {
        bool crlf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
        if (crlf) {
            i++;
        } else if (bytes[i] == '\r' || bytes[i] == '\n') {
            *at = i;
            return true;
        }
    }
    return false;
}

long CountBadLineEnds(std::string_view bytes)
{
    long count = 0;
    size_t at;
    for (size_t from = 0; HasBadLineEnd(bytes, from, bytes.size(), &at); from = at + 1)
        count++;
    return count;
}

// What the check tells of a file the reader refused: the line, and why.
struct Diagnosis {
    long line = 0;
    std::string why;
    bool Found() const { return !why.empty(); }
};

// The record the reader was cutting and the one after it: where it looks.
struct Damage {
    const Format& format;
    const CatalogueFile& file;
    std::string_view bytes;
    std::vector<Span> spans;
    size_t first;  // the record the reader was cutting
};

// A NUL byte from the record on: the reader takes it for the end of the data.
Diagnosis NulByte(const Damage& d)
{
    size_t nul = d.bytes.find('\0', d.spans[d.first].start);
    if (nul == std::string_view::npos)
        return {};
    size_t in = d.first;
    while (in + 1 < d.spans.size() && d.spans[in].end <= nul)
        in++;
    Position at = d.file.At(nul);
    return {at.line, "NUL byte at column " + std::to_string(at.column) + " in " +
                         Named(d.format, d.bytes, d.spans[in]) +
                         "; the reader takes it for the end of the data and stops: remove it"};
}

// Nothing but line ends after the last record of a file whose records end
// at line ends.
Diagnosis EmptyLineAtEnd(const Damage& d)
{
    if (!d.format.cutsAtCr || d.file.Cut())
        return {};
    size_t from = d.spans[d.first].start;
    if (from >= d.bytes.size() || d.bytes.find_first_not_of("\r\n", from) != std::string_view::npos)
        return {};
    return {d.file.LineOf(from),
            "the file ends with an empty line, which the reader takes for a record it cannot cut: remove the "
            "empty line at the end of the file"};
}

// A line end without its CR or LF inside a record the reader cuts at CRs.
Diagnosis LineEndIn(const Damage& d, const Span& span, bool toTheEnd)
{
    size_t at;
    if (!HasBadLineEnd(d.bytes, span.start, toTheEnd ? d.bytes.size() : span.end, &at))
        return {};
    return {d.file.LineOf(at),
            "this line ends with " + std::string(d.bytes[at] == '\n' ? "LF" : "CR") + " alone, not CR LF (" +
                std::to_string(CountBadLineEnds(d.bytes)) +
                " such lines in the file); the reader cannot cut the record it belongs to: "
                "save the file with the same line end on every line"};
}

// The record or the one after it too long for a chunk, or cut short by the
// end of the file.
Diagnosis RecordFault(const Damage& d)
{
    for (size_t i = d.first; i < d.spans.size() && i <= d.first + 1; i++) {
        const Span& span = d.spans[i];
        if (d.format.cutsAtCr) {
            Diagnosis broken = LineEndIn(d, span, false);
            if (broken.Found())
                return broken;
        }
        bool cut = d.file.Cut() && span.end == d.bytes.size();
        std::string why =
            span.complete || cut ? TooLong(d.format, d.bytes, span, cut) : Missing(d.format, d.bytes, span);
        if (!why.empty())
            return {d.file.LineOf(RecordHead(d.format, span)), why};
    }
    return {};
}

// Why the reader found a chunk it could cut nothing from, and where: the
// first record from the one it was cutting that it cannot take.
Diagnosis ExplainDamage(const Format& format, const CatalogueFile& file, LONG counter)
{
    Damage d{format, file, file.Bytes(), format.spans(file.Bytes()), 0};
    if (d.spans.empty())
        return {1, "the reader cannot cut a record from the file"};
    if (counter >= 0 && static_cast<size_t>(counter) < d.spans.size())
        d.first = static_cast<size_t>(counter);
    for (Diagnosis (*step)(const Damage&) : {NulByte, EmptyLineAtEnd, RecordFault}) {
        Diagnosis found = step(d);
        if (found.Found())
            return found;
    }
    // A line end of another kind anywhere after the record stops the reader
    // there.
    Diagnosis stray = LineEndIn(d, d.spans[d.first], true);
    if (stray.Found())
        return stray;
    return {file.LineOf(RecordHead(format, d.spans[d.first])),
            "the reader cannot cut the record that starts here"};
}

void ReportFailure(const Format& format, const Loaded& loaded, const CatalogueFile& file, Report& report)
{
    long line = 1;
    std::vector<Span> spans = format.spans(file.Bytes());
    LONG counter = loaded.counter[format.file];
    bool inRecord = counter >= 0 && static_cast<size_t>(counter) < spans.size();
    long recordLine = inRecord ? file.LineOf(RecordHead(format, spans[counter])) : 1;
    std::string record =
        inRecord ? Named(format, file.Bytes(), spans[counter]) + ", which starts here" : "the file";
    // The reader's three messages tell its failures apart.
    const std::string& shown = loaded.shown[format.file];
    if (!file.Opened()) {
        report.Add(format.file, 1, Severity::kError, file.Problem());
    } else if (shown.find("mem\xC3\xB3ria") != std::string::npos) {
        line = recordLine;
        report.Add(format.file, line, Severity::kError, "the program runs out of memory storing " + record);
    } else if (shown.rfind("Erro de Leitura: Erro na leitura", 0) == 0) {
        line = recordLine;
        report.Add(format.file, line, Severity::kError,
                   "reading the file failed in " + record +
                       (file.Problem().empty() ? "" : " (" + file.Problem() + ")"));
    } else {
        Diagnosis damage = ExplainDamage(format, file, counter);
        line = damage.line;
        report.Add(format.file, line, Severity::kError, damage.why);
    }
    report.Add(format.file, line, Severity::kNote, "the program shows \"" + shown + "\" and stops");
}

}  // namespace

Loaded LoadEachFile(platform::HeadlessHost& host)
{
    Loaded loaded = {};
    hGblServ = hGblBd = hGblTemaBd = hGblTema = hGblLiga = 0;
    numserv = numbd = numtema = numlig = 0;
    for (const Format& format : Formats()) {
        size_t before = host.MessageBoxes().size();
        loaded.read[format.file] = format.read() != 0;
        loaded.shown[format.file] = ShownSince(host, before);
        loaded.counter[format.file] = *format.counter;
        loaded.reach[format.file] = AlcanceDaLeitura();
    }
    size_t before = host.MessageBoxes().size();
    loaded.welcomeShown = ReadWelcome();
    loaded.read[kInicio] = loaded.welcomeShown >= 0;
    loaded.shown[kInicio] = ShownSince(host, before);
    return loaded;
}

CatalogueFile ReadForCheck(const Loaded& loaded, FileId id)
{
    if (id == kInicio)
        return CatalogueFile(FileName(kInicio), static_cast<size_t>(TAMANHO_MAXIMO_INICIO));
    size_t most = CatalogueFile::kWhole;
    for (const Format& format : Formats())
        if (format.file == id && !loaded.read[id])
            most = static_cast<size_t>(loaded.reach[id]) + 2 * format.chunk;
    return CatalogueFile(FileName(id), most);
}

void ReadFiles(const Loaded& loaded, CatalogueFile (&files)[kFileCount])
{
    for (int id = 0; id < kFileCount; id++)
        files[id] = ReadForCheck(loaded, static_cast<FileId>(id));
}

void ReportRefused(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    for (const Format& format : Formats())
        if (!loaded.read[format.file])
            ReportFailure(format, loaded, files[format.file], report);
    if (!loaded.read[kInicio]) {
        const CatalogueFile& welcome = files[kInicio];
        report.Add(kInicio, 1, Severity::kError,
                   welcome.Opened() ? "the program cannot read the file" : welcome.Problem());
        report.Add(
            kInicio, 1, Severity::kNote,
            "the program shows \"" + loaded.shown[kInicio] + "\" when it shows the main screen, and stops");
    }
}

void ReportLoad(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    ReportRefused(loaded, files, report);
    for (const Format& format : Formats()) {
        if (!loaded.read[format.file])
            continue;
        size_t records = format.spans(files[format.file].Bytes()).size();
        std::string note =
            std::to_string(records) + " " + (records == 1 ? format.record : format.records) + " read";
        report.Add(format.file, 1, Severity::kDetail, note);
        // An empty file reads as one record of empty texts.
        if (records == 0)
            report.Add(format.file, 1, Severity::kWarning,
                       std::string("the file holds no ") + format.record + ": the program shows one empty " +
                           format.record + " in its place");
    }
    const CatalogueFile& welcome = files[kInicio];
    if (!loaded.read[kInicio])
        return;
    if (static_cast<size_t>(loaded.welcomeShown) < welcome.Bytes().size()) {
        size_t cut = static_cast<size_t>(loaded.welcomeShown);
        report.Add(kInicio, welcome.LineOf(cut), Severity::kWarning,
                   "the main screen shows the text only up to this NUL byte, its first " +
                       std::to_string(cut) + " bytes: remove the NUL byte");
    } else if (welcome.Cut()) {
        report.Add(kInicio, welcome.LineOf(welcome.Bytes().size()), Severity::kWarning,
                   "the main screen shows the text only up to here, its first " +
                       std::to_string(welcome.Bytes().size()) + " bytes: shorten the text");
    }
}
