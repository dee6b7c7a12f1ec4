/*
 * Builds links files from numbered records and checks the table on screen pixel by pixel against
 * what those records should look like. The same generator feeds the file and the expected rows, so
 * a row is checked by its record number alone. Text is compared with a reference drawn off screen
 * in the same font. To see what a step repaints, the table is first filled with a marker colour
 * and afterwards searched for rows that lost it, so the marking must come before the step.
 */
#include "ligacoes_fixture.h"

#include <algorithm>

// The fields follow from i, so record 7 is "PAIS 7", "REDE 7", "2007" and "2". The last one
// repeats every five records.
Ligacao Record(int i)
{
    std::string n = std::to_string(i);
    return Ligacao{"PAIS " + n, "REDE " + n, std::to_string(2000 + i), std::to_string(i % 5)};
}

// Fields are joined as they are, without escaping, so a semicolon or line break inside one would
// shift the rest. No records give an empty file.
std::string LinksFile(const std::vector<Ligacao>& records)
{
    std::string file;
    for (const Ligacao& l : records)
        file += l.pais + ";" + l.nome + ";" + l.num + ";" + l.cod + "\r\n";
    return file;
}

std::string LinksFile(int count)
{
    std::vector<Ligacao> records;
    for (int i = 0; i < count; i++)
        records.push_back(Record(i));
    return LinksFile(records);
}

int LinksTest::RangeMax() const
{
    // Start at -1 so that a call which fills in nothing fails the check for a minimum of 0.
    int min = -1, max = -1;
    GetScrollRange(Bar(), SB_CTL, &min, &max);
    EXPECT_EQ(min, 0);
    return max;
}

void LinksTest::ShowAt(int pos)
{
    // SetScrollPos moves the thumb but sends no scroll message, so the table has to be invalidated
    // here. UpdateWindow then paints at once, and the pixels can be read on return.
    SetScrollPos(Bar(), SB_CTL, pos, TRUE);
    InvalidateRect(Main(), &rcTabela, TRUE);
    UpdateWindow(Main());
}

std::vector<COLORREF> LinksTest::Table() const
{
    // Straight from the framebuffer: the main window's client area is all of it.
    const platform::Surface* fb = host_.Framebuffer(Main());
    std::vector<COLORREF> pixels;
    for (int y = rcTabela.top; y < rcTabela.bottom; y++)
        for (int x = rcTabela.left; x < rcTabela.right; x++)
            pixels.push_back(fb->At(x, y));
    return pixels;
}

void LinksTest::MarkUnpainted()
{
    HDC hdc = GetDC(Main());
    HBRUSH brush = CreateSolidBrush(kUnpainted);
    FillRect(hdc, &rcTabela, brush);
    DeleteObject(brush);
    ReleaseDC(Main(), hdc);
}

std::pair<int, int> LinksTest::PaintedBand() const
{
    const int width = rcTabela.right - rcTabela.left;
    std::vector<COLORREF> table = Table();
    std::vector<int> painted;
    for (int y = rcTabela.top; y < rcTabela.bottom; y++) {
        auto row = table.begin() + (y - rcTabela.top) * width;
        int count = width - (int)std::count(row, row + width, kUnpainted);
        EXPECT_TRUE(count == 0 || count == width) << "row " << y << " painted in part";
        if (count)
            painted.push_back(y);
    }
    if (painted.empty())
        return {0, 0};
    // Rows 100 to 119 and 140 to 159 would span 60 but number 40, and so fail.
    EXPECT_EQ(painted.back() - painted.front() + 1, (int)painted.size()) << "the painted rows have a gap";
    return {painted.front(), painted.back() + 1};
}

void LinksTest::ExpectText(int x, int y, HFONT font, const std::string& text, int shown) const
{
    HDC screen = GetDC(Main());
    HDC mem = CreateCompatibleDC(screen);
    HGDIOBJ oldFont = SelectObject(mem, font);
    TEXTMETRIC tm;
    GetTextMetrics(mem, &tm);
    int width = LOWORD(GetTextExtent(mem, text.c_str(), (int)text.size()));
    // Made from the window's DC, because a new memory DC holds a monochrome bitmap and would pass
    // that format on.
    HBITMAP bmp = CreateCompatibleBitmap(screen, width, tm.tmHeight);
    HGDIOBJ oldBmp = SelectObject(mem, bmp);
    SetBkColor(mem, kLightGrey);
    TextOut(mem, 0, 0, text.c_str(), (int)text.size());
    int wrong = 0;
    for (int j = 0; j < tm.tmHeight; j++)
        for (int i = 0; i < (shown < 0 ? width : std::min(shown, width)); i++)
            if (Pixel(x + i, y + j) != GetPixel(mem, i, j) && wrong++ < 3)
                ADD_FAILURE() << "\"" << text << "\" at " << x << "," << y << ": pixel " << i << "," << j
                              << " differs";
    // The old objects go back first, since a bitmap must not be deleted while selected into a DC.
    SelectObject(mem, oldBmp);
    SelectObject(mem, oldFont);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(Main(), screen);
}

void LinksTest::ExpectRow(int r, int record) const
{
    // Rows are 20 pixels apart, so row 3 has its text at 160. The empty check covers y - 3 to y +
    // 15, 19 lines, and leaves out the one at y + 16 that holds the rule.
    int y = 100 + 20 * r;
    if (record < 0) {
        // Nothing between the rules but the background.
        for (int j = y - 3; j < y + 16; j++)
            for (int x = 42; x < 580; x++)
                if (Pixel(x, j) != kLightGrey) {
                    ADD_FAILURE() << "row " << r << " is not empty at " << x << "," << j;
                    return;
                }
        return;
    }
    Ligacao l = Record(record);
    ExpectText(45, y, hFont, l.pais);
    ExpectText(265, y, hFont, l.nome);
    ExpectText(480, y, hFont, l.num);
    ExpectText(540, y, hFont, l.cod);
}
