// The links screen of the whole program on the headless host, with the
// sample catalogue of data/, each measure beside a plain fill of the window
// (vs_fill):
// - LineStep: one SB_LINEDOWN or SB_LINEUP of the links scroll bar (they
//   alternate between positions 10 and 11): the bar set, 20 rows of pixels
//   moved, the uncovered 20-pixel band painted;
// - PageStep: one SB_PAGEDOWN or SB_PAGEUP (between positions 10 and 19):
//   180 rows moved, a 180-pixel band painted;
// - TableRepaint: the table's area invalidated and painted afresh, what each
//   step would cost without moving pixels;
// - FullRepaint: the whole client area invalidated with erasing and painted:
//   the frame, the pictures, the bar and the table.
// Each paint runs the screen's whole paint branch, clipped to what is invalid.
#include <benchmark/benchmark.h>

#include "bench/screens/programa.h"
#include "comum/estado.h"
#include "screens/ligacoes.h"

namespace {

// The most a line step may take against a plain fill, and a repaint.
const double kAlvoPasso = 1.0;
const double kAlvoRepintura = 13.0;

// Runs `body` on the links screen with the table at position 10.
void NasLigacoes(benchmark::State& state, const std::function<void(HWND)>& body)
{
    NoEcran(state, QUILVAR_SOURCE_DIR "/data", ID_LIGACOES, [&](HWND hWnd) {
        SetScrollPos(GetDlgItem(hWnd, ID_SCR_LIGA), SB_CTL, 10, TRUE);
        InvalidateRect(hWnd, &rcTabela, TRUE);
        UpdateWindow(hWnd);
        body(hWnd);
    });
}

void Steps(benchmark::State& state, WPARAM forth, WPARAM back, double alvo)
{
    NasLigacoes(state, [&](HWND hWnd) {
        HWND bar = GetDlgItem(hWnd, ID_SCR_LIGA);
        WPARAM code = forth;
        PassosContraPreenchimento(state, hWnd, alvo, [&] {
            SendMessage(hWnd, WM_VSCROLL, code, MAKELPARAM(0, bar));
            code = code == forth ? back : forth;
        });
    });
}

void LineStep(benchmark::State& state)
{
    Steps(state, SB_LINEDOWN, SB_LINEUP, kAlvoPasso);
}
BENCHMARK(LineStep)->UseManualTime();

void PageStep(benchmark::State& state)
{
    Steps(state, SB_PAGEDOWN, SB_PAGEUP, kAlvoRepintura);
}
BENCHMARK(PageStep)->UseManualTime();

void TableRepaint(benchmark::State& state)
{
    NasLigacoes(state, [&](HWND hWnd) {
        PassosContraPreenchimento(state, hWnd, kAlvoRepintura, [&] {
            InvalidateRect(hWnd, &rcTabela, TRUE);
            UpdateWindow(hWnd);
        });
    });
}
BENCHMARK(TableRepaint)->UseManualTime();

void FullRepaint(benchmark::State& state)
{
    NasLigacoes(state, [&](HWND hWnd) {
        PassosContraPreenchimento(state, hWnd, kAlvoRepintura, [&] {
            InvalidateRect(hWnd, NULL, TRUE);
            UpdateWindow(hWnd);
        });
    });
}
BENCHMARK(FullRepaint)->UseManualTime();

}  // namespace
