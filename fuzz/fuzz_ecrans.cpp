// The whole program on a catalogue made from the input: the five files are
// the input's parts, split at each RS byte (0x1E) in the order serv.txt,
// ltbds.txt, lstbds.txt, Lig_Int.txt, Inicio.txt (a file past the last part
// is missing). On the headless host it enters every screen, steps the
// database cursor to both ends, picks each theme and a database from the
// list, scrolls every bar to both ends, selects every service, then answers
// the exit question Yes. Afterwards nothing may be left: no memory block, no
// drawing object, no window, no open file. The sanitizers catch any read
// outside a buffer on the way.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/quilvar.h"
#include "fuzz/fuzz_support.h"
#include "platform/gdi/gdi_hooks.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/modal_answers.h"
#include "platform/kernel/file_hooks.h"
#include "platform/kernel/memory_hooks.h"
#include "platform/user/window_hooks.h"
#include "resources/quilvar_resources.h"

namespace {

using platform::HeadlessHost;

const char* const kFiles[] = {"serv.txt", "ltbds.txt", "lstbds.txt", "Lig_Int.txt", "Inicio.txt"};

// At most this many themes and services are visited, so that one input
// stays fast however large its catalogue.
constexpr int kMostThemes = 12;
constexpr int kMostServices = 40;

HWND hMain;

HWND Control(int id)
{
    return IsWindow(hMain) ? GetDlgItem(hMain, id) : 0;
}

// The modal dialog in front of the main window, 0 when there is none.
HWND Dialog()
{
    HWND active = GetActiveWindow();
    return active && active != hMain ? active : 0;
}

void Press(HeadlessHost& host, int id)
{
    host.Then([id] {
        HWND button = Control(id);
        if (button && IsWindowEnabled(button) && !Dialog()) {
            HeadlessHost::SendMouse(button, WM_LBUTTONDOWN, 3, 3);
            HeadlessHost::SendMouse(button, WM_LBUTTONUP, 3, 3);
        }
    });
}

// Double clicks the entry of the open dialog's list nearest to `index`, or
// cancels a dialog whose list is empty.
void PickFromList(HeadlessHost& host, int index)
{
    host.Then([index] {
        HWND dialog = Dialog();
        if (!dialog)
            return;
        int count = (int)SendMessage(GetDlgItem(dialog, ID_LISTA), LB_GETCOUNT, 0, 0);
        if (count > 0)
            platform::ClickDialogListEntry(ID_LISTA, index < count ? index : count - 1, true);
        else
            platform::TypeDialogKey(VK_ESCAPE);
    });
}

// Gives a control the focus and presses keys on it.
void Keys(HeadlessHost& host, int id, std::initializer_list<WORD> keys)
{
    host.Then([id] {
        if (HWND control = Control(id))
            SetFocus(control);
    });
    for (WORD key : keys)
        host.Key(key);
}

void VisitDatabases(HeadlessHost& host)
{
    Press(host, ID_BASES);
    for (int id : {ID_NEX, ID_BOT, ID_PRE, ID_TOP})
        Press(host, id);
    Press(host, ID_LIS);
    PickFromList(host, 1);
    // Each theme in turn (the dialog's first entry is every database).
    for (int theme = 1; theme <= kMostThemes; theme++) {
        Press(host, ID_TEM);
        PickFromList(host, theme);
        for (int id : {ID_BOT, ID_PRE, ID_TOP, ID_NEX})
            Press(host, id);
        Press(host, ID_LIS);
        PickFromList(host, 1 << 30);
    }
    Press(host, ID_TEM);
    PickFromList(host, 0);
}

void VisitServices(HeadlessHost& host)
{
    Press(host, ID_SERVICOS);
    host.Then([] {
        if (HWND list = Control(ID_SERV_LISTA))
            SetFocus(list);
    });
    for (int i = 0; i < kMostServices; i++)
        host.Key(VK_DOWN);
    host.Key(VK_END);
    for (int bar : {ID_SCR_CONT, ID_SCR_TEXTO})
        Keys(host, bar, {VK_END, VK_HOME, VK_NEXT, VK_DOWN});
    Keys(host, ID_SERV_LISTA, {VK_HOME});
}

void Script(HeadlessHost& host)
{
    host.Then([] { hMain = GetActiveWindow(); });
    Keys(host, ID_SCR_INICIO, {VK_END, VK_HOME, VK_NEXT});
    VisitDatabases(host);
    Press(host, ID_LIGACOES);
    Keys(host, ID_SCR_LIGA, {VK_END, VK_UP, VK_HOME, VK_DOWN, VK_NEXT});
    VisitServices(host);
    Press(host, ID_AJUDA);
    Press(host, ID_PRINCIPAL);
    Keys(host, ID_SCR_INICIO, {VK_END});
    // Back to the databases screen, where the cursor was kept.
    Press(host, ID_BASES);
    host.Then([&host] {
        if (IsWindow(hMain)) {
            host.AnswerNextMessageBox(IDYES);
            PostMessage(hMain, WM_CLOSE, 0, 0);
        }
    });
}

void WriteCatalogue(const uint8_t* data, size_t size)
{
    size_t start = 0;
    for (const char* name : kFiles) {
        if (start > size)
            break;
        const void* end = memchr(data + start, 0x1E, size - start);
        size_t stop = end ? size_t(static_cast<const uint8_t*>(end) - data) : size;
        fuzzing::WriteInput(name, data + start, stop - start);
        start = stop + 1;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::Enter("fuzz_ecrans");
    InstallQuilvarResources();
    // A first start in the empty folder registers the window class with its
    // icon, which stay for the process; each input then runs as a second
    // instance would, and fails to load here without a catalogue.
    fuzzing::InFolder in;
    HeadlessHost host(640, 480);
    WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::InFolder in;
    for (const char* name : kFiles)
        std::remove(name);
    WriteCatalogue(data, size);

    const DWORD objects = platform::LiveObjectCount();
    {
        HeadlessHost host(640, 480);
        hMain = 0;
        Ecran = 0;
        Script(host);
        WINMAIN(1, 1, (LPSTR) "", SW_SHOWNORMAL);
        FUZZ_CHECK(!IsWindow(hMain), "the program ended with its window open");
    }
    FUZZ_CHECK(platform::LiveBlockCount() == 0, "%u blocks alive", platform::LiveBlockCount());
    FUZZ_CHECK(platform::LiveObjectCount() == objects, "%u drawing objects alive, %u before",
               platform::LiveObjectCount(), objects);
    FUZZ_CHECK(platform::LiveWindowCount() == 0, "%u windows alive", platform::LiveWindowCount());
    FUZZ_CHECK(platform::OpenFileCount() == 0, "%d files left open", platform::OpenFileCount());
    return 0;
}
