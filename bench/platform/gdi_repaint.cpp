// A full repaint of a 640 x 480 window as the program paints a screen:
// erase, frame lines, boxes, two pictures copied from resources, 40 text runs.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/surface_dc.h"
#include "platform/resources.h"
#include "platform/win16.h"

namespace {

// Appends the low `bytes` bytes of the value, lowest first as a .bmp file stores them: 118 in 4
// bytes becomes 76 00 00 00 in hex.
void Put(std::vector<unsigned char>& out, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((value >> (8 * i)) & 0xFF);
}

// A 16-colour .bmp file of diagonal stripes.
std::vector<unsigned char> StripedBmp(int width, int height)
{
    const COLORREF palette[16] = {RGB(0, 0, 0),       RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(128, 128, 0),
                                  RGB(0, 0, 128),     RGB(128, 0, 128), RGB(0, 128, 128), RGB(192, 192, 192),
                                  RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(255, 255, 0),
                                  RGB(0, 0, 255),     RGB(255, 0, 255), RGB(0, 255, 255), RGB(255, 255, 255)};
    // Rows are padded to a multiple of 4 bytes: 412 pixels need 206 bytes and take 208.
    unsigned stride = (width * 4 + 31) / 32 * 4;
    std::vector<unsigned char> out{'B', 'M'};
    // Pixels start after the 14-byte file header, the 40-byte info header and 16 palette entries
    // of 4 bytes, at offset 118.
    Put(out, 14 + 40 + 64 + stride * height, 4);
    Put(out, 0, 4);
    Put(out, 14 + 40 + 64, 4);
    for (unsigned v : {40u, unsigned(width), unsigned(height)})
        Put(out, v, 4);
    Put(out, 1, 2);
    Put(out, 4, 2);
    // Six zero fields end the info header; zero compression means plain pixels, and zero colours
    // used means the full 16.
    for (int i = 0; i < 6; ++i)
        Put(out, 0, 4);
    // A COLORREF keeps red in its low byte while the file wants blue first, so the two swap
    // places.
    for (COLORREF c : palette)
        Put(out, GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16, 4);
    // Each byte holds two pixels, and times 0x11 puts the same index in both halves: i = 4, y = 0
    // gives index 1, byte 0x11. Adding y shifts the 8-pixel stripes along from row to row.
    for (int y = 0; y < height; ++y)
        for (unsigned i = 0; i < stride; ++i)
            out.push_back(static_cast<unsigned char>(((2 * i + y) / 8 % 16) * 0x11));
    return out;
}

// Owns what a repaint needs: the resource table, the target surface and the fonts. The table
// points into the two vectors, so they are declared before it and must not be resized while it is
// installed.
struct Screen {
    std::vector<unsigned char> logo = StripedBmp(412, 113);
    std::vector<unsigned char> contacts = StripedBmp(191, 360);
    platform::Resource table[2] = {
        {"LOGO", platform::ResourceType::Bitmap, logo.data(), logo.size(), nullptr},
        {"CONTACTOS", platform::ResourceType::Bitmap, contacts.data(), contacts.size(), nullptr},
    };
    platform::Surface surface;
    HFONT font = 0, bold = 0;

