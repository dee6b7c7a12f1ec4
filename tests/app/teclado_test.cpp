// Keyboard navigation: the Tab and Shift+Tab cycles of every screen, driven
// through the program's message loop as a user's key presses would be.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "screens/cursor.h"

namespace {

// Where the databases screen stands in its records, which decides the navigation buttons that are
// enabled and so take part in the cycle.
enum Posicao { kFirst, kMiddle, kLast };

// One walk with Tab: how to reach the starting point, then the control expected to have the focus
// after each key.
struct CycleCase {
    const char* name;
    int button;        // pressed to enter the screen; 0 stays on the main screen
    Posicao position;  // the databases screen's record on entry
    bool oneDatabase;  // a catalogue with a single database
    int start;         // where the focus is before the first key; 0: the main window
    bool shift;
    std::vector<int> visits;  // the focus after each key release
};

// Each backward walk takes its cycle in the opposite direction, and disabled buttons drop out. On
// the first database ID_TOP and ID_PRE are skipped, on the last ID_NEX and ID_BOT, and with a
// single database all four. The button of the current screen is skipped too. Some walks come back
// to their start, which proves the cycle closes; the middle, last and single ones cover just the
// stretch between two bar buttons.
const CycleCase kCycles[] = {
    {"main forward",
     0,
     kFirst,
     false,
     ID_SERVICOS,
     false,
     {ID_LIGACOES, ID_BASES, ID_AJUDA, ID_SAIR, ID_SCR_INICIO, ID_SERVICOS}},
    {"main backward",
     0,
     kFirst,
     false,
     ID_SERVICOS,
     true,
     {ID_SCR_INICIO, ID_SAIR, ID_AJUDA, ID_BASES, ID_LIGACOES, ID_SERVICOS}},
    {"databases first forward",
     ID_BASES,
     kFirst,
     false,
     ID_AJUDA,
     false,
     {ID_SAIR, ID_LIS, ID_NEX, ID_BOT, ID_TEM, ID_PRINCIPAL, ID_SERVICOS, ID_LIGACOES, ID_AJUDA}},
    {"databases first backward",
     ID_BASES,
     kFirst,
     false,
     ID_AJUDA,
     true,
     {ID_LIGACOES, ID_SERVICOS, ID_PRINCIPAL, ID_TEM, ID_BOT, ID_NEX, ID_LIS, ID_SAIR, ID_AJUDA}},
    {"databases middle forward",
     ID_BASES,
     kMiddle,
     false,
     ID_SAIR,
     false,
     {ID_TOP, ID_PRE, ID_LIS, ID_NEX, ID_BOT, ID_TEM, ID_PRINCIPAL}},
    {"databases middle backward",
     ID_BASES,
     kMiddle,
     false,
     ID_PRINCIPAL,
     true,
     {ID_TEM, ID_BOT, ID_NEX, ID_LIS, ID_PRE, ID_TOP, ID_SAIR}},
    {"databases last forward",
     ID_BASES,
     kLast,
     false,
     ID_SAIR,
     false,
     {ID_TOP, ID_PRE, ID_LIS, ID_TEM, ID_PRINCIPAL}},
    {"databases last backward",
     ID_BASES,
     kLast,
     false,
     ID_PRINCIPAL,
     true,
     {ID_TEM, ID_LIS, ID_PRE, ID_TOP, ID_SAIR}},
    {"databases single forward", ID_BASES, kFirst, true, ID_SAIR, false, {ID_LIS, ID_TEM, ID_PRINCIPAL}},
    {"databases single backward", ID_BASES, kFirst, true, ID_PRINCIPAL, true, {ID_TEM, ID_LIS, ID_SAIR}},
    {"links forward",
     ID_LIGACOES,
     kFirst,
     false,
     ID_BASES,
     false,
     {ID_AJUDA, ID_SAIR, ID_SCR_LIGA, ID_PRINCIPAL, ID_SERVICOS, ID_BASES}},
    {"links backward",
     ID_LIGACOES,
     kFirst,
     false,
     ID_BASES,
     true,
     {ID_SERVICOS, ID_PRINCIPAL, ID_SCR_LIGA, ID_SAIR, ID_AJUDA, ID_BASES}},
    {"services forward",
     ID_SERVICOS,
     kFirst,
     false,
     ID_LIGACOES,
     false,
     {ID_BASES, ID_AJUDA, ID_SAIR, ID_SERV_LISTA, ID_SCR_CONT, ID_SCR_TEXTO, ID_PRINCIPAL, ID_LIGACOES}},
    {"services backward",
     ID_SERVICOS,
     kFirst,
     false,
     ID_LIGACOES,
     true,
     {ID_PRINCIPAL, ID_SCR_TEXTO, ID_SCR_CONT, ID_SERV_LISTA, ID_SAIR, ID_AJUDA, ID_BASES, ID_LIGACOES}},
    {"help forward from the main window",
     ID_AJUDA,
     kFirst,
     false,
     0,
     false,
     {ID_PRINCIPAL, ID_SERVICOS, ID_LIGACOES, ID_BASES, ID_SAIR, ID_PRINCIPAL}},
    {"help backward from the main window",
     ID_AJUDA,
     kFirst,
     false,
     0,
     true,
     {ID_PRINCIPAL, ID_SAIR, ID_BASES, ID_LIGACOES, ID_SERVICOS, ID_PRINCIPAL}},
};

// GoogleTest finds this by argument lookup and prints the case's name in failures in place of its
// raw bytes.
void PrintTo(const CycleCase& c, std::ostream* os)
{
    *os << c.name;
}

// The first database of the sample catalogue, alone in its file.
std::string OneDatabase()
{
    // Binary mode keeps the carriage returns that the search below looks for.
    std::ifstream in(std::string(QUILVAR_SOURCE_DIR) + "/data/ltbds.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // The cut falls before the line starting with "1-"; the 2 added keeps the line break in front
    // of it, so the remaining record still ends its last line.
    return text.substr(0, text.find("\r\n1-") + 2);
}

class CycleTest : public ProgramTest, public ::testing::WithParamInterface<CycleCase> {};

}  // namespace

TEST_P(CycleTest, TabWalksTheScreensCycle)
{
    const CycleCase& c = GetParam();
    // The file is replaced before Run(), because the catalogue is loaded at start-up.
    if (c.oneDatabase)
        WriteFile("ltbds.txt", OneDatabase());
    if (c.button) {
        // The position is set before the click, so that the screen is entered with the buttons
        // already matching the record. The halving needs Bd_Last of at least 2 to land between the
        // ends: 5 gives 2, but 1 would give 0, the first record.
        host_.Then([c] {
            if (c.position == kMiddle)
                Bd_Pos = Bd_Last / 2;
            else if (c.position == kLast)
                Bd_Pos = Bd_Last;
        });
        QueueClick(c.button);
    }
    // The start is set explicitly, as some walks begin away from the control that has the focus on
    // entry. With 0 the focus is left alone and must already be on the main window.
    host_.Then([this, c] {
        if (c.start)
            SetFocus(Control(c.start));
        ASSERT_EQ(GetFocus(), c.start ? Control(c.start) : Main());
    });
    // Shift goes down once and stays held through all the Tabs, as a user would hold it.
    if (c.shift)
        host_.KeyDown(VK_SHIFT);
    // Each key has its own check queued right behind it, so a wrong stop is reported at the key
    // that caused it.
    for (size_t i = 0; i < c.visits.size(); i++) {
        host_.Key(VK_TAB);
        // The loop ends before any step runs, so the index is captured by value.
        host_.Then(
            [this, c, i] { EXPECT_EQ(GetDlgCtrlID(GetFocus()), c.visits[i]) << "after key " << i + 1; });
    }
    if (c.shift)
        host_.KeyUp(VK_SHIFT);
    QueueExit();
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(host_.ScriptDone());
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, CycleTest, ::testing::ValuesIn(kCycles),
                         [](const ::testing::TestParamInfo<CycleCase>& info) {
                             // Spaces are not allowed in test names: "main forward" becomes
                             // "main_forward". Names in the table must stay distinct, or two tests
                             // would clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ')
                                     ch = '_';
                             return name;
                         });

using KeyboardTest = ProgramTest;

TEST_F(KeyboardTest, OnlyTheReleaseOfTabMovesTheFocus)
{
    host_.Then([this] { ASSERT_EQ(GetFocus(), Control(ID_SERVICOS)); });
    // The cast gives the braced list a single element type, which the loop needs to deduce it.
    for (int key : {VK_SHIFT, VK_RETURN, VK_DOWN, VK_NEXT, VK_ESCAPE, int('A')}) {
        host_.Key((WORD)key);
        host_.Then([this, key] { EXPECT_EQ(GetFocus(), Control(ID_SERVICOS)) << "key " << key; });
    }
    // A held Tab repeats its press; the focus moves once, on the release.
    for (int i = 0; i < 3; i++) {
        // Three presses without a release stand for the keyboard's auto-repeat.
        host_.KeyDown(VK_TAB);
        host_.Then([this] { EXPECT_EQ(GetFocus(), Control(ID_SERVICOS)) << "while Tab is held"; });
    }
    // One release after three presses moves the focus one button on, from ID_SERVICOS to
    // ID_LIGACOES; a move per press would have carried it further.
    host_.KeyUp(VK_TAB);
    host_.Then([this] { EXPECT_EQ(GetFocus(), Control(ID_LIGACOES)); });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
