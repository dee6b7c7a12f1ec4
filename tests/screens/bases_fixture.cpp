/*
 * Builds catalogue files as text, queues clicks, and checks the screen's panes, header, buttons
 * and pictures for the databases tests. The press and theme helpers only queue work, so the checks
 * must run inside a later queued step, once the clicks before them have been handled. Records are
 * written and checked from one table of fields, which keeps the two sides in agreement. Drawn
 * content is checked by painting the expected result in a memory bitmap and comparing it with the
 * window pixel by pixel.
 */
#include "bases_fixture.h"

#include "catalogue/catalogue.h"
#include "drawing/paleta.h"
#include "platform/hosts/headless/modal_answers.h"

namespace {

// Ties a pane's control id to the word that starts its text, both in the generated file and in the
// check.
struct Field {
    int pane;
    const char* label;
};

// The eight fields in file order, after the name.
const Field kFields[] = {
    {ID_BD_RESP, "Resp"},   {ID_BD_MORADA, "Morada"}, {ID_BD_TELEF, "Telef"}, {ID_BD_SERV, "Serv"},
    {ID_BD_NORMA, "Norma"}, {ID_BD_TIPO, "Tipo"},     {ID_BD_DESC, "Desc"},   {ID_BD_OBS, "Obs"},
};

// Still locked by someone once our own lock is undone.
bool LeftLocked(HGLOBAL handle)
{
    // GlobalUnlock returns nonzero while the lock count is still above zero. A block already
    // locked once goes from 1 to 2 and back to 1, giving true; an unlocked one returns to 0,
    // giving false.
    if (!handle || !GlobalLock(handle))
        return false;
    return GlobalUnlock(handle);
}

}  // namespace

std::string DatabasesTest::Databases(const std::vector<std::string>& names)
{
    std::string file;
    for (const std::string& name : names) {
        file += "1-" + name + "\r\n";
        // Number 1 is taken by the name, so the fields start at 2: for "UM", i = 0 writes "2-Resp
        // UM" and i = 7 writes "9-Obs UM".
        for (size_t i = 0; i < std::size(kFields); i++)
            file += std::to_string(i + 2) + "-" + kFields[i].label + " " + name + "\r\n";
        file += "\r\n";
    }
    return file;
}

std::string DatabasesTest::Themes(const std::vector<Theme>& themes)
{
    std::string file;
    for (const Theme& t : themes) {
        // The header goes out exactly as given, so the caller supplies any brackets. A theme with
        // no names is just its header and a blank line.
        file += t.header + "\r\n";
        for (const std::string& name : t.names)
            file += name + "\r\n";
        file += "\r\n";
    }
    return file;
}

void DatabasesTest::Press(int id, int times)
{
    for (int i = 0; i < times; i++)
        QueueClick(id);
}

void DatabasesTest::ChooseTheme(int k)
{
    // The click opens the dialog and the next step answers it. That step runs after this method
    // has returned, hence k is captured by value.
    QueueClick(ID_TEM);
    host_.Then([k] {
        platform::ClickDialogListEntry(ID_LISTA, k);
        platform::ClickDialogButton(IDOK);
    });
}

std::vector<std::string> DialogEntries()
{
    // The list is looked up in the active window, so the dialog must be open when this is called.
    HWND list = GetDlgItem(GetActiveWindow(), ID_LISTA);
    std::vector<std::string> entries;
    LRESULT n = SendMessage(list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; i++) {
        char text[256] = "";
        SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
        entries.push_back(text);
    }
    return entries;
}

std::string DatabasesTest::PaneText(int id) const
{
    char text[512] = "";
    GetWindowText(Control(id), text, sizeof(text));
    return text;
}

void DatabasesTest::ExpectRecord(const std::string& name) const
{
    for (const Field& f : kFields)
        EXPECT_EQ(PaneText(f.pane), std::string(f.label) + " " + name) << "pane " << f.pane;
}

void DatabasesTest::ExpectEmptyPanes() const
{
    for (const Field& f : kFields)
        EXPECT_EQ(PaneText(f.pane), "") << "pane " << f.pane;
}

void DatabasesTest::ExpectHeader(const std::string& name, const std::string& selection,
                                 const std::string& counter) const
{
    // Window row 50 is row 0 of the bitmap, so the compared rows 56 to 69 become 6 to 19 and fit
    // its height of 20.
    const int top = 50;
    HDC hdc = GetDC(Main());
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, 640, 20);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    RECT all = {0, 0, 640, 20};
    FillRect(mem, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    HGDIOBJ oldFont = SelectObject(mem, hFont);
    SetTextColor(mem, AZUL);
    SetBkColor(mem, CINZENTO_CLARO);
    // Each text is cut where the next begins: the name at 400, the selection
    // at the counter, which ends at 625.
    int counterLeft = 625 - LOWORD(GetTextExtent(mem, counter.c_str(), (int)counter.size()));
    auto draw = [&](int x, int right, const std::string& text) {
        RECT cut = {x, 0, right, 20};
        ExtTextOut(mem, x, 57 - top, ETO_CLIPPED, &cut, text.c_str(), (UINT)text.size(), NULL);
    };
    draw(140, 150, "-");
    draw(150, 400, name);
    draw(400, counterLeft, selection);
    draw(counterLeft, 640, counter);

    int wrong = 0;
    for (int y = 56; y <= 69; y++)
        for (int x = 139; x <= 627; x++)
            if (Pixel(x, y) != GetPixel(mem, x, y - top) && wrong++ < 3)
                ADD_FAILURE() << "header pixel " << x << "," << y << " is " << std::hex << Pixel(x, y)
                              << " instead of " << GetPixel(mem, x, y - top) << " for \"" << name << "\", \""
                              << selection << "\", \"" << counter << "\"";

    SelectObject(mem, oldFont);
    // GDI does not delete a bitmap still selected into a device context, so the old one goes back
    // first.
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(Main(), hdc);
}

