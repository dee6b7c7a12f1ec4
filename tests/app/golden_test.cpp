// The screens on the sample catalogue against their golden pictures, pixel
// for pixel: the five that quilvar-shot writes (the README shows four of
// them) and a few states reached by defined steps.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "golden.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
    const char* file;  // written by quilvar-shot
    const char* golden;
};

const Shot kShots[] = {
    {"principal.png", "docs/principal.png"}, {"servicos.png", "docs/servicos.png"},
    {"ligacoes.png", "docs/ligacoes.png"},   {"bases.png", "docs/bases.png"},
    {"ajuda.png", "tests/golden/ajuda.png"},
};

}  // namespace

TEST(GoldenTest, QuilvarShotOnTheSampleDrawsTheCommittedPictures)
{
    fs::path out = fs::temp_directory_path() / ("quilvar-golden-" + std::to_string(::getpid()));
    fs::remove_all(out);
    std::string command = "'" + std::string(QUILVAR_BINARY_DIR) + "/quilvar-shot' --catalogue '" +
                          QUILVAR_SOURCE_DIR + "/data' '" + out.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const Shot& s : kShots) {
        SCOPED_TRACE(s.file);
        platform::Surface drawn;
        ASSERT_TRUE(ReadPng((out / s.file).string(), &drawn));
        ExpectGolden(drawn, s.golden);
    }
    fs::remove_all(out);
}

namespace {

// A state reached by pressing bar button `screen`, then by a
// click at (x, y) of control `control`.
struct GoldenState {
    const char* golden;
    int screen;
    int control;
    int x, y;
};

const GoldenState kStates[] = {
    // The last database: first and previous enabled, next and last disabled.
    {"tests/golden/bases-ultima.png", ID_BASES, ID_BOT, 3, 3},
    // The second service picked: its folder open, its panes and its sub-title.
    {"tests/golden/servicos-segundo.png", ID_SERVICOS, ID_SERV_LISTA, 40, 16 + 8},
    // The trough below the thumb pressed: the table a page further down.
    {"tests/golden/ligacoes-pagina.png", ID_LIGACOES, ID_SCR_LIGA, 8, 150},
};

}  // namespace

using GoldenStateTest = ProgramTest;

TEST_F(GoldenStateTest, EachDefinedStepDrawsItsCommittedPicture)
{
    for (const GoldenState& s : kStates) {
        QueueClick(s.screen);
        host_.Then([this, &s] {
            platform::HeadlessHost::SendMouse(Control(s.control), WM_LBUTTONDOWN, s.x, s.y);
            platform::HeadlessHost::SendMouse(Control(s.control), WM_LBUTTONUP, s.x, s.y);
        });
        host_.Then([this, &s] {
            SCOPED_TRACE(s.golden);
            ExpectGolden(*host_.Framebuffer(Main()), s.golden);
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
