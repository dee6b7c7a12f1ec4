/*
 * Runs one window whose procedure hands each message to a small handler. The click and character
 * handlers draw nothing: they store what happened in lastClick or typed, report it and invalidate
 * the window, and the next WM_PAINT draws from that state. Closing is a chain in which WM_CLOSE
 * destroys the window, WM_DESTROY posts the quit message, and the loop in RunDemo ends with its
 * code.
 */
#include "demo_program.h"

#include <cstdio>
#include <cstring>

HWND demoWindow = 0;

namespace {

// A negative x means no click yet, so Paint leaves the mark out.
POINT lastClick{-1, -1};
char typed[32] = "";

void Report(const char* line)
{
    std::printf("%s\n", line);
    // Output to a pipe is buffered in blocks, so without this a waiting reader would not see the
    // line in time.
    std::fflush(stdout);
}

void Paint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);

    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(GRAY_BRUSH));
    // With the null pen the right and bottom edges go unpainted, hence the extra pixel; the band
    // fills rows 0 to 42 and the line takes row 43.
    Rectangle(hdc, 0, 0, client.right + 1, 44);
    SelectObject(hdc, oldPen);
    SelectObject(hdc, oldBrush);
    MoveTo(hdc, 0, 43);
    LineTo(hdc, client.right, 43);

    // Matches the light grey window background, so the text cells do not stand out.
    SetBkColor(hdc, RGB(192, 192, 192));
    const char* caption = "Clique na janela e tecle";
    TextOut(hdc, 20, 60, caption, static_cast<int>(std::strlen(caption)));
    TextOut(hdc, 20, 90, typed, static_cast<int>(std::strlen(typed)));
    if (lastClick.x >= 0) {
        HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
        RECT mark{lastClick.x - 4, lastClick.y - 4, lastClick.x + 4, lastClick.y + 4};
        FillRect(hdc, &mark, blue);
        DeleteObject(blue);
    }
    SetBkColor(hdc, RGB(255, 255, 255));
    EndPaint(hwnd, &ps);
    Report("paint");
}

LRESULT Created(HWND hwnd)
{
    demoWindow = hwnd;
    return 0;
}

LRESULT Painted(HWND hwnd)
{
    Paint(hwnd);
    return 0;
}

// A click is marked where it landed, and reported.
LRESULT Clicked(HWND hwnd, LPARAM lParam)
{
    char line[64];
    // The casts keep the sign of each 16-bit half.
    lastClick = POINT{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    std::snprintf(line, sizeof line, "click %d %d", lastClick.x, lastClick.y);
    Report(line);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

// A typed character is added to the line shown, while it has room.
LRESULT Typed(HWND hwnd, WPARAM character)
{
    char line[64];
    size_t length = std::strlen(typed);
    // Leaves room for the terminator, so at most 31 characters are kept; control characters are
    // reported but not stored.
    if (character >= ' ' && length + 1 < sizeof typed) {
        typed[length] = static_cast<char>(character);
        typed[length + 1] = '\0';
    }
    std::snprintf(line, sizeof line, "char %c", static_cast<char>(character));
    Report(line);
    InvalidateRect(hwnd, nullptr, TRUE);
    return 0;
}

LRESULT Closed(HWND hwnd)
{
    Report("close");
    DestroyWindow(hwnd);
    return 0;
}

LRESULT Destroyed()
{
    Report("destroy");
    PostQuitMessage(0);
    return 0;
}

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return Created(hwnd);
    case WM_PAINT:
        return Painted(hwnd);
    case WM_LBUTTONDOWN:
        return Clicked(hwnd, lParam);
    case WM_CHAR:
        return Typed(hwnd, wParam);
    case WM_CLOSE:
        return Closed(hwnd);
    case WM_DESTROY:
        return Destroyed();
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int RunDemo()
{
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = DemoProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "DEMO";
    RegisterClass(&wc);
    HWND hwnd = CreateWindow("DEMO", "Demonstra\xE7\xE3o", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, 0, nullptr);
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    UpdateWindow(hwnd);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return msg.wParam;
}
