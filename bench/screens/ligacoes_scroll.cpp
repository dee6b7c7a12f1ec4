// The links screen of the whole program on the headless host, with the
// sample catalogue of data/:
// - LineStep: one SB_LINEDOWN or SB_LINEUP of scroll bar 508 (they alternate
//   between positions 10 and 11): the bar set, 20 rows of pixels moved, the
//   uncovered 20-pixel band painted;
// - PageStep: one SB_PAGEDOWN or SB_PAGEUP (between positions 10 and 19):
//   180 rows moved, a 180-pixel band painted;
// - TableRepaint: the table's area invalidated and painted afresh, what each
//   step would cost without moving pixels;
// - FullRepaint: the whole client area invalidated with erasing and painted:
//   the frame, the pictures, the bar and the table.
// Each paint runs the screen's whole paint branch, clipped to what is invalid.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>

#include "app/quilvar.h"
#include "platform/hosts/headless/headless_host.h"
#include "resources/quilvar_resources.h"
#include "screens/ligacoes.h"

namespace {

// Runs `body` on the links screen of a running program, then ends it.
void OnLinksScreen(benchmark::State& state, const std::function<void(HWND)>& body)
{
    if (chdir(QUILVAR_SOURCE_DIR "/data") != 0) {
        state.SkipWithError("no data folder");
        return;
    }
    platform::HeadlessHost host;
    InstallQuilvarResources();
    HWND hWnd = 0;
    host.Then([&] { hWnd = GetActiveWindow(); });
    host.Then([&] {
        HWND button = GetDlgItem(hWnd, ID_LIGACOES);
        platform::HeadlessHost::SendMouse(button, WM_LBUTTONDOWN, 3, 3);
        platform::HeadlessHost::SendMouse(button, WM_LBUTTONUP, 3, 3);
    });
    host.Then([&] {
        SetScrollPos(GetDlgItem(hWnd, ID_SCR_LIGA), SB_CTL, 10, TRUE);
        InvalidateRect(hWnd, &rcTabela, TRUE);
        UpdateWindow(hWnd);
        body(hWnd);
    });
    host.Then([&] {
        host.AnswerNextMessageBox(IDYES);
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    });
    Ecran = 0;
    WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
}

void Steps(benchmark::State& state, WPARAM forth, WPARAM back)
{
    OnLinksScreen(state, [&](HWND hWnd) {
        HWND bar = GetDlgItem(hWnd, ID_SCR_LIGA);
        WPARAM code = forth;
        for (auto _ : state) {
            SendMessage(hWnd, WM_VSCROLL, code, MAKELPARAM(0, bar));
            code = code == forth ? back : forth;
        }
    });
}

void LineStep(benchmark::State& state)
{
    Steps(state, SB_LINEDOWN, SB_LINEUP);
}
BENCHMARK(LineStep);

void PageStep(benchmark::State& state)
{
    Steps(state, SB_PAGEDOWN, SB_PAGEUP);
}
BENCHMARK(PageStep);

void TableRepaint(benchmark::State& state)
{
    OnLinksScreen(state, [&](HWND hWnd) {
        for (auto _ : state) {
            InvalidateRect(hWnd, &rcTabela, TRUE);
            UpdateWindow(hWnd);
        }
    });
}
BENCHMARK(TableRepaint);

void FullRepaint(benchmark::State& state)
{
    OnLinksScreen(state, [&](HWND hWnd) {
        for (auto _ : state) {
            InvalidateRect(hWnd, NULL, TRUE);
            UpdateWindow(hWnd);
        }
    });
}
BENCHMARK(FullRepaint);

}  // namespace