    Screen()
    {
        platform::InstallResources(table, 2);
        surface.Resize(640, 480, RGB(192, 192, 192));
        LOGFONT lf{};
        lf.lfHeight = 12;
        std::strcpy(lf.lfFaceName, "MS Sans Serif");
        font = CreateFontIndirect(&lf);
        // The bold font reuses the same description, with only the weight changed.
        lf.lfWeight = FW_BOLD;
        bold = CreateFontIndirect(&lf);
    }
    ~Screen()
    {
        DeleteObject(font);
        DeleteObject(bold);
        // Takes the table out while the vectors it points into still exist; members are destroyed
        // after this body.
        platform::InstallResources(nullptr, 0);
    }
};

// Loads the picture anew on each call, so the lookup and bitmap creation count in the measured
// repaint.
void CopyPicture(HDC hdc, HDC memory, const char* name, int x, int y)
{
    HBITMAP picture = LoadBitmap(0, name);
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(hdc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before it is deleted.
    SelectObject(memory, old);
    DeleteObject(picture);
}

void Repaint(Screen& screen)
{
    HDC hdc = platform::CreateSurfaceDC(&screen.surface, POINT{0, 0}, platform::Region(RECT{0, 0, 640, 480}));
    RECT client{0, 0, 640, 480};
    FillRect(hdc, &client, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));

    MoveTo(hdc, 0, 43);
    LineTo(hdc, 640, 43);
    // Only these first two selections return the DC's own pen and brush; they are put back once
    // the frames are drawn.
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    // With a null pen a rectangle comes out one pixel smaller at the right and bottom, so this
    // fills rows 0 to 42 and leaves the line at 43.
    Rectangle(hdc, 0, 0, 641, 44);
    SelectObject(hdc, GetStockObject(WHITE_PEN));
    MoveTo(hdc, 10, 433);
    LineTo(hdc, 10, 70);
    LineTo(hdc, 629, 70);
    MoveTo(hdc, 628, 72);
    LineTo(hdc, 628, 432);
    LineTo(hdc, 12, 432);
    HPEN grey = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
    SelectObject(hdc, grey);
    // A null brush makes the rectangles outlines only, keeping what is already painted inside
    // them.
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    Rectangle(hdc, 11, 71, 630, 434);
    Rectangle(hdc, 25, 99, 304, 201);
    Rectangle(hdc, 317, 99, 615, 422);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    DeleteObject(grey);

    HDC memory = CreateCompatibleDC(hdc);
    CopyPicture(hdc, memory, "LOGO", 17, 314);
    CopyPicture(hdc, memory, "CONTACTOS", 437, 72);
    DeleteDC(memory);

    SetBkColor(hdc, RGB(192, 192, 192));
    HGDIOBJ oldFont = SelectObject(hdc, screen.bold);
    static const char kLine[] = "Servi\xE7os de Informa\xE7\xE3o - Quilvar 1234";
    for (int row = 0; row < 40; ++row) {
        // Rows 0 to 19 are drawn in bold, the rest in the regular font.
        if (row == 20)
            SelectObject(hdc, screen.font);
        // Two columns, at x 20 and 320, with 16 pixels between lines: row 39 lands at 320, 384.
        // The length leaves out the closing NUL.
        TextOut(hdc, 20 + (row % 2) * 300, 80 + (row / 2) * 16, kLine, sizeof kLine - 1);
    }
    SelectObject(hdc, oldFont);
    platform::DestroySurfaceDC(hdc);
}

void BM_FullRepaint(benchmark::State& state)
{
    // Built outside the loop, so making the stripes and fonts is not timed.
    Screen screen;
    for (auto _ : state) {
        Repaint(screen);
        benchmark::DoNotOptimize(screen.surface.pixels.data());
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMicrosecond);

// The mask operation of the transparent folders over a whole window: the
// slowest kind of transfer, one evaluated operation per pixel.
void BM_MaskOperationWholeWindow(benchmark::State& state)
{
    platform::Surface surface;
    surface.Resize(640, 480, RGB(192, 192, 192));
    HDC hdc = platform::CreateSurfaceDC(&surface, POINT{0, 0}, platform::Region(RECT{0, 0, 640, 480}));
    HDC mask = CreateCompatibleDC(hdc);
    // A new memory DC holds a monochrome bitmap, so asking for one compatible with `mask` gives
    // one bit per pixel; asking with `hdc` would follow the surface instead.
    HBITMAP mono = CreateCompatibleBitmap(mask, 640, 480);
    HGDIOBJ old = SelectObject(mask, mono);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 128));
    SelectObject(hdc, brush);
    for (auto _ : state) {
        BitBlt(hdc, 0, 0, 640, 480, mask, 0, 0, 0x00E20746);
        benchmark::DoNotOptimize(surface.pixels.data());
    }
    // A stock brush takes the solid one's place so that it can be deleted.
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
    SelectObject(mask, old);
    DeleteDC(mask);
    DeleteObject(mono);
    platform::DestroySurfaceDC(hdc);
}
BENCHMARK(BM_MaskOperationWholeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
