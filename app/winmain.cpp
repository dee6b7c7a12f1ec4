// Program entry: registers the class, creates and shows the main window and
// runs the message loop.
#include "app/quilvar.h"

BOOL SaidaPedida;

static void RegistaClasse(HINSTANCE hInstance)
{
    WNDCLASS wc;

    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WNDPROC;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(hInstance, "ICO");
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)GetStockObject(LTGRAY_BRUSH);
    wc.lpszMenuName = "MENU_PRINCIPAL";
    wc.lpszClassName = szAppName;
    RegisterClass(&wc);
}

int WINMAIN(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR, int)
{
    HWND hWnd;
    MSG msg;

    SaidaPedida = FALSE;
    if (!hPrevInstance)
        RegistaClasse(hInstance);
    hInst = hInstance;

    hWnd = CreateWindow(szAppName, "Direct\xF3rio QUILVAR", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, hInstance, NULL);
    if (hWnd) {
        ShowWindow(hWnd, SW_SHOWMAXIMIZED);
        UpdateWindow(hWnd);
    }

    // A key-up meant for a control reaches the main window first, so that Tab
    // moves the focus whichever control has it.
    while (GetMessage(&msg, 0, 0, 0)) {
        if (msg.message == WM_KEYUP && msg.hwnd != hWnd)
            SendMessage(hWnd, WM_KEYUP, msg.wParam, msg.lParam);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return SaidaPedida ? (int)msg.wParam : 1;
}
