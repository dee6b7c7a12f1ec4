// The whole program on the headless host, for the screens' benchmarks, and
// the baseline every repaint and scroll step is measured against.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "platform/win16.h"

// Runs the program on the catalogue of `folder`, presses the button
// `ecran` of the main screen, runs `body` with the main window, then ends
// the program.
void NoEcran(benchmark::State& state, const char* folder, int ecran, const std::function<void(HWND)>& body);

// Seconds of a plain fill of the window: GetDC, FillRect of 640 x 480 and
// ReleaseDC.
double PreenchimentoSimples(HWND hWnd);

// Runs `passo` once an iteration, timed, beside a plain fill of the window
// timed on its own, and sets the counter vs_fill to the step's time over the
// fill's, beside its target.
void PassosContraPreenchimento(benchmark::State& state, HWND hWnd, double alvo,
                               const std::function<void()>& passo);
