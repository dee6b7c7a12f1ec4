// The database cursor without any window: each command's actions and their
// order, the cursor it leaves, and the enable rule after every command.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "catalogue/catalogue.h"
#include "resources/identificadores.h"
#include "screens/cursor.h"

namespace {

// Selections 1 to 4 of the fixture's theme array: 3 databases, 1, none, 6.
const LONG kThemeSizes[] = {3, 1, 0, 6};
constexpr LONG kNumBd = 9;

const int kMoveButtons[] = {ID_TOP, ID_PRE, ID_NEX, ID_BOT};

std::string Name(int id)
{
    static const std::map<int, std::string> names = {{ID_TOP, "TOP"}, {ID_PRE, "PRE"}, {ID_LIS, "LIS"},
                                                     {ID_NEX, "NEX"}, {ID_BOT, "BOT"}, {ID_TEM, "TEM"}};
    auto it = names.find(id);
    return it == names.end() ? std::to_string(id) : it->second;
}

// The buttons of the screen as the window layer would leave them.
struct Buttons {
    std::map<int, bool> enabled;

    // As the screen creates them for the cursor.
    void FromRule()
    {
        for (int id : kMoveButtons)
            enabled[id] = BotaoActivo(id);
    }
};

// What a dialog does when it runs: its result, and the index it stores first
// when it ends with 1.
struct Dialog {
    int result = 0;
    LONG pick = 0;
};

// Carries out the actions as the window layer does, the dialogs simulated,
// and writes them down: "+NEX" enable, "-PRE" disable, ">NEX" focus,
// "refresh", "list", "themes".
void Perform(const ACCOES& a, const Dialog& dialog, Buttons* buttons, std::string* log)
{
    for (int i = 0; i < a.num; i++) {
        const ACCAO& x = a.lista[i];
        std::string entry;
        ACCOES after;
        switch (x.tipo) {
        case ACCAO_ACTIVA:
            entry = "+" + Name(x.id);
            buttons->enabled[x.id] = true;
            break;
        case ACCAO_DESACTIVA:
            entry = "-" + Name(x.id);
            buttons->enabled[x.id] = false;
            break;
        case ACCAO_FOCO:
            entry = ">" + Name(x.id);
            EXPECT_TRUE(buttons->enabled[x.id]) << "focus given to the disabled " << Name(x.id);
            break;
        case ACCAO_REFRESCA:
            entry = "refresh";
            break;
        case ACCAO_LISTA:
        case ACCAO_TEMAS:
            entry = x.tipo == ACCAO_LISTA ? "list" : "themes";
            break;
        default:
            entry = "?" + std::to_string(x.tipo);
        }
        *log += (log->empty() ? "" : " ") + entry;
        if (x.tipo == ACCAO_LISTA || x.tipo == ACCAO_TEMAS) {
            if (dialog.result == 1)
                (x.tipo == ACCAO_LISTA ? Bd_Pos : Tema_Act) = dialog.pick;
            if (x.tipo == ACCAO_LISTA)
                AceitaLista(dialog.result, &after);
            else
                AceitaTema(dialog.result, &after);
            Perform(after, dialog, buttons, log);
        }
    }
}

void ExpectRuleHolds(const Buttons& buttons)
{
    for (int id : kMoveButtons)
        EXPECT_EQ(buttons.enabled.at(id), BotaoActivo(id) != 0)
            << Name(id) << " at " << Bd_Pos << " of " << Bd_Last;
    if (Bd_Last < 0)
        EXPECT_EQ(Bd_Pos, 0);
    else
        EXPECT_TRUE(Bd_Pos >= 0 && Bd_Pos <= Bd_Last) << Bd_Pos << " outside 0.." << Bd_Last;
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hGblTema =
            GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(kThemeSizes) / sizeof(LONG) * sizeof(TEMA));
        LPTEMA lpTema = (LPTEMA)GlobalLock(hGblTema);
        LONG first = 0;
        for (size_t k = 0; k < std::size(kThemeSizes); k++) {
            lpTema[k].First = first;
            lpTema[k].Num = kThemeSizes[k];
            first += kThemeSizes[k];
        }
        GlobalUnlock(hGblTema);
        numtema = (LONG)std::size(kThemeSizes) - 1;
        numbd = kNumBd;
    }
    void TearDown() override
    {
        GlobalFree(hGblTema);
        hGblTema = 0;
    }
};

struct Case {
    const char* name;
    LONG tema, pos, last;  // the cursor before
    int id;                // the button pressed
    Dialog dialog;
    const char* actions;
    LONG temaAfter, posAfter, lastAfter;
};

