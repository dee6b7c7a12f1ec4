// The Windows host's windows, input and wait, on Win32 itself.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "platform/hosts/win32/win32_native.h"

namespace platform::win32 {
namespace {

const wchar_t kClassName[] = L"PlatformWindow";

// Set by Native::Start and cleared by its destructor. The window procedure is a plain function
// with no object of its own, so there can be one listener at a time.
Listener* listener = nullptr;

// The keys told as down and not yet up. The system's own menu and the
// moving and sizing of a window take the keyboard in loops of their own,
// and a key that goes up in them, or in another program, never comes back
// here: each is told up when the keyboard goes.
std::set<unsigned> held;

void Key(bool down, unsigned virtualKey)
{
    // A key that repeats while down is inserted again without effect on the set, but each repeat
    // is still told.
    if (down)
        held.insert(virtualKey);
    else
        held.erase(virtualKey);
    listener->Key(down, virtualKey);
}

void ReleaseHeldKeys()
{
    std::set<unsigned> keys;
    // Emptied before anyone is told, so the loop walks a list that no callback can change, and a
    // second call, as when a menu opens and the focus then goes, tells nothing twice.
    keys.swap(held);
    for (unsigned vk : keys)
        listener->Key(false, vk);
}

// What a native window keeps of ours.
struct Record {
    // The platform's number for the window, handed back to the listener with its events.
    unsigned window = 0;
    Kind kind = Kind::kFixed;
    HWND owner = nullptr;
    // Owned here: replaced ones are destroyed in SetIcon, the last ones in Native::Destroy.
    HICON icons[2] = {nullptr, nullptr};  // big, small
    bool capturing = false;
};

Record* RecordOf(HWND hwnd)
{
    // Null until Native::Create has stored the record, and again once Native::Destroy has taken it
    // off.
    return reinterpret_cast<Record*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

DWORD StyleOf(Kind kind)
{
    switch (kind) {
    case Kind::kFixed:
        return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    case Kind::kResizable:
        // Adds the sizing border and the minimise and maximise boxes to what a fixed window has.
        return WS_OVERLAPPEDWINDOW;
    case Kind::kOwned:
        return WS_POPUP | WS_CAPTION | WS_SYSMENU;
    }
    return WS_OVERLAPPED;
}

DWORD ExtendedStyleOf(Kind kind)
{
    return kind == Kind::kOwned ? WS_EX_DLGMODALFRAME : 0;
}

// The window's rectangle around a client area.
RECT Around(HWND hwnd, const Box& client)
{
    RECT r{client.left, client.top, client.right, client.bottom};
    // Uses the styles the window has now; FALSE stands for no menu bar. The rectangle grows
    // outward by the border and caption, so its corner lies above and left of the client's.
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_EXSTYLE)));
    return r;
}

std::wstring Wide(const std::string& utf8)
{
    // MultiByteToWideChar treats a length of 0 as an error, so empty text is answered here.
    if (utf8.empty())
        return std::wstring();
    // The first call only counts the wide characters, the second fills them in. The length is
    // given, so no terminator is counted.
    int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
    return wide;
}

