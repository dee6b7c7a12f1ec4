#include "tools/check/layout_checks.h"

#include <cstddef>
#include <cstring>

#include "catalogue/catalogue.h"
#include "comum/disposicao.h"
#include "screens/ligacoes.h"
#include "tools/check/hidden_window.h"
#include "tools/check/record_spans.h"

namespace {

// A name far wider than any place on the screen is measured by its start.
const int kMeasured = 400;

struct CampoBd {
    int id;
    HGLOBAL BD::*member;
    int marca;  // index of its marker among "1-" to "9-"
    const char* what;
};

const CampoBd kCampos[] = {
    {ID_BD_RESP, &BD::hGblResp, 1, "information provider"}, {ID_BD_MORADA, &BD::hGblMorada, 2, "address"},
    {ID_BD_TELEF, &BD::hGblTelef, 3, "telephone and fax"},  {ID_BD_SERV, &BD::hGblServ, 4, "services"},
    {ID_BD_NORMA, &BD::hGblNorma, 5, "access type"},        {ID_BD_TIPO, &BD::hGblTipo, 6, "access and cost"},
    {ID_BD_DESC, &BD::hGblDesc, 7, "description"},          {ID_BD_OBS, &BD::hGblObs, 8, "remarks"},
};

int Width(HDC hdc, const char* text)
{
    int length = lstrlen(text);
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
    return (int)SendMessage(pane, EM_GETFIRSTVISIBLELINE, 0, 0);
}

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

void CheckDatabases(HWND hWnd, HDC hdc, const CatalogueFile& file, Report& report)
{
    HWND panes[NUM_PAINEIS_BD];
    int shown[NUM_PAINEIS_BD];
    for (int p = 0; p < NUM_PAINEIS_BD; p++) {
        const Painel& painel = PaineisBd[p];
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
        const char* nome = Lock(bd.hGblNome);
        std::string name = Quoted(nome);
        int width = Width(hdc, nome);
        Unlock(bd.hGblNome);
        if (X_NOME_BD + width > X_SELECCAO_BD)
            report.Add(kBd, file.LineOf(spans[i].marks[0]), Severity::kWarning,
                       "database name " + name + " is " + std::to_string(width) +
                           " pixels wide; the header line paints the theme over it from x = " +
                           std::to_string(X_SELECCAO_BD) + ", leaving it " +
                           std::to_string(X_SELECCAO_BD - X_NOME_BD));
        for (const CampoBd& campo : kCampos) {
            int p = 0;
            while (PaineisBd[p].id != campo.id)
                p++;
            SetWindowText(panes[p], Lock(bd.*campo.member));
            Unlock(bd.*campo.member);
            int lines = (int)SendMessage(panes[p], EM_GETLINECOUNT, 0, 0);
            if (lines > shown[p])
                report.Add(kBd, file.LineOf(spans[i].marks[campo.marca]), Severity::kWarning,
                           "database " + name + ": its " + campo.what + " takes " + std::to_string(lines) +
                               " lines in its pane, which shows " + std::to_string(shown[p]) +
                               " and does not scroll");
        }
    }
    GlobalUnlock(hGblBd);
    for (HWND pane : panes)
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
            std::string text(member, ::strnlen(member, cell.width));
            int width = Width(hdc, text.c_str());
            if (left + width > right)
                report.Add(kLiga, file.LineOf(spans[i].start), Severity::kWarning,
                           std::string(cell.what) + " " + Quoted(text.c_str()) + " is " +
                               std::to_string(width) + " pixels wide, its column " +
                               std::to_string(right - left) +
                               "; what comes after it on the row is painted over it");
        }
    }
    GlobalUnlock(hGblLiga);
}

}  // namespace

void CheckLayout(const Loaded& loaded, const CatalogueFile (&files)[kFileCount], Report& report)
{
    if (!loaded.read[kBd] && !loaded.read[kLiga])
        return;
    HWND hWnd = CreateHiddenWindow();
    CriaFontes();
    HDC hdc = GetDC(hWnd);
    HGDIOBJ previous = SelectObject(hdc, hFont);
    if (loaded.read[kBd])
        CheckDatabases(hWnd, hdc, files[kBd], report);
    if (loaded.read[kLiga])
        CheckLinks(hdc, files[kLiga], report);
    SelectObject(hdc, previous);
    ReleaseDC(hWnd, hdc);
    DestroyWindow(hWnd);
    DeleteObject(hFont);
    DeleteObject(hFontB);
}
