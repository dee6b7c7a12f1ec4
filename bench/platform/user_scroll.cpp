// One line step of a scrolled table: a 20-pixel ScrollWindow of a 538 x 198
// area of a 640 x 480 window, and the repaint of the band it uncovers.
#include <benchmark/benchmark.h>

#include "platform/hosts/headless/headless_host.h"
#include "platform/win16.h"

namespace {

LRESULT TableProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_PAINT)
        return DefWindowProc(hwnd, message, wParam, lParam);
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    SetBkColor(hdc, RGB(192, 192, 192));
    for (int row = 0; row < 10; ++row) {
        int y = 97 + row * 20;
        TextOut(hdc, 50, y + 4, "Portugal  TELEPAC  2680  1", 26);
        MoveTo(hdc, 42, y + 19);
        LineTo(hdc, 580, y + 19);
    }
    EndPaint(hwnd, &ps);
    return 0;
}

void ScrollStep(benchmark::State& state)
{
    platform::HeadlessHost host;
    WNDCLASS wc{};
    wc.lpfnWndProc = TableProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "BENCHSCROLL";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("BENCHSCROLL", "", WS_OVERLAPPED, 0, 0, 640, 480, 0, 0, 0, nullptr);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    UpdateWindow(hwnd);
    const RECT table{42, 97, 580, 295};
    int direction = -20;
    for (auto _ : state) {
        ScrollWindow(hwnd, 0, direction, &table, &table);
        UpdateWindow(hwnd);
        direction = -direction;
    }
    DestroyWindow(hwnd);
}
BENCHMARK(ScrollStep);

}  // namespace
