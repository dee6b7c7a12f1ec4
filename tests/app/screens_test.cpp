// Screen switching: the controls each screen creates and destroys, the
// disabled bar button, the focus, and the welcome text read on each entry.
#include <vector>

#include "program_fixture.h"

namespace {

// The control lists name what a screen adds to the bar. A control added to a screen must be added
// here too, or its creation and destruction go unchecked.
const std::vector<int> kMainControls = {ID_INICIO, ID_SCR_INICIO};
const std::vector<int> kDatabaseControls = {ID_TOP,      ID_PRE,     ID_LIS,       ID_NEX,      ID_BOT,
                                            ID_TEM,      ID_BD_RESP, ID_BD_MORADA, ID_BD_TELEF, ID_BD_SERV,
                                            ID_BD_NORMA, ID_BD_TIPO, ID_BD_DESC,   ID_BD_OBS};
const std::vector<int> kLinksControls = {ID_SCR_LIGA};
const std::vector<int> kServiceControls = {ID_SERV_LISTA, ID_SERV_CONT, ID_SCR_CONT, ID_SERV_TEXTO,
                                           ID_SCR_TEXTO};
// The bar stays on each screen visited, so its buttons are checked for being enabled, not for
// existing.
const int kBar[] = {ID_PRINCIPAL, ID_SERVICOS, ID_LIGACOES, ID_BASES, ID_AJUDA, ID_SAIR};

// One step of the tour: the button pressed, then what must hold once its screen is up.
struct ScreenVisit {
    int button;  // pressed to enter the screen
    WORD screen;
    int focus;  // 0: the main window itself
    const std::vector<int>* controls;
};

// The help screen adds no controls of its own; the empty list makes the test demand that those of
// the other screens are gone.
const std::vector<int> kNone;

// The order matters, as each visit starts from the screen the one before left. The tour begins on
// the main screen, comes back to it once, and enters the databases and services screens twice from
// different neighbours, so their controls are created again after being destroyed. In these rows
// the focus goes to the bar button after the pressed one, except on the help screen, where the
// main window takes it.
const ScreenVisit kVisits[] = {
    {ID_SERVICOS, ECRAN_SERVICOS, ID_LIGACOES, &kServiceControls},
    {ID_LIGACOES, ECRAN_LIGACOES, ID_BASES, &kLinksControls},
    {ID_BASES, ECRAN_BD, ID_AJUDA, &kDatabaseControls},
    {ID_AJUDA, ECRAN_AJUDA, 0, &kNone},
    {ID_PRINCIPAL, ECRAN_PRINCIPAL, ID_SERVICOS, &kMainControls},
    {ID_BASES, ECRAN_BD, ID_AJUDA, &kDatabaseControls},
    {ID_SERVICOS, ECRAN_SERVICOS, ID_LIGACOES, &kServiceControls},
};

bool Contains(const std::vector<int>& ids, int id)
{
    for (int i : ids)
        if (i == id)
            return true;
    return false;
}

}  // namespace

using ScreenSwitchTest = ProgramTest;

