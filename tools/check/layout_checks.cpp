#include "tools/check/layout_checks.h"

#include <cstddef>
#include <cstring>

#include "catalogue/catalogue.h"
#include "comum/estado.h"
#include "screens/bases.h"
#include "screens/ligacoes.h"
#include "screens/servicos.h"
#include "tools/check/hidden_window.h"
#include "tools/check/record_spans.h"

namespace {

// A name far wider than any place on the screen is measured by its start.
const int kMeasured = 400;

// The field as the messages name it, in the table's order.
#define O_QUE_BD(membro, nome, oque, ...) oque,
const char* const kWhat[NUM_CAMPOS_BD] = {CAMPOS_BD(O_QUE_BD)};
#undef O_QUE_BD

int Width(HDC hdc, const char* text)
{
    int length = lstrlen(text);
    // The low word is the width and the high word the height. A width has only 16 bits, which a
    // very long text could pass without the limit on its length.
    return LOWORD(GetTextExtent(hdc, text, length < kMeasured ? length : kMeasured));
}

// The lines a pane shows: paged down once over a text far longer than it,
// the pane's first visible line is the first line of its second page.
int LinesShown(HWND pane)
{
    std::string lines;
    for (int i = 0; i < 500; i++)
        lines += "\r\n";
    SetWindowText(pane, lines.c_str());
    SendMessage(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Lines count from 0, so the index of the second page's first line is the number of lines on
    // the first: a pane of 12 lines gives 12. The 500 lines must be well over two pages, or the
    // end of the text would stop the scroll early.
    return (int)SendMessage(pane, EM_GETFIRSTVISIBLELINE, 0, 0);
}

// A null handle reads as an empty text, so callers need no test of their own. The pointer is for
// use only until Unlock is called on the same handle.
const char* Lock(HGLOBAL handle)
{
    const char* text = handle ? static_cast<const char*>(GlobalLock(handle)) : nullptr;
    return text ? text : "";
}

void Unlock(HGLOBAL handle)
{
    if (handle)
        GlobalUnlock(handle);
}

// A text of a header line that needs more pixels than its place, from x to
// limite, has: the screen cuts it there. The line and the text's name are
// made only for a warning, since nearly every record has none.
template <typename Line, typename What>
void WarnHeader(Report& report, FileId file, Line line, What what, int width, int x, int limite,
                const char* where)
{
    if (x + width <= limite)
        return;
    report.Add(file, line(), Severity::kWarning,
               what() + " needs " + std::to_string(width) + " pixels on the header line and has " +
                   std::to_string(limite - x) + " pixels, from x = " + std::to_string(x) + " to " +
                   std::to_string(limite) + " " + where + "; the rest is cut off");
}

void CheckDatabases(HWND hWnd, HDC hdc, const CatalogueFile& file, Report& report)
{
    // A pane of each field that has one, and the lines it shows.
    HWND panes[NUM_CAMPOS_BD] = {};
    int shown[NUM_CAMPOS_BD] = {};
    for (int p = 0; p < NUM_CAMPOS_BD; p++) {
        const Painel& painel = PaineisBd[p];
        if (!painel.id)
            continue;
        panes[p] =
            CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | ES_READONLY,
                         painel.x, painel.y, painel.largura, painel.altura, hWnd, (HMENU)painel.id, 0, NULL);
        SendMessage(panes[p], WM_SETFONT, hFont, 0);
        shown[p] = LinesShown(panes[p]);
    }

    std::vector<Span> spans = Records(BdSpans(file.Bytes()));
    LPBD bds = static_cast<LPBD>(GlobalLock(hGblBd));
    for (size_t i = 0; i < spans.size() && static_cast<LONG>(i) <= numbd; i++) {
        const BD& bd = bds[i];
        // The name stays locked for the messages of the record.
        const char* nome = Lock(bd.hGblNome);
        WarnHeader(
            report, kBd, [&] { return file.LineOf(spans[i].marks[0]); },
            [&] { return "database name " + Quoted(nome); }, Width(hdc, nome), X_NOME_BD, X_SELECCAO_BD,
            "where the selection begins");
        for (int p = 0; p < NUM_CAMPOS_BD; p++) {
            if (!panes[p])
                continue;
            HGLOBAL text = bd.*PaineisBd[p].campo;
            SetWindowText(panes[p], Lock(text));
            Unlock(text);
            int lines = (int)SendMessage(panes[p], EM_GETLINECOUNT, 0, 0);
            // The field's line is that of its marker, its place in the table.
            if (lines > shown[p])
                report.Add(kBd, file.LineOf(spans[i].marks[p]), Severity::kWarning,
                           "database " + Quoted(nome) + ": its " + kWhat[p] + " takes " +
                               std::to_string(lines) + " lines in its pane, which shows " +
                               std::to_string(shown[p]) + " lines" + " and does not scroll");
        }
        Unlock(bd.hGblNome);
    }
    GlobalUnlock(hGblBd);
    for (HWND pane : panes)
        if (pane)
            DestroyWindow(pane);
}

void CheckLinks(HDC hdc, const CatalogueFile& file, Report& report)
{
    static const struct {
        const char* what;
        size_t offset, width;
    } cells[NUM_COLUNAS] = {
        {"country", offsetof(LIGA, Pais), sizeof(LIGA::Pais)},
        {"network name", offsetof(LIGA, Nome), sizeof(LIGA::Nome)},
        {"DNIC", offsetof(LIGA, Num), sizeof(LIGA::Num)},
        {"zone", offsetof(LIGA, Cod), sizeof(LIGA::Cod)},
    };
    std::vector<Span> spans = Records(LigaSpans(file.Bytes()));
    const char* ligas = static_cast<const char*>(GlobalLock(hGblLiga));
    for (size_t i = 0; i < spans.size() && static_cast<LONG>(i) <= numlig; i++) {
        for (int c = 0; c < NUM_COLUNAS; c++) {
            const auto& cell = cells[c];
            int left = Colunas[c].xCelula;
            int right = c + 1 < NUM_COLUNAS ? Colunas[c + 1].xCelula : rcTabela.right;
            const char* member = ligas + i * sizeof(LIGA) + cell.offset;
            char text[sizeof(LIGA) + 1];
            size_t length = ::strnlen(member, cell.width);
            std::memcpy(text, member, length);
            text[length] = '\0';
            int width = Width(hdc, text);
            if (left + width > right)
                report.Add(kLiga, file.LineOf(spans[i].start), Severity::kWarning,
                           std::string(cell.what) + " " + Quoted(text) + " is " + std::to_string(width) +
                               " pixels wide, its column " + std::to_string(right - left) +
                               " pixels; what comes after it on the row is painted over it");
        }
    }
    GlobalUnlock(hGblLiga);
}

// A theme's name on the databases screen's header line, before the counter
// of the theme's last database.
void CheckThemes(HDC hdc, const CatalogueFile& file, Report& report)
{
    std::vector<Span> spans = Records(TemaSpans(file.Bytes()));
    LPTEMA temas = static_cast<LPTEMA>(GlobalLock(hGblTema));
    for (size_t i = 0; temas && i < spans.size() && static_cast<LONG>(i) <= numtema; i++) {
        char nome[30];
        char contador[32];
        NomeTema(temas[i].Tema, nome);
        ContadorBd(temas[i].Num - 1, temas[i].Num - 1, contador);
        int limite = X_CONTADOR_BD - Width(hdc, contador);
        WarnHeader(
            report, kTema, [&] { return file.LineOf(spans[i].start); },
            [&] { return "theme name " + Quoted(nome); }, Width(hdc, nome), X_SELECCAO_BD, limite,
            "where the counter of its last database begins");
    }
    if (temas)
        GlobalUnlock(hGblTema);
}

// A service's sub-title on the services screen's header line, up to the
// inside of the frame.
void CheckServices(HDC hdc, const CatalogueFile& file, Report& report)
{
    std::vector<Span> spans = Records(ServSpans(file.Bytes()));
    LPSERV servicos = static_cast<LPSERV>(GlobalLock(hGblServ));
    for (size_t i = 0; servicos && i < spans.size() && static_cast<LONG>(i) <= numserv; i++) {
        const char* n2 = Lock(servicos[i].hGblN2);
        // The sub-title is the line after the title's first.
        WarnHeader(
            report, kServ, [&] { return file.LineOf(spans[i].marks[0]) + 2; },
            [&] { return "sub-title " + Quoted(n2); }, Width(hdc, n2), X_SUBTITULO, rcCabecalhoServicos.right,
            "at the frame");
        Unlock(servicos[i].hGblN2);
    }
    if (servicos)
        GlobalUnlock(hGblServ);
}

}  // namespace

void CheckLayout(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    // With none of the four files loaded there is nothing to measure, and no window or font is
    // made.
    if (!loaded.read[kBd] && !loaded.read[kLiga] && !loaded.read[kTema] && !loaded.read[kServ])
        return;
    HWND hWnd = CreateHiddenWindow();
    CriaFontes();
    HDC hdc = GetDC(hWnd);
    // The widths are measured in the font selected here, so this must follow CriaFontes and come
    // before the checks.
    HGDIOBJ previous = SelectObject(hdc, hFont);
    // A file its reader refused is passed over, as its records in memory may not be complete.
    if (loaded.read[kBd])
        CheckDatabases(hWnd, hdc, files[kBd], report);
    if (loaded.read[kLiga])
        CheckLinks(hdc, files[kLiga], report);
    if (loaded.read[kTema])
        CheckThemes(hdc, files[kTema], report);
    if (loaded.read[kServ])
        CheckServices(hdc, files[kServ], report);
    // The earlier font goes back before the context is released, so that hFont is no longer
    // selected anywhere when it is deleted below.
    SelectObject(hdc, previous);
    ReleaseDC(hWnd, hdc);
    DestroyWindow(hWnd);
    DeleteObject(hFont);
    DeleteObject(hFontB);
}