void DatabasesTest::ExpectMoves(bool top, bool pre, bool nex, bool bot) const
{
    // IsWindowEnabled returns a BOOL, in which any nonzero value means true; comparing with 0
    // first makes it a real bool.
    EXPECT_EQ(IsWindowEnabled(Control(ID_TOP)) != 0, top) << "first";
    EXPECT_EQ(IsWindowEnabled(Control(ID_PRE)) != 0, pre) << "previous";
    EXPECT_EQ(IsWindowEnabled(Control(ID_NEX)) != 0, nex) << "next";
    EXPECT_EQ(IsWindowEnabled(Control(ID_BOT)) != 0, bot) << "last";
    EXPECT_TRUE(IsWindowEnabled(Control(ID_LIS))) << "list";
    EXPECT_TRUE(IsWindowEnabled(Control(ID_TEM))) << "theme";
}

bool DatabasesTest::AnyPixel(int x0, int y0, int x1, int y1, COLORREF colour) const
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (Pixel(x, y) == colour)
                return true;
    return false;
}

void DatabasesTest::ExpectPicture(const char* name, int x, int y) const
{
    HBITMAP bmp = LoadBitmap(hInst, name);
    BITMAP bm;
    // A failed ASSERT leaves only this method; the step that called it carries on.
    ASSERT_TRUE(bmp && GetObject(bmp, sizeof(bm), &bm)) << name;
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bmp);
    int wrong = 0;
    for (int py = 0; py < bm.bmHeight; py++)
        for (int px = 0; px < bm.bmWidth; px++)
            if (Pixel(x + px, y + py) != GetPixel(mem, px, py) && wrong++ < 3)
                ADD_FAILURE() << name << " pixel " << px << "," << py << " differs on screen";
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bmp);
}

void DatabasesTest::ExpectLabel(const char* text, int x, int y, HFONT font) const
{
    HDC hdc = GetDC(Main());
    HDC mem = CreateCompatibleDC(hdc);
    HBITMAP bmp = CreateCompatibleBitmap(hdc, 640, 40);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    HGDIOBJ oldFont = SelectObject(mem, font);
    // The text colour stays at a new context's default, black. Text is drawn opaque by default, so
    // it fills its own background and the bitmap needs no clearing, as only the text's extent is
    // compared.
    SetBkColor(mem, CINZENTO_CLARO);
    TextOut(mem, 0, 0, text, lstrlen(text));
    DWORD extent = GetTextExtent(mem, text, lstrlen(text));

    int wrong = 0;
    for (int py = 0; py < (int)HIWORD(extent); py++)
        for (int px = 0; px < (int)LOWORD(extent); px++)
            if (Pixel(x + px, y + py) != GetPixel(mem, px, py) && wrong++ < 3)
                ADD_FAILURE() << "label \"" << text << "\" pixel " << px << "," << py << " differs on screen";

    SelectObject(mem, oldFont);
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(Main(), hdc);
}

void DatabasesTest::ExpectNothingLocked() const
{
    // The arrays are tested before the locks below are taken, which would otherwise be counted as
    // left over.
    for (HGLOBAL array : {hGblBd, hGblTema, hGblTemaBd})
        EXPECT_FALSE(LeftLocked(array)) << "an array left locked";
    LPBD lpBd = (LPBD)GlobalLock(hGblBd);
    // numbd is used as the last index, not as a count, so the loop includes it.
    for (LONG i = 0; lpBd && i <= numbd; i++)
        for (HGLOBAL text :
             {lpBd[i].hGblNome, lpBd[i].hGblResp, lpBd[i].hGblMorada, lpBd[i].hGblTelef, lpBd[i].hGblServ,
              lpBd[i].hGblNorma, lpBd[i].hGblTipo, lpBd[i].hGblDesc, lpBd[i].hGblObs})
            EXPECT_FALSE(LeftLocked(text)) << "a text of database " << i << " left locked";
    // Each lock taken here is released again, or the next call would report it as left behind.
    GlobalUnlock(hGblBd);
    LPTEMA lpTema = (LPTEMA)GlobalLock(hGblTema);
    LPTEMABD lpTemaBd = (LPTEMABD)GlobalLock(hGblTemaBd);
    if (lpTema && lpTemaBd) {
        // The last theme's start plus its length gives the end of the entries: First 3 and Num 2
        // check entries 0 to 4.
        for (LONG j = 0; j < lpTema[numtema].First + lpTema[numtema].Num; j++)
            EXPECT_FALSE(LeftLocked(lpTemaBd[j].hGblBd)) << "theme entry " << j << " left locked";
    }
    GlobalUnlock(hGblTemaBd);
    GlobalUnlock(hGblTema);
}
