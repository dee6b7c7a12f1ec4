/*
 * Builds the services file for a test and checks the painted screen against pictures drawn here.
 * Enter writes the records through ServicesFile and queues the click that opens the screen.
 * ItemPicture and HeaderPicture draw with Render from their own top left corner, while
 * ExpectRegion reads the main window, so RowRect and HeaderStrip tell where each picture lies. The
 * functions that read or draw need the screen's windows to exist, so they belong in steps queued
 * after Enter.
 */
#include "servicos_fixture.h"

std::string ServicesFile(const std::vector<Servico>& servicos)
{
    std::string file;
    for (const Servico& s : servicos) {
        file += "[Ser]\r\n" + s.n1 + "\r\n";
        // Without a sub-title no line is written at all, so [Niv] follows the title directly
        // instead of a blank line.
        if (!s.n2.empty())
            file += s.n2 + "\r\n";
        file += "[Niv]\r\n" + std::string(1, s.nivel) + "\r\n";
        file += "[Txt]\r\n" + s.texto + "\r\n";
        file += "[Cnt]\r\n" + s.cont + "\r\n\r\n";
    }
    return file;
}

Colunas ColumnsOf(int level)
{
    // Level 1 alone is flush left; any other value, 0 and 9 included, is indented by 12. The text
    // starts 18 pixels after the folder in both cases.
    return level == 1 ? Colunas{2, 20} : Colunas{14, 32};
}

void ServicesTest::Enter(const std::vector<Servico>& servicos)
{
    WriteFile("serv.txt", ServicesFile(servicos));
    QueueClick(ID_SERVICOS);
}

std::string ServicesTest::Text(int id) const
{
    // The buffer holds 4095 characters and the terminator; a longer text would come back cut.
    char buffer[4096] = "";
    GetWindowText(Control(id), buffer, sizeof(buffer));
    return buffer;
}

int ServicesTest::RangeMax(int idBarra) const
{
    // Starting from -1 makes a call that fills in nothing fail the check on min.
    int min = -1, max = -1;
    GetScrollRange(Control(idBarra), SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    return max;
}

std::vector<COLORREF> ServicesTest::Render(int width, int height, const std::function<void(HDC)>& draw) const
{
    HDC screen = GetDC(Main());
    HDC mem = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's context because a new memory context holds a monochrome
    // bitmap, and one compatible with it would lose the colours.
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    draw(mem);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            pixels.push_back(GetPixel(mem, x, y));
    // The bitmap has to leave the context before it can be deleted.
    SelectObject(mem, oldBmp);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(Main(), screen);
    return pixels;
}

void ServicesTest::ExpectRegion(const RECT& r, const std::vector<COLORREF>& picture, const std::string& what,
                                const std::function<bool(int, int)>& skip) const
{
    int width = r.right - r.left;
    // A picture of another size would make the index below run outside it, so the comparison stops
    // here.
    ASSERT_EQ(picture.size(), (size_t)(width * (r.bottom - r.top))) << what;
    int wrong = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++) {
            // skip receives main window coordinates, not offsets into the picture.
            if (skip && skip(x, y))
                continue;
            COLORREF want = picture[(y - r.top) * width + (x - r.left)];
            if (Pixel(x, y) != want && wrong++ < 4)
                ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << Pixel(x, y)
                              << " instead of " << want;
        }
}

std::vector<COLORREF> ServicesTest::ItemPicture(const std::string& text, Colunas at, bool selected,
                                                bool focused) const
{
    // Item 0 is asked only for its width, which the rows share.
    RECT rc;
    SendMessage(List(), LB_GETITEMRECT, 0, (LPARAM)&rc);
    int width = rc.right - rc.left;
    COLORREF field = selected ? GetSysColor(COLOR_HIGHLIGHT) : kLightGrey;
    HBITMAP folder = LoadBitmap(hInst, selected ? "ABERTO" : "FECHADO");
    BITMAP bm;
    EXPECT_TRUE(folder && GetObject(folder, sizeof(bm), &bm));
    std::vector<COLORREF> picture = Render(width, 16, [&](HDC hdc) {
        RECT all = {0, 0, width, 16};
        HBRUSH brush = CreateSolidBrush(field);
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        HGDIOBJ oldFont = SelectObject(hdc, hFont);
        SetBkColor(hdc, field);
        SetTextColor(hdc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : kBlack);
        TextOut(hdc, at.text, 2, text.c_str(), (int)text.size());
        SelectObject(hdc, oldFont);

        HDC icon = CreateCompatibleDC(hdc);
        HGDIOBJ oldIcon = SelectObject(icon, folder);
        for (int y = 0; y < bm.bmHeight; y++)
            for (int x = 0; x < bm.bmWidth; x++) {
                COLORREF p = GetPixel(icon, x, y);
                // The folder starts 2 pixels below the row's top, and its white pixels take the
                // field colour as if transparent.
                SetPixel(hdc, at.folder + x, 2 + y, p == kWhite ? field : p);
            }
        SelectObject(icon, oldIcon);
        DeleteDC(icon);
        // DrawFocusRect inverts what lies under it, so it comes after the field, the text and the
        // folder.
        if (focused)
            DrawFocusRect(hdc, &all);
    });
    DeleteObject(folder);
    return picture;
}

RECT ServicesTest::RowRect(int row) const
{
    RECT rc;
    SendMessage(List(), LB_GETITEMRECT, 0, (LPARAM)&rc);
    // The list's client area starts at (27, 101) in the main window. row counts visible rows, not
    // records: row 2 spans y = 133 to 149, the last excluded, however far the list has scrolled.
    return RECT{27 + rc.left, 101 + 16 * row, 27 + rc.right, 101 + 16 * (row + 1)};
}

void ServicesTest::ExpectItem(int row, const std::string& text, Colunas at, bool selected, bool focused) const
{
    ExpectRegion(RowRect(row), ItemPicture(text, at, selected, focused),
                 "row " + std::to_string(row) + " \"" + text + "\"");
}

std::vector<COLORREF> ServicesTest::HeaderPicture(const std::string& n2) const
{
    RECT strip = HeaderStrip();
    return Render(strip.right - strip.left, strip.bottom - strip.top, [&](HDC hdc) {
        RECT all = {0, 0, strip.right - strip.left, strip.bottom - strip.top};
        HBRUSH brush = CreateSolidBrush(kLightGrey);
        FillRect(hdc, &all, brush);
        DeleteObject(brush);
        // Without a sub-title the dash is left out too, and the strip is plain light grey.
        if (n2.empty())
            return;
        HGDIOBJ oldFont = SelectObject(hdc, hFont);
        SetBkColor(hdc, kLightGrey);
        SetTextColor(hdc, kBlue);
        // Window positions become strip positions: the dash at x = 142 goes to 142 - 139 = 3 and
        // the sub-title at 150 to 11.
        TextOut(hdc, 142 - strip.left, 53 - strip.top, "-", 1);
        TextOut(hdc, 150 - strip.left, 53 - strip.top, n2.c_str(), (int)n2.size());
        SelectObject(hdc, oldFont);
    });
}

void ServicesTest::Mark(HWND hwnd, const RECT& r) const
{
    // r is in hwnd's own client coordinates. Drawing directly invalidates nothing, so the mark
    // stays until something paints over it.
    HDC hdc = GetDC(hwnd);
    HBRUSH brush = CreateSolidBrush(kMark);
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
    ReleaseDC(hwnd, hdc);
}
