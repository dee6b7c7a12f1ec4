#include "tools/check/load_check.h"

#include "catalogue/catalogue.h"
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

// Why the reader found a chunk it could cut nothing from, and where: the
// first record from the one it was cutting that it cannot take.
void ExplainDamage(const Format& format, const CatalogueFile& file, LONG counter, Report& report, long* line)
{
    std::string_view bytes = file.Bytes();
    // The readers refuse a file whose first line end is not CR LF before
    // they cut anything.
    size_t end = bytes.find_first_of("\r\n");
    if (end != std::string_view::npos &&
        (bytes[end] == '\n' || end + 1 == bytes.size() || bytes[end + 1] != '\n')) {
        *line = file.LineOf(end);
        report.Add(format.file, *line, Severity::kError,
                   "this line ends with " + std::string(bytes[end] == '\n' ? "LF" : "CR") +
                       " alone, not CR LF (" + std::to_string(CountBadLineEnds(bytes)) +
                       " such lines in the file); the program refuses a file whose lines do not end with CR "
                       "LF, and quilvar-check --convert writes a copy it reads");
        return;
    }
    std::vector<Span> spans = format.spans(bytes);
    size_t first =
        counter >= 0 && static_cast<size_t>(counter) < spans.size() ? static_cast<size_t>(counter) : 0;
    if (spans.empty()) {
        *line = 1;
        report.Add(format.file, 1, Severity::kError, "the reader cannot cut a record from the file");
        return;
    }

    size_t nul = bytes.find('\0', spans[first].start);
    if (nul != std::string_view::npos) {
        size_t in = first;
        while (spans[in].end <= nul)
            in++;
        Position at = file.At(nul);
        *line = at.line;
        report.Add(format.file, at.line, Severity::kError,
                   "NUL byte at column " + std::to_string(at.column) + " in " +
                       Named(format, bytes, spans[in]) +
                       "; the reader takes it for the end of the data and stops");
        return;
    }

    auto lineEnds = [&](const Span& span, bool wholeFile) {
        size_t at;
        if (!HasBadLineEnd(bytes, span.start, wholeFile ? bytes.size() : span.end, &at))
            return false;
        *line = file.LineOf(at);
        report.Add(format.file, *line, Severity::kError,
                   "this line ends with " + std::string(bytes[at] == '\n' ? "LF" : "CR") +
                       " alone, not CR LF (" + std::to_string(CountBadLineEnds(bytes)) +
                       " such lines in the file); the reader cannot cut the record it belongs to");
        return true;
    };

    for (size_t i = first; i < spans.size() && i <= first + 1; i++) {
        const Span& span = spans[i];
        if (format.cutsAtCr && lineEnds(span, false))
            return;
        std::string why = span.complete ? TooLong(format, bytes, span) : Missing(format, bytes, span);
        if (!why.empty()) {
            *line = file.LineOf(RecordHead(format, span));
            report.Add(format.file, *line, Severity::kError, why);
            return;
        }
    }
    // A reader that no longer takes other line ends than CR LF stops at the
    // first of them.
    if (lineEnds(spans[first], true))
        return;
    *line = file.LineOf(RecordHead(format, spans[first]));
    report.Add(format.file, *line, Severity::kError, "the reader cannot cut the record that starts here");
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
        ExplainDamage(format, file, counter, report, &line);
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
    }
    size_t before = host.MessageBoxes().size();
    loaded.welcomeShown = ReadWelcome();
    loaded.read[kInicio] = loaded.welcomeShown >= 0;
    loaded.shown[kInicio] = ShownSince(host, before);
    return loaded;
}

void ReportLoad(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    for (const Format& format : Formats()) {
        const CatalogueFile& file = files[format.file];
        if (!loaded.read[format.file]) {
            ReportFailure(format, loaded, file, report);
            continue;
        }
        size_t records = format.spans(file.Bytes()).size();
        std::string note =
            std::to_string(records) + " " + (records == 1 ? format.record : format.records) + " read";
        report.Add(format.file, 1, Severity::kNote, note);
    }
    if (!loaded.read[kInicio]) {
        report.Add(kInicio, 1, Severity::kError,
                   files[kInicio].Opened() ? "the program cannot read the file" : files[kInicio].Problem());
        report.Add(
            kInicio, 1, Severity::kNote,
            "the program shows \"" + loaded.shown[kInicio] + "\" when it shows the main screen, and stops");
    } else if (static_cast<size_t>(loaded.welcomeShown) < files[kInicio].Bytes().size()) {
        size_t cut = static_cast<size_t>(loaded.welcomeShown);
        report.Add(kInicio, files[kInicio].LineOf(cut), Severity::kWarning,
                   "the main screen shows the text only up to here, " + std::to_string(cut) + " of its " +
                       std::to_string(files[kInicio].Bytes().size()) + " bytes");
    }
}
