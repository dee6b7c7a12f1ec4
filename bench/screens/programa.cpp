/*
 * Drives a benchmark through a complete run of the program. The steps are queued on the headless
 * host before WINMAIN is called and run in order from inside it, so the whole timed loop happens
 * within one queued step. Each iteration times a fill and then the step, and reports only the
 * step's time.
 */
#include "bench/screens/programa.h"

#include <unistd.h>

#include <chrono>

#include "app/quilvar.h"
#include "comum/estado.h"
#include "platform/hosts/headless/headless_host.h"
#include "resources/quilvar_resources.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

void NoEcran(benchmark::State& state, const char* folder, int ecran, const std::function<void(HWND)>& body)
{
    // The change of folder outlasts the call, so a relative path would start from the last
    // benchmark's folder.
    if (chdir(folder) != 0) {
        state.SkipWithError("no catalogue folder");
        return;
    }
    platform::HeadlessHost host;
    InstallQuilvarResources();
    HWND hWnd = 0;
    // The window exists only once WINMAIN runs; the later steps read the handle by reference.
    host.Then([&] { hWnd = GetActiveWindow(); });
    host.Then([&] {
        HWND button = GetDlgItem(hWnd, ecran);
        platform::HeadlessHost::SendMouse(button, WM_LBUTTONDOWN, 3, 3);
        platform::HeadlessHost::SendMouse(button, WM_LBUTTONUP, 3, 3);
    });
    host.Then([&] { body(hWnd); });
    host.Then([&] {
        // The answer must be waiting before the close raises its question.
        host.AnswerNextMessageBox(IDYES);
        PostMessage(hWnd, WM_CLOSE, 0, 0);
    });
    Ecran = 0;
    WINMAIN(1, 0, (LPSTR) "", SW_SHOWNORMAL);
}

double PreenchimentoSimples(HWND hWnd)
{
    Clock::time_point start = Clock::now();
    HDC hdc = GetDC(hWnd);
    RECT all = {0, 0, 640, 480};
    FillRect(hdc, &all, (HBRUSH)GetStockObject(LTGRAY_BRUSH));
    ReleaseDC(hWnd, hdc);
    return Seconds(start, Clock::now());
}

void PassosContraPreenchimento(benchmark::State& state, HWND hWnd, double alvo,
                               const std::function<void()>& passo)
{
    double passos = 0, preenchimentos = 0;
    for (auto _ : state) {
        preenchimentos += PreenchimentoSimples(hWnd);
        Clock::time_point start = Clock::now();
        passo();
        double segundos = Seconds(start, Clock::now());
        passos += segundos;
        state.SetIterationTime(segundos);
    }
    // A ratio of totals, not a mean of ratios: 6 ms of steps over 3 ms of fills gives 2.
    state.counters["vs_fill"] = preenchimentos > 0 ? passos / preenchimentos : 0;
    state.counters["target"] = alvo;
}