// The frame's pixels at `scale` from the client's origin; past them, up to
// the client's edge, its last column and row stretched (a size the program
// has not painted yet).
void DrawFrame(HDC dc, const Frame& frame, int scale, int clientWidth, int clientHeight)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    // BITMAPINFO itself has room for a single colour; this has the same layout with room for the
    // full palette of 256.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof info.header;
    info.header.biWidth = frame.width;
    info.header.biHeight = -frame.height;  // rows from the top
    info.header.biPlanes = 1;
    info.header.biCompression = BI_RGB;
    const void* bits = nullptr;
    if (!frame.palette.empty()) {
        info.header.biBitCount = 8;
        info.header.biClrUsed = static_cast<DWORD>(frame.palette.size());
        for (size_t i = 0; i < frame.palette.size(); ++i) {
            std::uint32_t c = frame.palette[i];
            // The palette has blue in its low byte, and RGBQUAD takes blue, green, red in that
            // order: 0x00FF8000 becomes 0, 0x80, 0xFF.
            info.colours[i] =
                RGBQUAD{static_cast<BYTE>(c), static_cast<BYTE>(c >> 8), static_cast<BYTE>(c >> 16), 0};
        }
        bits = frame.indices.data();
    } else {
        info.header.biBitCount = 32;
        bits = frame.colours.data();
    }
    const BITMAPINFO* bitmap = reinterpret_cast<const BITMAPINFO*>(&info);
    const int width = frame.width * scale, height = frame.height * scale;
    auto blit = [&](int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
        // StretchDIBits counts a top-down bitmap's source rows from its bottom.
        StretchDIBits(dc, x, y, w, h, sx, frame.height - sy - sh, sw, sh, bits, bitmap, DIB_RGB_COLORS,
                      SRCCOPY);
    };
    if (scale == 1)
        SetDIBitsToDevice(dc, 0, 0, frame.width, frame.height, 0, 0, 0, frame.height, bits, bitmap,
                          DIB_RGB_COLORS);
    else
        blit(0, 0, width, height, 0, 0, frame.width, frame.height);
    // A client 1301 wide with 640 pixels at scale 2 leaves a strip of 21 beyond 1280, filled from
    // the frame's last column.
    if (clientWidth > width)
        blit(width, 0, clientWidth - width, height, frame.width - 1, 0, 1, frame.height);
    // This strip runs the full width of the client, so the corner below the right-hand strip is
    // filled too.
    if (clientHeight > height)
        blit(0, height, std::max(width, clientWidth), clientHeight - height, 0, frame.height - 1, frame.width,
             1);
}

void Paint(HWND hwnd, Record* record)
{
    PAINTSTRUCT paint;
    // BeginPaint marks the window as painted, so it and EndPaint run even without a frame;
    // otherwise the system would go on sending WM_PAINT.
    HDC dc = BeginPaint(hwnd, &paint);
    int scale = 1;
    const Frame* frame = listener->FrameOf(record->window, &scale);
    RECT client;
    GetClientRect(hwnd, &client);
    if (frame != nullptr)
        DrawFrame(dc, *frame, scale, client.right, client.bottom);
    EndPaint(hwnd, &paint);
}

