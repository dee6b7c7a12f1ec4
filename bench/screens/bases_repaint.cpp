// The databases screen of the whole program on the headless host, on a
// generated catalogue of 100,000 databases, each measure beside a plain fill
// of the window (vs_fill):
// - Repaint: the whole client area invalidated with erasing and painted,
//   with all the databases selected;
// - RepaintWithTheme: the same with a theme selected, whose entries name
//   the databases by name.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/screens/programa.h"
#include "comum/estado.h"
#include "screens/bases.h"
#include "screens/cursor.h"

namespace {

namespace fs = std::filesystem;

const long kBases = 100000;
const double kAlvoRepintura = 13.0;

std::string Nome(long i)
{
    char nome[16];
    std::snprintf(nome, sizeof nome, "BASE %07ld", i);
    return nome;
}

// The folder of the generated catalogue, made once and removed at the end.
struct Catalogo {
    fs::path dir = fs::temp_directory_path() / ("quilvar-bench-bases-" + std::to_string(getpid()));
    Catalogo()
    {
        fs::create_directories(dir);
        std::ofstream bd(dir / "ltbds.txt", std::ios::binary);
        for (long i = 0; i < kBases; i++)
            bd << "1-" << Nome(i)
               << "\r\n2-Instituto\r\n3-Rua, 1\r\n4-Tel. 01\r\n5-Dados\r\n6-Directo\r\n"
                  "7-Gratuito\r\n8-Dados diversos.\r\n9-Sem nada\r\n\r\n";
        std::ofstream tema(dir / "lstbds.txt", std::ios::binary);
        tema << "[TEMA]\r\n";
        for (long i = 0; i < kBases; i += kBases / 10)
            tema << "base " << Nome(i).substr(5) << "\r\n";
        tema << "\r\n";
        std::ofstream(dir / "serv.txt", std::ios::binary)
            << "[Ser]\r\nUm\r\n[Niv]\r\n1\r\n[Txt]\r\nA\r\n[Cnt]\r\nB\r\n\r\n";
        std::ofstream(dir / "Lig_Int.txt", std::ios::binary) << "PAIS;REDE;1234;1\r\n";
        std::ofstream(dir / "Inicio.txt", std::ios::binary) << "Bem-vindo\r\n";
    }
    ~Catalogo() { fs::remove_all(dir); }
};

const Catalogo& OCatalogo()
{
    static const Catalogo catalogo;
    return catalogo;
}

// Repaints the databases screen with the selection `tema` at its second
// entry.
void Repinta(benchmark::State& state, LONG tema)
{
    std::string dir = OCatalogo().dir.string();
    NoEcran(state, dir.c_str(), ID_BASES, [&](HWND hWnd) {
        ACCOES accoes;
        Tema_Act = tema;
        AceitaTema(IDOK, &accoes);
        Bd_Pos = 1;
        Act_Bd(hWnd);
        PassosContraPreenchimento(state, hWnd, kAlvoRepintura, [&] {
            InvalidateRect(hWnd, NULL, TRUE);
            UpdateWindow(hWnd);
        });
    });
}

void Repaint(benchmark::State& state)
{
    Repinta(state, 0);
}
BENCHMARK(Repaint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void RepaintWithTheme(benchmark::State& state)
{
    Repinta(state, 1);
}
BENCHMARK(RepaintWithTheme)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