const Case kCases[] = {
    // First.
    {"FirstFromTheEnd", 0, 9, 9, ID_TOP, {}, "+NEX +BOT -PRE -TOP >NEX refresh", 0, 0, 9},
    {"FirstFromTheMiddle", 0, 4, 9, ID_TOP, {}, "-PRE -TOP >NEX refresh", 0, 0, 9},
    {"FirstAtTheStartDoesNothing", 0, 0, 9, ID_TOP, {}, "", 0, 0, 9},
    // Previous.
    {"PreviousFromOne", 0, 1, 9, ID_PRE, {}, "-PRE -TOP >NEX refresh", 0, 0, 9},
    {"PreviousInTheMiddle", 0, 5, 9, ID_PRE, {}, "refresh", 0, 4, 9},
    {"PreviousFromTheEnd", 0, 9, 9, ID_PRE, {}, "+NEX +BOT refresh", 0, 8, 9},
    {"PreviousFromTheEndOfTwo", 1, 1, 1, ID_PRE, {}, "+NEX +BOT -PRE -TOP >NEX refresh", 1, 0, 1},
    {"PreviousAtTheStartDoesNothing", 0, 0, 9, ID_PRE, {}, "", 0, 0, 9},
    // Next.
    {"NextFromTheStart", 0, 0, 9, ID_NEX, {}, "+PRE +TOP refresh", 0, 1, 9},
    {"NextInTheMiddle", 0, 3, 9, ID_NEX, {}, "refresh", 0, 4, 9},
    {"NextToTheEnd", 0, 8, 9, ID_NEX, {}, "-NEX -BOT >PRE refresh", 0, 9, 9},
    {"NextFromTheStartOfTwo", 1, 0, 1, ID_NEX, {}, "+PRE +TOP -NEX -BOT >PRE refresh", 1, 1, 1},
    {"NextAtTheEndDoesNothing", 0, 9, 9, ID_NEX, {}, "", 0, 9, 9},
    // Last.
    {"LastFromTheStart", 4, 0, 5, ID_BOT, {}, "+PRE +TOP -NEX -BOT >PRE refresh", 4, 5, 5},
    {"LastFromTheMiddle", 0, 3, 9, ID_BOT, {}, "-NEX -BOT >PRE refresh", 0, 9, 9},
    {"LastAtTheEndDoesNothing", 0, 9, 9, ID_BOT, {}, "", 0, 9, 9},
    // A selection of one database: no move does anything.
    {"OneDatabaseFirst", 2, 0, 0, ID_TOP, {}, "", 2, 0, 0},
    {"OneDatabasePrevious", 2, 0, 0, ID_PRE, {}, "", 2, 0, 0},
    {"OneDatabaseNext", 2, 0, 0, ID_NEX, {}, "", 2, 0, 0},
    {"OneDatabaseLast", 2, 0, 0, ID_BOT, {}, "", 2, 0, 0},
    // The list: the focus never moves.
    {"ListPickInTheMiddle", 0, 0, 9, ID_LIS, {1, 7}, "list +NEX +BOT +PRE +TOP refresh", 0, 7, 9},
    {"ListPickTheLast", 0, 2, 9, ID_LIS, {1, 9}, "list -NEX -BOT +PRE +TOP refresh", 0, 9, 9},
    {"ListPickTheFirst", 0, 9, 9, ID_LIS, {1, 0}, "list +NEX +BOT -PRE -TOP refresh", 0, 0, 9},
    {"ListPickTheOnlyOne", 2, 0, 0, ID_LIS, {1, 0}, "list -NEX -BOT -PRE -TOP refresh", 2, 0, 0},
    {"ListDismissed", 0, 4, 9, ID_LIS, {0, 0}, "list", 0, 4, 9},
    {"ListFailed", 0, 4, 9, ID_LIS, {-1, 0}, "list +NEX +BOT +PRE +TOP refresh", 0, 4, 9},
    // The themes: back to the first position of the new selection.
    {"ThemeOfThree", 0, 4, 9, ID_TEM, {1, 1}, "themes +NEX +BOT -PRE -TOP refresh", 1, 0, 2},
    {"ThemeBackToAll", 1, 2, 2, ID_TEM, {1, 0}, "themes +NEX +BOT -PRE -TOP refresh", 0, 0, 9},
    {"ThemeAlreadyInForce", 4, 3, 5, ID_TEM, {1, 4}, "themes +NEX +BOT -PRE -TOP refresh", 4, 0, 5},
    {"ThemeOfOne", 0, 0, 9, ID_TEM, {1, 2}, "themes -NEX -BOT -PRE -TOP refresh", 2, 0, 0},
    {"ThemeDismissed", 4, 4, 5, ID_TEM, {0, 0}, "themes", 4, 4, 5},
    {"ThemeFailedRestartsTheSelection",
     4,
     4,
     5,
     ID_TEM,
     {-1, 0},
     "themes +NEX +BOT -PRE -TOP refresh",
     4,
     0,
     5},
    // A theme without databases: an empty selection.
    {"ThemeEmpty", 0, 4, 9, ID_TEM, {1, 3}, "themes -NEX -BOT -PRE -TOP refresh", 3, 0, -1},
    {"EmptyFirst", 3, 0, -1, ID_TOP, {}, "", 3, 0, -1},
    {"EmptyPrevious", 3, 0, -1, ID_PRE, {}, "", 3, 0, -1},
    {"EmptyNext", 3, 0, -1, ID_NEX, {}, "", 3, 0, -1},
    {"EmptyLast", 3, 0, -1, ID_BOT, {}, "", 3, 0, -1},
    {"EmptyListDismissed", 3, 0, -1, ID_LIS, {0, 0}, "list", 3, 0, -1},
    {"EmptyListFailed", 3, 0, -1, ID_LIS, {-1, 0}, "list -NEX -BOT -PRE -TOP refresh", 3, 0, -1},
    {"EmptyToAll", 3, 0, -1, ID_TEM, {1, 0}, "themes +NEX +BOT -PRE -TOP refresh", 0, 0, 9},
};

