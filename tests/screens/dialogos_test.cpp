// The database list and the theme list on the headless host: their entries,
// nothing picked when they open, and every way of answering them.
#include <functional>
#include <string>
#include <vector>

#include "bases_fixture.h"
#include "drawing/paleta.h"
#include "platform/hosts/headless/modal_answers.h"

namespace {

// The order matters to the tests. Entries count from 0, so four presses of next from ALFA arrive
// at EPSILON, entry 4, and a pick of entry 7 is TETA. The header counts from 1 and shows that pick
// as 8\10.
const std::vector<std::string> kNames = {"ALFA", "BETA", "GAMA", "DELTA", "EPSILON",
                                         "ZETA", "ETA",  "TETA", "IOTA",  "CAPA"};

// Reads the title of whichever window is active, so it gives a dialog's caption only in a step
// that runs while the dialog is open. The buffer cuts a title after 63 characters.
std::string Caption()
{
    char text[64] = "";
    GetWindowText(GetActiveWindow(), text, sizeof(text));
    return text;
}

// What the open dialog shows before anyone touches it.
void ExpectOpened(const char* caption, const std::vector<std::string>& entries)
{
    HWND dialog = GetActiveWindow();
    EXPECT_EQ(Caption(), caption);
    EXPECT_EQ(DialogEntries(), entries);
    // LB_GETCURSEL answers LB_ERR when no entry is selected; 0 would mean that the first entry was
    // already picked.
    EXPECT_EQ(SendMessage(GetDlgItem(dialog, ID_LISTA), LB_GETCURSEL, 0, 0), LB_ERR) << "nothing picked";
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
}

struct Answer {
    const char* name;
    std::function<void()> answer;  // given to the open dialog
    bool chosen;                   // entry 7 (database list) or 3 (theme list) chosen
};

// One table serves both lists because each has an entry 7: TETA among the databases, and SETE
// among the themes, where entry 0 stands for all themes and the file's themes start at 1.
// Confirming without a pick is expected to change nothing, just like cancelling after one.
const Answer kAnswers[] = {
    {"OkAfterPick",
     [] {
         platform::ClickDialogListEntry(ID_LISTA, 7);
         platform::ClickDialogButton(IDOK);
     },
     true},
    {"EnterAfterPick",
     [] {
         platform::ClickDialogListEntry(ID_LISTA, 7);
         platform::TypeDialogKey(VK_RETURN);
     },
     true},
    {"DoubleClick", [] { platform::ClickDialogListEntry(ID_LISTA, 7, true); }, true},
    {"OkWithoutPick", [] { platform::ClickDialogButton(IDOK); }, false},
    {"EnterWithoutPick", [] { platform::TypeDialogKey(VK_RETURN); }, false},
    {"CancelAfterPick",
     [] {
         platform::ClickDialogListEntry(ID_LISTA, 7);
         platform::ClickDialogButton(IDCANCEL);
     },
     false},
    {"EscapeAfterPick",
     [] {
         platform::ClickDialogListEntry(ID_LISTA, 7);
         platform::TypeDialogKey(VK_ESCAPE);
     },
     false},
    {"CloseBoxAfterPick",
     [] {
         platform::ClickDialogListEntry(ID_LISTA, 7);
         // Posted rather than sent, so this step returns first and the close is handled afterwards
         // from the message queue.
         PostMessage(GetActiveWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
     },
     false},
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Answer. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Answer& a, std::ostream* os)
{
    *os << a.name;
}

// A black pixel in the header band, clear of the dialogs: it stays only when
// nothing redraws the header.
void MarkTheBand(HWND main)
{
    // Draws straight on the window and invalidates nothing, so the mark itself causes no repaint
    // that would wipe it.
    HDC hdc = GetDC(main);
    SetPixel(hdc, 620, 58, PRETO);
    ReleaseDC(main, hdc);
}

}  // namespace

class DialogAnswerTest : public DatabasesTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(DialogAnswerTest, TheDatabaseList)
{
    // The parameter outlives the test body, so the queued steps can hold a reference to it.
    const Answer& a = GetParam();
    WriteFile("ltbds.txt", Databases(kNames));
    Enter();
    Press(ID_NEX, 4);
    // Marked after the four presses, because a move changes the header and its redraw would erase
    // the pixel, and before the list opens, so a redraw caused by opening or dismissing it shows.
    host_.Then([this] { MarkTheBand(Main()); });
    QueueClick(ID_LIS);
    host_.Then([&a] { a.answer(); });
    host_.Then([this, &a] {
        if (a.chosen) {
            ExpectRecord("TETA");
            ExpectHeader("TETA", "TODOS OS TEMAS", "8\\10");
        } else {
            ExpectRecord("EPSILON");
            EXPECT_EQ(Pixel(620, 58), PRETO) << "the header was redrawn";
        }
        // Holds for both outcomes: entries 4 and 7 both lie strictly between 0 and 9, so neither
        // end disables a button.
        ExpectMoves(true, true, true, true);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Choosing entry 7 puts SETE in force and starts at its first database, IOTA, hence 1\2 with only
// the forward moves enabled. EPSILON belongs to none of these themes, so finding it still shown
// proves that the selection of all databases was kept.
TEST_P(DialogAnswerTest, TheThemeList)
{
    const Answer& a = GetParam();
    WriteFile("ltbds.txt", Databases(kNames));
    WriteFile("lstbds.txt", Themes({{"[UM]", {"ALFA"}},
                                    {"[DOIS]", {"BETA", "GAMA"}},
                                    {"[TRES]", {"CAPA", "alfa", "ETA"}},
                                    {"[QUATRO]", {"TETA"}},
                                    {"[CINCO]", {"BETA"}},
                                    {"[SEIS]", {"BETA"}},
                                    {"[SETE]", {"IOTA", "ZETA"}}}));
    Enter();
    Press(ID_NEX, 4);
    host_.Then([this] { MarkTheBand(Main()); });
    QueueClick(ID_TEM);
    host_.Then([&a] { a.answer(); });
    host_.Then([this, &a] {
        if (a.chosen) {
            ExpectRecord("IOTA");
            ExpectHeader("IOTA", "SETE", "1\\2");
            ExpectMoves(false, false, true, true);
        } else {
            ExpectRecord("EPSILON");
            EXPECT_EQ(Pixel(620, 58), PRETO) << "the header was redrawn";
            ExpectMoves(true, true, true, true);
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The answer's name becomes the last part of the test's name, so names in kAnswers must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Answers, DialogAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const ::testing::TestParamInfo<Answer>& info) {
                             return std::string(info.param.name);
                         });

using DialogTest = DatabasesTest;

TEST_F(DialogTest, TheDatabaseListHoldsTheSelectionInItsOrder)
{
    WriteFile("ltbds.txt", Databases(kNames));
    WriteFile("lstbds.txt", Themes({{"[GREGO]", {"gama", "Alfa", "NENHUMA"}}}));
    Enter();
    QueueClick(ID_LIS);
    host_.Then([] {
        ExpectOpened("Lista das Bases de Dados", kNames);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    // Entry 1 is GREGO, the first theme of the file, since entry 0 means all themes.
    ChooseTheme(1);
    QueueClick(ID_LIS);
    host_.Then([] {
        // As the themes file writes them, the one that names no database too.
        ExpectOpened("Lista das Bases de Dados", {"gama", "Alfa", "NENHUMA"});
        platform::ClickDialogListEntry(ID_LISTA, 2);
        platform::ClickDialogButton(IDOK);
    });
    host_.Then([this] {
        // Entry 2 is NENHUMA, which matches no database. The record expected is ALFA, the first of
        // the databases file, while the header still gives the position picked, 3\3, and not that
        // of the theme's own Alfa, which would be 2\3.
        ExpectRecord("ALFA");
        ExpectHeader("ALFA", "GREGO", "3\\3");
        ExpectMoves(true, true, false, false);
        ExpectNothingLocked();
    });
    QueueClick(ID_LIS);
    host_.Then([] { platform::ClickDialogListEntry(ID_LISTA, 0, true); });
    host_.Then([this] {
        // The theme writes "gama" and the file "GAMA": the match ignores case, and record and
        // header take the spelling of the databases file.
        ExpectRecord("GAMA");
        ExpectHeader("GAMA", "GREGO", "1\\3");
        ExpectMoves(false, false, true, true);
        ExpectNothingLocked();
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(DialogTest, TheThemeListStartsWithAllThemes)
{
    WriteFile("ltbds.txt", Databases(kNames));
    WriteFile("lstbds.txt",
              Themes({{"[PRIMEIRO]", {"ALFA"}}, {"[SEGUNDO]", {"BETA"}}, {"[TERCEIRO]", {"GAMA", "DELTA"}}}));
    Enter();
    QueueClick(ID_TEM);
    host_.Then([] {
        ExpectOpened("Lista de Temas", {"TODOS OS TEMAS", "PRIMEIRO", "SEGUNDO", "TERCEIRO"});
        platform::ClickDialogListEntry(ID_LISTA, 3);
        platform::ClickDialogButton(IDOK);
    });
    host_.Then([this] { ExpectHeader("GAMA", "TERCEIRO", "1\\2"); });
    // Moves on to DELTA, 2\2, so that the return to 1\2 below can't be confused with a choice that
    // did nothing.
    Press(ID_NEX);
    // The theme in force is chosen again: back to its first database.
    ChooseTheme(3);
    host_.Then([this] {
        ExpectHeader("GAMA", "TERCEIRO", "1\\2");
        ExpectMoves(false, false, true, true);
    });
    ChooseTheme(0);
    host_.Then([this] {
        ExpectHeader("ALFA", "TODOS OS TEMAS", "1\\10");
        ExpectMoves(false, false, true, true);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Two databases of the same name are two entries: the index decides.
TEST_F(DialogTest, TwoDatabasesOfOneNameAreTwoEntries)
{
    std::string file = Databases({"ALFA", "DUPLA", "GAMA"});
    // A complete fourth record in the layout of the databases file: nine numbered fields, then a
    // blank line. Field 2 is filled in to tell it from the first DUPLA.
    file += "1-DUPLA\r\n2-Resp segunda\r\n3-\r\n4-\r\n5-\r\n6-\r\n7-\r\n8-\r\n9-\r\n\r\n";
    WriteFile("ltbds.txt", file);
    Enter();
    QueueClick(ID_LIS);
    host_.Then([] {
        EXPECT_EQ(DialogEntries(), (std::vector<std::string>{"ALFA", "DUPLA", "GAMA", "DUPLA"}));
        platform::ClickDialogListEntry(ID_LISTA, 3, true);
    });
    host_.Then([this] {
        // The name is the same for entries 1 and 3, so this text and the position 4\4 are what
        // show that the second one was opened. A lookup by name would stop at the first.
        EXPECT_EQ(PaneText(ID_BD_RESP), "Resp segunda");
        ExpectHeader("DUPLA", "TODOS OS TEMAS", "4\\4");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