// The mouse stays ours while a button is held, wherever it goes.
void Captured(HWND hwnd, Record* record, WPARAM buttons)
{
    // The flags tell which buttons are down after the event, so with both pressed the capture
    // lasts until the second one is up. This `held` is a local flag, not the set of keys.
    bool held = (buttons & (MK_LBUTTON | MK_RBUTTON)) != 0;
    if (held && !record->capturing) {
        SetCapture(hwnd);
        record->capturing = true;
    } else if (!held && record->capturing) {
        // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED back into the window
        // procedure before it returns.
        record->capturing = false;
        ReleaseCapture();
    }
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record* record = RecordOf(hwnd);
    // Messages sent while the window is being created or destroyed find no record and get the
    // system's default answer.
    if (record == nullptr || listener == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const unsigned window = record->window;
    // Taken as signed: while the mouse is captured it can be left of or above the client area, and
    // 0xFFFF must read as -1, not 65535.
    const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_PAINT:
        Paint(hwnd, record);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the frame covers the client area
    case WM_MOUSEMOVE:
        listener->MouseMoved(window, x, y);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: {
        bool left = message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
        bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
        // The record is used before the listener is told, since a window destroyed in answer takes
        // its record with it.
        Captured(hwnd, record, wParam);
        listener->MouseButton(window, left ? Button::kLeft : Button::kRight, down, x, y);
        return 0;
    }
    case WM_CAPTURECHANGED:
        // Also comes when the system or another window takes the capture away; the next mouse
        // button message with a button down then captures anew.
        record->capturing = false;
        return 0;
    case WM_MOUSEWHEEL: {
        POINT at{x, y};  // on the screen
        ScreenToClient(hwnd, &at);
        listener->WheelTurned(window, at.x, at.y, GET_WHEEL_DELTA_WPARAM(wParam));
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        Key(message == WM_KEYDOWN, static_cast<unsigned>(wParam));
        return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        // Alt+F4 and Alt+Space stay the system's as well.
        Key(message == WM_SYSKEYDOWN, static_cast<unsigned>(wParam));
        break;
    case WM_KILLFOCUS:
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        ReleaseHeldKeys();
        break;
    case WM_CLOSE:
        // Not passed on, because the default answer destroys the window. It stays until the
        // platform has Native::Destroy called.
        listener->CloseAsked(window);
        return 0;
    case WM_ACTIVATE:
        // The system's own answer gives the active window the keyboard.
        listener->Activated(window, LOWORD(wParam) != WA_INACTIVE);
        break;
    case WM_SIZE:
        // A minimised window keeps its size for the program.
        if (wParam != SIZE_MINIMIZED)
            listener->Resized(window, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_MOVE:
        // A minimised window is parked far off the screen: it keeps its place.
        if (!IsIconic(hwnd))
            listener->Moved(window, x, y);
        return 0;
    case WM_QUERYENDSESSION:
        // Nothing is ever written: the session may end at once.
        return TRUE;
    case WM_ENDSESSION:
        // A zero wParam means the session is not ending after all, and the program goes on.
        if (wParam)
            ExitProcess(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HICON MakeIcon(const std::vector<std::uint32_t>& argb, int size, int wanted)
{
    BITMAPV5HEADER header = {};
    header.bV5Size = sizeof header;
    header.bV5Width = wanted;
    // Negative for rows from the top, the order in which the loop below writes them.
    header.bV5Height = -wanted;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour =
        CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr)
        return nullptr;
    // Each pixel of the asked size from the nearest of ours.
    auto* out = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < wanted; ++y)
        for (int x = 0; x < wanted; ++x)
            out[y * wanted + x] = argb[static_cast<size_t>(y * size / wanted) * size + x * size / wanted];
    HBITMAP mask = CreateBitmap(wanted, wanted, 1, 1, nullptr);
    ICONINFO icon = {};
    icon.fIcon = TRUE;
    icon.hbmMask = mask;
    icon.hbmColor = colour;
    // The icon gets its own copies of both bitmaps, so they are deleted here whether it was made
    // or not. The caller owns the icon.
    HICON made = CreateIconIndirect(&icon);
    DeleteObject(colour);
    DeleteObject(mask);
    return made;
}

}  // namespace

bool Native::Start(Listener* given, std::string* problem)
{
    // Has to be in place before the first window exists, since the window procedure reports to it.
    listener = given;
    // The program scales its pixels itself, by whole factors.
    SetProcessDPIAware();
    WNDCLASSEXW cls = {};
    cls.cbSize = sizeof cls;
    cls.style = CS_DBLCLKS;
    cls.lpfnWndProc = WindowProcedure;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.lpszClassName = kClassName;
    if (RegisterClassExW(&cls) == 0) {
        *problem = "the window class cannot be registered (error " + std::to_string(GetLastError()) + ")";
        return false;
    }
    return true;
}

Native::~Native()
{
    // The system refuses this while a window of the class exists, so the windows must be destroyed
    // before.
    UnregisterClassW(kClassName, GetModuleHandleW(nullptr));
    listener = nullptr;
}

Box Native::Screen() const
{
    // The primary display, whose corner is the origin of the system's screen coordinates.
    return Box{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

Box Native::WorkArea() const
{
    RECT r;
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &r, 0))
        return Screen();
    return Box{r.left, r.top, r.right, r.bottom};
}

void* Native::Create(unsigned window, Kind kind, void* owner, const Box& client)
{
    RECT r{client.left, client.top, client.right, client.bottom};
    // Widened by the frame, so that the client area, not the window, lands on the box asked for.
    AdjustWindowRectEx(&r, StyleOf(kind), FALSE, ExtendedStyleOf(kind));
    HWND hwnd = CreateWindowExW(ExtendedStyleOf(kind), kClassName, L"", StyleOf(kind), r.left, r.top,
                                r.right - r.left, r.bottom - r.top, static_cast<HWND>(owner), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    if (hwnd == nullptr)
        return nullptr;
    auto* record = new Record;
    record->window = window;
    record->kind = kind;
    record->owner = static_cast<HWND>(owner);
    // From here on the window's messages reach the listener. It is still hidden, as no style here
    // includes WS_VISIBLE.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
    return hwnd;
}

void Native::Destroy(void* native)
{
    HWND hwnd = static_cast<HWND>(native);
    Record* record = RecordOf(hwnd);
    // The owner is enabled first, so that the system hands it the activation.
    if (record != nullptr && record->owner != nullptr && IsWindowVisible(hwnd))
        EnableWindow(record->owner, TRUE);
    // Taken off before DestroyWindow, so the messages sent during destruction no longer reach the
    // listener. The record and its icons are freed only after the window that uses them is gone.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
    if (record != nullptr) {
        for (HICON icon : record->icons)
            if (icon != nullptr)
                DestroyIcon(icon);
        delete record;
    }
}

void Native::Show(void* native, bool visible, bool maximized)
{
    HWND hwnd = static_cast<HWND>(native);
    Record* record = RecordOf(hwnd);
    HWND owner = record != nullptr ? record->owner : nullptr;
    if (visible) {
        // A dialog or box is modal: its owner takes no input while it shows.
        if (owner != nullptr)
            EnableWindow(owner, FALSE);
        ShowWindow(hwnd, maximized ? SW_SHOWMAXIMIZED : SW_SHOW);
        SetForegroundWindow(hwnd);
    } else {
        // The owner is enabled before the window hides, so that it can take the activation.
        if (owner != nullptr)
            EnableWindow(owner, TRUE);
        ShowWindow(hwnd, SW_HIDE);
    }
}

void Native::Place(void* native, const Box& client, bool maximized)
{
    HWND hwnd = static_cast<HWND>(native);
    if (maximized) {
        // A hidden window is left alone, since SW_MAXIMIZE would show it; Show maximizes it later.
        // The client box is not used in this case.
        if (IsWindowVisible(hwnd) && !IsZoomed(hwnd))
            ShowWindow(hwnd, SW_MAXIMIZE);
        return;
    }
    if (IsZoomed(hwnd))
        ShowWindow(hwnd, SW_RESTORE);
    RECT r = Around(hwnd, client);
    SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Native::Retitle(void* native, const std::string& utf8)
{
    SetWindowTextW(static_cast<HWND>(native), Wide(utf8).c_str());
}

void Native::Raise(void* native)
{
    SetForegroundWindow(static_cast<HWND>(native));
}

void Native::SetIcon(void* native, const std::vector<std::uint32_t>& argb, int size)
{
    HWND hwnd = static_cast<HWND>(native);
    Record* record = RecordOf(hwnd);
    // MakeIcon reads size x size pixels without checks of its own, so any other count is turned
    // away here.
    if (record == nullptr || size <= 0 || argb.size() != static_cast<size_t>(size) * size)
        return;
    const int sizes[2] = {GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CXSMICON)};
    const WPARAM which[2] = {ICON_BIG, ICON_SMALL};
    for (int i = 0; i < 2; ++i) {
        HICON icon = MakeIcon(argb, size, sizes[i] > 0 ? sizes[i] : size);
        if (icon == nullptr)
            continue;
        // The window gets the new icon before the old one is destroyed, so it does not hold a dead
        // handle in between.
        SendMessageW(hwnd, WM_SETICON, which[i], reinterpret_cast<LPARAM>(icon));
        if (record->icons[i] != nullptr)
            DestroyIcon(record->icons[i]);
        record->icons[i] = icon;
    }
}

void Native::Redraw(void* native)
{
    HWND hwnd = static_cast<HWND>(native);
    InvalidateRect(hwnd, nullptr, FALSE);
    // Sends WM_PAINT straight to the window procedure, so the frame is drawn before this returns
    // rather than at the next wait.
    UpdateWindow(hwnd);
}

void Native::Wait(long long milliseconds)
{
    // The cap keeps a long finite wait from reaching INFINITE, which is 0xFFFFFFFF; the caller's
    // loop waits again for the rest.
    DWORD timeout =
        milliseconds < 0 ? INFINITE : static_cast<DWORD>(std::min<long long>(milliseconds, 0x7FFFFFFE));
    // MWMO_INPUTAVAILABLE makes input already in the queue end the wait; without it, messages seen
    // earlier but not removed would not wake it.
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    // Takes everything queued, so one wait can hand several events to the listener, and after a
    // timeout it simply finds none.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

}  // namespace platform::win32