void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.name;
}

class CursorCommandTest : public CursorTest, public ::testing::WithParamInterface<Case> {};

TEST_P(CursorCommandTest, ActionsInOrderAndTheCursorLeft)
{
    const Case& c = GetParam();
    Tema_Act = c.tema;
    Bd_Pos = c.pos;
    Bd_Last = c.last;
    Buttons buttons;
    buttons.FromRule();

    ACCOES a;
    ComandoCursor(c.id, &a);
    std::string log;
    Perform(a, c.dialog, &buttons, &log);

    EXPECT_EQ(log, c.actions);
    EXPECT_EQ(Tema_Act, c.temaAfter);
    EXPECT_EQ(Bd_Pos, c.posAfter);
    EXPECT_EQ(Bd_Last, c.lastAfter);
    ExpectRuleHolds(buttons);
}

INSTANTIATE_TEST_SUITE_P(Commands, CursorCommandTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

// On entry the buttons follow the rule for the cursor kept.
TEST_F(CursorTest, TheRuleOnEntry)
{
    struct Entry {
        LONG pos, last;
        bool top, pre, nex, bot;
    };
    const Entry kEntries[] = {
        {0, 9, false, false, true, true},    {4, 9, true, true, true, true},
        {9, 9, true, true, false, false},    {0, 0, false, false, false, false},
        {0, -1, false, false, false, false},
    };
    for (const Entry& e : kEntries) {
        Bd_Pos = e.pos;
        Bd_Last = e.last;
        SCOPED_TRACE(::testing::Message() << "position " << e.pos << " of " << e.last);
        EXPECT_EQ(BotaoActivo(ID_TOP) != 0, e.top);
        EXPECT_EQ(BotaoActivo(ID_PRE) != 0, e.pre);
        EXPECT_EQ(BotaoActivo(ID_NEX) != 0, e.nex);
        EXPECT_EQ(BotaoActivo(ID_BOT) != 0, e.bot);
        EXPECT_TRUE(BotaoActivo(ID_LIS));
        EXPECT_TRUE(BotaoActivo(ID_TEM));
    }
}

// A long walk of presses on enabled buttons only, as a user makes them, over
// every selection of the fixture: the buttons the actions leave always agree
// with the rule, and every position stays inside its selection.
TEST_F(CursorTest, TheRuleHoldsAfterEveryCommandOfAWalk)
{
    const int kPresses[] = {ID_NEX, ID_NEX, ID_BOT, ID_PRE, ID_LIS, ID_TOP, ID_NEX, ID_TEM, ID_BOT,
                            ID_PRE, ID_PRE, ID_NEX, ID_LIS, ID_TOP, ID_TEM, ID_NEX, ID_BOT, ID_TEM};
    Tema_Act = 0;
    Bd_Pos = 0;
    Bd_Last = numbd;
    Buttons buttons;
    buttons.FromRule();
    int step = 0;
    for (int round = 0; round < 12; round++) {
        for (int id : kPresses) {
            SCOPED_TRACE(::testing::Message() << "press " << step << ": " << Name(id));
            if (id != ID_LIS && id != ID_TEM && !buttons.enabled[id])
                continue;
            Dialog dialog;
            dialog.result = step % 5 == 0 ? 0 : 1;
            if (id == ID_LIS)
                dialog.pick = Bd_Last < 0 ? 0 : step % (Bd_Last + 1);
            if (id == ID_TEM)
                dialog.pick = step % (numtema + 2);
            if (id == ID_LIS && Bd_Last < 0)
                dialog.result = 0;  // an empty list has nothing to pick
            ACCOES a;
            ComandoCursor(id, &a);
            std::string log;
            Perform(a, dialog, &buttons, &log);
            ExpectRuleHolds(buttons);
            step++;
        }
    }
}

}  // namespace
