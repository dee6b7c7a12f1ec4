// Inicio.txt through LeInicio, into the welcome pane of a window built as the
// main screen builds it.
#include <cstring>
#include <string>

#include "app/quilvar.h"
#include "fuzz/forma_inteira.h"
#include "fuzz/fuzz_support.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"
#include "screens/principal.h"

namespace {

// LeInicio reads at most this much of the text its door gives.
constexpr size_t kMostRead = TAMANHO_MAXIMO_INICIO;

const char kParentClass[] = "FUZZINICIO";
HFONT font;
// The main window, kept from one input to the next until LeInicio destroys
// it: creating a top-level window costs more than reading the file.
HWND mainWindow;

// The main window with a new welcome pane, as the main screen builds it.
HWND MainScreen()
{
    if (!IsWindow(mainWindow)) {
        // Just big enough for the pane: its pixels are cleared on creation.
        mainWindow =
            CreateWindow(kParentClass, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 406, 296, 0, 0, 0, nullptr);
        FUZZ_CHECK(mainWindow != 0, "no main window");
    }
    HWND pane = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | ES_READONLY, 23,
                             83, 383, 213, mainWindow, (HMENU)ID_INICIO, 0, nullptr);
    FUZZ_CHECK(pane != 0, "no welcome pane");
    SendMessage(pane, WM_SETFONT, font, 0);
    return mainWindow;
}

void Drain()
{
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

// One call of LeInicio on a new window, with its checks. TRUE when it read
// the file.
BOOL Pass(const uint8_t* data, size_t size)
{
    fuzzing::SilentHost& host = fuzzing::Host();
    host.boxes = 0;
    HWND hWnd = MainScreen();

    BOOL read = LeInicio(hWnd);
    FUZZ_CHECK(platform::OpenFileCount() == 0, "Inicio.txt left open");
    if (read) {
        FUZZ_CHECK(host.boxes == 0, "read with %d message boxes", host.boxes);
        FUZZ_CHECK(IsWindow(hWnd), "read, but the main window is gone");
        // The pane shows the converted text up to its first zero byte,
        // within the part that is read.
        std::string converted = fuzzing::ConvertedWhole(data, size);
        size_t shown = converted.size() < kMostRead ? converted.size() : kMostRead;
        const void* zero = memchr(converted.data(), 0, shown);
        if (zero)
            shown = size_t(static_cast<const char*>(zero) - converted.data());
        HWND pane = GetDlgItem(hWnd, ID_INICIO);
        std::string text(shown + 1, '\0');
        LRESULT length = SendMessage(pane, WM_GETTEXTLENGTH, 0, 0);
        SendMessage(pane, WM_GETTEXT, text.size(), (LPARAM)text.data());
        FUZZ_CHECK(size_t(length) == shown && memcmp(text.data(), converted.data(), shown) == 0,
                   "the pane shows %ld bytes, the converted file's first %zu expected", long(length), shown);
        // The main screen sizes the pane's scroll bar from its lines next.
        SendMessage(pane, EM_GETLINECOUNT, 0, 0);
        DestroyWindow(pane);
    } else {
        FUZZ_CHECK(host.boxes == 1, "failed with %d message boxes", host.boxes);
        FUZZ_CHECK(!IsWindow(hWnd), "failed, but the main window is still there");
    }
    Drain();
    FUZZ_CHECK(platform::LiveBlockCount() == 0, "%u blocks alive", platform::LiveBlockCount());
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::Enter("fuzz_inicio");
    WNDCLASS wc = {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = kParentClass;
    RegisterClass(&wc);
    // The font the program gives its panes.
    LOGFONT lf = {};
    lf.lfHeight = 12;
    lstrcpy(lf.lfFaceName, "MS Sans Serif");
    font = CreateFontIndirect(&lf);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::InFolder in;
    fuzzing::WriteInput("Inicio.txt", data, size);

    DWORD before = platform::AllocationCount();
    DWORD readsBefore = platform::ReadCount();
    BOOL read = Pass(data, size);
    DWORD allocations = platform::AllocationCount() - before;
    DWORD reads = read ? platform::ReadCount() - readsBefore : 0;

    if (fuzzing::ArmFailure(data, size, allocations, reads)) {
        BOOL again = Pass(data, size);
        fuzzing::Disarm();
        FUZZ_CHECK(!again, "read although an allocation or a read failed");
    }
    return 0;
}