TEST_F(ScreenSwitchTest, EachScreenHasExactlyItsControlsItsDisabledButtonAndItsFocus)
{
    // All four lists are checked on each visit, so a control left over from the previous screen
    // fails as surely as a missing one.
    const std::vector<const std::vector<int>*> all = {&kMainControls, &kDatabaseControls, &kLinksControls,
                                                      &kServiceControls};
    for (const ScreenVisit& v : kVisits) {
        QueueClick(v.button);
        // The steps run inside Run(), while this function is still active, so holding the local
        // list by reference is sound.
        host_.Then([this, &v, &all] {
            SCOPED_TRACE(::testing::Message() << "entering screen " << v.screen);
            EXPECT_EQ(Ecran, v.screen);
            // The button of the current screen must be the one disabled; for ID_SAIR, which no
            // visit presses, this always expects enabled.
            for (int id : kBar)
                EXPECT_EQ(IsWindowEnabled(Control(id)) != 0, id != v.button) << "bar button " << id;
            EXPECT_EQ(GetFocus(), v.focus ? Control(v.focus) : Main());
            for (const std::vector<int>* screen : all)
                for (int id : *screen)
                    EXPECT_EQ(Control(id) != 0, Contains(*v.controls, id)) << "control " << id;
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
    // Expectations in a step that never ran cannot fail, so the test also asks that the script
    // reached its end.
    EXPECT_TRUE(host_.ScriptDone());
}

TEST_F(ScreenSwitchTest, PanesAreDisabledAndScrollBarsStartAtTheTop)
{
    host_.Then([this] {
        HWND pane = Control(ID_INICIO);
        EXPECT_FALSE(IsWindowEnabled(pane));
        int lines = (int)SendMessage(pane, EM_GETLINECOUNT, 0, 0);
        // A text that fitted its pane would make the scroll range below a weak check, so the
        // sample must exceed 16 lines.
        EXPECT_GT(lines, 16) << "the sample welcome text is longer than its pane";
        // Starting from -1, which no expected value equals, exposes a call that leaves the range
        // unset.
        int lo = -1, hi = -1;
        GetScrollRange(Control(ID_SCR_INICIO), SB_CTL, &lo, &hi);
        EXPECT_EQ(lo, 0);
        // Positions are line numbers from 0: a text of 20 lines gives the range 0 to 19.
        EXPECT_EQ(hi, lines - 1);
        EXPECT_EQ(GetScrollPos(Control(ID_SCR_INICIO), SB_CTL), 0);
    });
    QueueClick(ID_BASES);
    host_.Then([this] {
        // The first database is shown on entry, so the two buttons leading back are disabled while
        // those leading on are enabled.
        EXPECT_FALSE(IsWindowEnabled(Control(ID_TOP)));
        EXPECT_FALSE(IsWindowEnabled(Control(ID_PRE)));
        EXPECT_TRUE(IsWindowEnabled(Control(ID_LIS)));
        EXPECT_TRUE(IsWindowEnabled(Control(ID_NEX)));
        EXPECT_TRUE(IsWindowEnabled(Control(ID_BOT)));
        EXPECT_TRUE(IsWindowEnabled(Control(ID_TEM)));
    });
    QueueClick(ID_LIGACOES);
    host_.Then([this] {
        int lo = -1, hi = -1;
        GetScrollRange(Control(ID_SCR_LIGA), SB_CTL, &lo, &hi);
        EXPECT_EQ(lo, 0);
        EXPECT_GT(hi, 0);
        EXPECT_EQ(GetScrollPos(Control(ID_SCR_LIGA), SB_CTL), 0);
    });
    QueueClick(ID_SERVICOS);
    host_.Then([this] {
        // The list opens with item 0 selected.
        EXPECT_EQ(SendMessage(Control(ID_SERV_LISTA), LB_GETCURSEL, 0, 0), 0);
        EXPECT_GT(SendMessage(Control(ID_SERV_LISTA), LB_GETCOUNT, 0, 0), 25);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ScreenSwitchTest, WelcomeTextIsReadAgainOnEachEntry)
{
    // The main screen is left first, because its text is read on entry: the file is rewritten
    // while another screen is up, and the next click must pick it up.
    QueueClick(ID_BASES);
    host_.Then([this] { WriteFile("Inicio.txt", "Texto novo\r\nsegunda linha"); });
    QueueClick(ID_PRINCIPAL);
    host_.Then([this] {
        char text[64];
        GetWindowText(Control(ID_INICIO), text, sizeof(text));
        EXPECT_STREQ(text, "Texto novo\r\nsegunda linha");
        int lo = -1, hi = -1;
        GetScrollRange(Control(ID_SCR_INICIO), SB_CTL, &lo, &hi);
        // Two lines give positions 0 and 1.
        EXPECT_EQ(hi, 1);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ScreenSwitchTest, AnEmptyWelcomeFileGivesOneLine)
{
    // Written before Run(), so the first entry at start-up already finds the file empty.
    WriteFile("Inicio.txt", "");
    host_.Then([this] {
        int lo = -1, hi = -1;
        GetScrollRange(Control(ID_SCR_INICIO), SB_CTL, &lo, &hi);
        EXPECT_EQ(lo, 0);
        // Empty text still counts as one line, which leaves the bar nowhere to scroll: 0 to 0.
        EXPECT_EQ(hi, 0);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ScreenSwitchTest, AWelcomeFileRemovedWhileRunningEndsTheProgramOnReturn)
{
    // The program must first start with the file present; removing it earlier would test the
    // start-up failure instead.
    QueueClick(ID_AJUDA);
    host_.Then([this] { RemoveFile("Inicio.txt"); });
    QueueClick(ID_PRINCIPAL);
    QueueExit();  // never reached: the program has ended

    EXPECT_EQ(Run(), 1);
    // The exit steps stay unplayed, which shows that the program ended by itself and not through
    // them.
    EXPECT_FALSE(host_.ScriptDone());
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    // The accented letters are single bytes of the Windows ANSI code page, written as escapes so
    // that the source file's encoding cannot change them.
    EXPECT_EQ(host_.MessageBoxes()[0].text, "O ficheiro INICIO.TXT n\xE3o existe ou est\xE1 corrompido!");
    EXPECT_FALSE(IsWindow(Main()));
}

TEST_F(ScreenSwitchTest, AnsweringNoToTheExitQuestionChangesNothing)
{
    QueueClick(ID_LIGACOES);
    // The answer is queued before the click, since the question is asked while the click is being
    // handled.
    host_.Then([this] { host_.AnswerNextMessageBox(IDNO); });
    QueueClick(ID_SAIR);
    host_.Then([this] {
        ASSERT_EQ(host_.MessageBoxes().size(), 1u);
        const platform::MessageBoxRecord& box = host_.MessageBoxes()[0];
        EXPECT_EQ(box.owner, Main());
        EXPECT_EQ(box.caption, "Quilvar");
        EXPECT_EQ(box.text, "Deseja sair da aplica\xE7\xE3o?");
        EXPECT_EQ(box.style, (UINT)(MB_YESNO | MB_ICONQUESTION));
        EXPECT_TRUE(IsWindow(Main()));
        EXPECT_EQ(Ecran, ECRAN_LIGACOES);
        EXPECT_NE(Control(ID_SCR_LIGA), 0);
    });
    // No QueueExit() here: the close box with a Yes is what ends the program, so Run() returning 0
    // depends on this step.
    host_.Then([this] {
        host_.AnswerNextMessageBox(IDYES);
        host_.PressCloseBox(Main());
    });
    EXPECT_EQ(Run(), 0);
    // The refused question from the exit button is the first box and the accepted one from the
    // close box the second.
    EXPECT_EQ(host_.MessageBoxes().size(), 2u) << "the close box asks the same question";
}
