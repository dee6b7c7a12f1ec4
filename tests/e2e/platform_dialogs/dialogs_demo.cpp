// Shows, one after the other, an ownerless question box, a dialog from a
// template over an owner window, and two boxes owned by that window, on the
// desktop host. Reports each answer on standard output, with the places the
// script must click in the dialog, and any click that reaches the owner.
#include <cstdio>

#include "platform/hosts/sdl/sdl_host.h"
#include "platform/resources.h"
#include "platform/win16.h"

namespace {

constexpr int kListId = 101;
constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

const platform::DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 149, 5, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 149, 23, 50, 14, kTab | BS_PUSHBUTTON},
    {"LISTBOX", nullptr, kListId, 9, 8, 129, 99, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS},
};
const platform::DialogTemplate kList = {
    WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    40,
    62,
    207,
    111,
    "Lista de Teste",
    "MS Sans Serif",
    8,
    kItems,
    3};
const platform::Resource kResources[] = {
    {"DEMO_LIST", platform::ResourceType::Dialog, nullptr, 0, &kList},
};

void Report(const char* format, int a, int b = 0, int c = 0)
{
    std::printf(format, a, b, c);
    std::printf("\n");
    std::fflush(stdout);
}

// The centre of a control, or of a point inside it, in the dialog's client pixels.
POINT InDialog(HWND hDlg, HWND control, int x, int y)
{
    RECT dialog, item;
    GetWindowRect(hDlg, &dialog);
    GetWindowRect(control, &item);
    return POINT{item.left - dialog.left + x, item.top - dialog.top + y};
}

// Fills the list and reports where the script must click: entry 2 and OK.
BOOL InitList(HWND hDlg)
{
    for (const char* entry : {"Bases de Dados", "Servi\xE7os",
                              "Liga\xE7\xF5"
                              "es",
                              "Ajuda"}) {
        SendDlgItemMessage(hDlg, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    HWND list = GetDlgItem(hDlg, kListId), ok = GetDlgItem(hDlg, IDOK);
    RECT entry, okRect;
    SendMessage(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&entry));
    GetClientRect(ok, &okRect);
    // A list box's client area lies inside its one-pixel border.
    POINT at = InDialog(hDlg, list, 1 + (entry.left + entry.right) / 2, 1 + (entry.top + entry.bottom) / 2);
    Report("entry 2 at %d %d", at.x, at.y);
    at = InDialog(hDlg, ok, okRect.right / 2, okRect.bottom / 2);
    Report("ok at %d %d", at.x, at.y);
    return TRUE;
}

// OK ends the dialog with 10 + the chosen entry (0 when none), Cancel with 0.
BOOL Command(HWND hDlg, WPARAM id)
{
    if (id == IDOK) {
        LRESULT chosen = SendDlgItemMessage(hDlg, kListId, LB_GETCURSEL, 0, 0);
        EndDialog(hDlg, chosen == LB_ERR ? 0 : 10 + chosen);
    } else if (id == IDCANCEL) {
        EndDialog(hDlg, 0);
    }
    return FALSE;
}

BOOL ListProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitList(hDlg);
    case WM_COMMAND:
        return Command(hDlg, wParam);
    default:
        return FALSE;
    }
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN)
        Report("owner click at %d %d", LOWORD(lParam), HIWORD(lParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

int main()
{
    platform::SdlHost host;
    if (!host.Ready())
        return 2;
    platform::InstallResources(kResources, 1);

    Report("box %d",
           MessageBox(0, "Deseja sair da aplica\xE7\xE3o?", "Pergunta", MB_YESNO | MB_ICONQUESTION));

    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "OWNER";
    RegisterClass(&wc);
    HWND owner = CreateWindow("OWNER", "Dono", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, 0, 0, 0, nullptr);
    ShowWindow(owner, SW_SHOWNORMAL);
    UpdateWindow(owner);

    Report("dialog %d", DialogBox(0, "DEMO_LIST", owner, ListProc));
    Report("stop %d", MessageBox(owner, "O ficheiro INICIO.TXT n\xE3o existe ou est\xE1 corrompido!",
                                 "Erro de Leitura", MB_OK | MB_ICONSTOP));
    Report("closed %d", MessageBox(owner, "Feche esta caixa.", "Aviso", MB_OK));
    DestroyWindow(owner);
    return 0;
}
