// Dialog boxes made from a small template of the tests: return values, focus,
// keyboard, placement and the modal loop keeping input from the owner.
#include <gtest/gtest.h>

#include <vector>

#include "platform/dialogs/modal_dialog.h"
#include "platform/gdi/font_mapper.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/modal_answers.h"
#include "platform/resources.h"
#include "platform/user/input.h"
#include "platform/win16.h"

namespace {

// Runs modal dialogs against a headless host and checks what they return, where the focus goes,
// how they are placed and drawn, and that the owner is blocked meanwhile. DialogBox does not
// return until the dialog ends, so a test first queues steps with host.Then, and these act as the
// user while the modal loop waits. TestProc records what it receives in the global gProc, which
// also tells it how to answer WM_INITDIALOG. Steps copy what they observe into locals of the test,
// to be compared after the dialog is gone.
constexpr int kListId = 101;
constexpr DWORD kDialogStyle = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kTab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The order of the items is the tab order: OK, Cancel, list, then OK again. The first one is also
// where the focus starts, so reordering them breaks the keyboard tests.
const platform::DialogItemTemplate kItems[] = {
    {"BUTTON", "OK", IDOK, 148, 6, 50, 14, kTab | BS_DEFPUSHBUTTON},
    {"BUTTON", "Cancel", IDCANCEL, 148, 24, 50, 14, kTab | BS_PUSHBUTTON},
    {"LISTBOX", nullptr, kListId, 8, 9, 130, 99, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS},
};
// Position and size are in dialog units, not pixels. The placement test repeats these numbers, and
// the last field has to match the number of entries in kItems.
const platform::DialogTemplate kList = {kDialogStyle,    32, 53,     207, 114, "Lista de Temas",
                                        "MS Sans Serif", 8,  kItems, 3};
// No window class of this name is registered, so creating the control fails and the dialog with
// it.
const platform::DialogItemTemplate kBadItems[] = {
    {"NOSUCHCLASS", "", 5, 0, 0, 10, 10, kTab},
};
const platform::DialogTemplate kBad = {kDialogStyle, 0, 0, 50, 50, "Bad", "MS Sans Serif", 8, kBadItems, 1};
// The same items without DS_SETFONT and without a font name, which makes the system font the
// source of the dialog units.
const platform::DialogTemplate kPlain = {
    kDialogStyle & ~DS_SETFONT, 0, 0, 207, 114, "Plain", nullptr, 0, kItems, 3};
const platform::Resource kResources[] = {
    {"TEST_LIST", platform::ResourceType::Dialog, nullptr, 0, &kList},
    {"TEST_PLAIN", platform::ResourceType::Dialog, nullptr, 0, &kPlain},
    {"TEST_BAD", platform::ResourceType::Dialog, nullptr, 0, &kBad},
};

// What the dialog procedure of the tests saw and how it answers.
struct ProcLog {
    int initDialogs = 0;
    // The wParam of WM_INITDIALOG: the control that gets the focus if the procedure returns TRUE.
    HWND initFocusParam = 0;
    // TRUE lets the dialog set the focus to its first tab stop, FALSE keeps the focus the
    // procedure has set.
    BOOL initResult = TRUE;
    int focusOnInit = 0;  // a control id the procedure focuses itself, 0 for none
    // Control ids of the WM_COMMAND messages in order of arrival, notifications of the list
    // included.
    std::vector<int> commands;
} gProc;

BOOL InitTest(HWND hDlg, WPARAM focus)
{
    ++gProc.initDialogs;
    gProc.initFocusParam = focus;
    // The entries get the indexes 0 to 3 in this order, so choosing "dois" and confirming ends the
    // dialog with 12.
    for (const char* entry : {"zero", "um", "dois", "tr\xEAs"}) {
        SendDlgItemMessage(hDlg, kListId, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    // This lasts only together with an initResult of FALSE; after TRUE the dialog moves the focus
    // to the first tab stop.
    if (gProc.focusOnInit)
        SetFocus(GetDlgItem(hDlg, gProc.focusOnInit));
    return gProc.initResult;
}

// OK ends with 10 + the chosen entry (0 when none), Cancel with 0; a double
// click on the list chooses as OK does.
BOOL TestCommand(HWND hDlg, WPARAM id, LPARAM lParam)
{
    gProc.commands.push_back(id);
    if (id == IDOK) {
        // LB_ERR is -1, so without the check below an empty choice would end the dialog with 9
        // instead of 0.
        LRESULT sel = SendDlgItemMessage(hDlg, kListId, LB_GETCURSEL, 0, 0);
        EndDialog(hDlg, sel == LB_ERR ? 0 : 10 + sel);
    } else if (id == IDCANCEL) {
        EndDialog(hDlg, 0);
    } else if (id == kListId && HIWORD(lParam) == LBN_DBLCLK) {
        // Sent to the dialog itself, so this procedure is entered again before the call returns,
        // and commands holds the list's id followed by IDOK.
        SendMessage(hDlg, WM_COMMAND, IDOK, 0);
    }
    return FALSE;
}

BOOL TestProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return InitTest(hDlg, wParam);
    case WM_COMMAND:
        return TestCommand(hDlg, wParam, lParam);
    default:
        return FALSE;
    }
}

// The owner: a top-level window with one child button that counts its clicks.
int gOwnerCommands = 0;
LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A pressed button sends WM_COMMAND to its parent, so a count of 0 shows that no click got
    // through to it.
    if (message == WM_COMMAND)
        ++gOwnerCommands;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class DialogBoxTest : public testing::Test {
protected:
    // The globals outlive a single test and are reset here. The window class also stays for the
    // whole process, and registering the same name twice would fail, hence the static flag.
    void SetUp() override
    {
        platform::InstallResources(kResources, std::size(kResources));
        gProc = ProcLog{};
        gOwnerCommands = 0;
        static bool registered = false;
        if (!registered) {
            WNDCLASS wc{};
            wc.lpfnWndProc = OwnerProc;
            wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
            wc.lpszClassName = "DLGTESTOWNER";
            registered = RegisterClass(&wc);
        }
        owner = CreateWindow("DLGTESTOWNER", "Owner", WS_OVERLAPPED | WS_CAPTION, 20, 30, 400, 300, 0, 0, 0,
                             nullptr);
        ShowWindow(owner, SW_SHOW);
        // The button covers 10 to 70 across and 10 to 30 down in the owner's client area; a test
        // that clicks it relies on these numbers.
        ownerButton = CreateWindow("BUTTON", "Press", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20,
                                   owner, static_cast<HMENU>(77), 0, nullptr);
        // The focus starts on a child, so that tests can tell whether the owner itself has it
        // after the dialog.
        SetFocus(ownerButton);
    }
    void TearDown() override
    {
        // A step left in the queue means the dialog ended sooner than the test planned, which the
        // return value alone may not show.
        EXPECT_TRUE(host.ScriptDone()) << "steps left over";
        DestroyWindow(owner);
    }
    int Run() { return DialogBox(0, "TEST_LIST", owner, TestProc); }
    // Looks in the dialog that is active at the moment of the call, so it is of use only inside a
    // step, while the dialog runs.
    static HWND Item(int id) { return GetDlgItem(platform::ActiveModalDialog(), id); }

    // As a member it is built before SetUp and destroyed after TearDown, so it outlasts the owner
    // window.
    platform::HeadlessHost host;
    HWND owner = 0;
    HWND ownerButton = 0;
};

// One way to answer the dialog, run as a single step, and the value DialogBox has to return for
// it.
struct AnswerCase {
    const char* name;
    std::function<void()> answer;
    int result;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class DialogAnswerTest : public DialogBoxTest, public testing::WithParamInterface<AnswerCase> {};

TEST_P(DialogAnswerTest, ReturnsWhatTheProcedureEndsWith)
{
    host.Then(GetParam().answer);
    EXPECT_EQ(Run(), GetParam().result);
    EXPECT_EQ(gProc.initDialogs, 1);
}

// The results follow from TestCommand: 10 plus the index for a confirmed choice, 0 for a cancelled
// dialog or one without a choice.
INSTANTIATE_TEST_SUITE_P(
    Answers, DialogAnswerTest,
    testing::Values(AnswerCase{"EnterWithoutChoice", [] { platform::TypeDialogKey(VK_RETURN); }, 0},
                    AnswerCase{"EnterAfterPick",
                               [] {
                                   // The click moves the focus to the list, the last tab stop, so
                                   // two steps back lead over Cancel to OK. Enter then confirms
                                   // index 2, which gives 12.
                                   platform::ClickDialogListEntry(kListId, 2);
                                   platform::TypeDialogKey(VK_TAB, true);  // back onto Cancel
                                   platform::TypeDialogKey(VK_TAB, true);  // and OK
                                   platform::TypeDialogKey(VK_RETURN);
                               },
                               12},
                    AnswerCase{"OkButtonAfterPick",
                               [] {
                                   platform::ClickDialogListEntry(kListId, 3);
                                   platform::ClickDialogButton(IDOK);
                               },
                               13},
                    AnswerCase{"DoubleClick", [] { platform::ClickDialogListEntry(kListId, 1, true); }, 11},
                    AnswerCase{"Escape",
                               [] {
                                   // An entry is picked first because OK without a choice also
                                   // returns 0. With index 1 chosen, a wrong confirmation would
                                   // show up as 11.
                                   platform::ClickDialogListEntry(kListId, 1);
                                   platform::TypeDialogKey(VK_ESCAPE);
                               },
                               0},
                    AnswerCase{"CancelButton",
                               [] {
                                   platform::ClickDialogListEntry(kListId, 1);
                                   platform::ClickDialogButton(IDCANCEL);
                               },
                               0},
                    AnswerCase{"EnterOnFocusedCancel",
                               [] {
                                   platform::ClickDialogListEntry(kListId, 1);
                                   // Enter presses the focused push button rather than the
                                   // template's default one; had it pressed OK, the result would
                                   // be 11.
                                   platform::TypeDialogKey(VK_TAB, true);  // Cancel has the focus
                                   platform::TypeDialogKey(VK_RETURN);
                               },
                               0},
                    AnswerCase{"CloseBox",
                               [] {
                                   platform::ClickDialogListEntry(kListId, 1);
                                   platform::CloseInput(platform::ActiveModalDialog());
                               },
                               0}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(DialogBoxTest, EscapeAndCloseBoxSendCancel)
{
    platform::AnswerWithKey(host, VK_ESCAPE);
    EXPECT_EQ(Run(), 0);
    host.Then([] { platform::CloseInput(platform::ActiveModalDialog()); });
    EXPECT_EQ(Run(), 0);
    // The value 0 could also come from OK without a choice, so the recorded ids are compared too.
    // They hold both runs, since gProc is reset only between tests.
    EXPECT_EQ(gProc.commands, (std::vector<int>{IDCANCEL, IDCANCEL}));
}

TEST_F(DialogBoxTest, QueuedAnswersPickAndConfirm)
{
    // Both answers are queued before the dialog exists and are used up in order: the first picks
    // entry 3, the second presses OK, giving 13.
    platform::AnswerWithListEntry(host, kListId, 3);
    platform::AnswerWithButton(host, IDOK);
    EXPECT_EQ(Run(), 13);
    platform::AnswerWithListEntry(host, kListId, 2, true);
    EXPECT_EQ(Run(), 12);
}

TEST_F(DialogBoxTest, InitDialogTrueFocusesTheFirstTabStop)
{
    HWND focus = 0, ok = 0;
    host.Then([&] {
        // Handles are taken inside the step, as the dialog and its controls no longer exist once
        // Run has returned.
        focus = GetFocus();
        ok = Item(IDOK);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    EXPECT_EQ(focus, ok);
    EXPECT_EQ(gProc.initFocusParam, ok);
}

TEST_F(DialogBoxTest, InitDialogFalseKeepsTheProcedureFocus)
{
    // Returning FALSE without setting a focus would not prove anything, so the procedure picks the
    // list, which is not the first tab stop.
    gProc.initResult = FALSE;
    gProc.focusOnInit = kListId;
    HWND focus = 0, list = 0;
    host.Then([&] {
        focus = GetFocus();
        list = Item(kListId);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    EXPECT_EQ(focus, list);
}

TEST_F(DialogBoxTest, TabAndShiftTabCycleThroughTabStops)
{
    // Each step first notes where the key of the step before it has led and then types the next
    // one. The third Tab wraps from the list to OK, and the first Shift+Tab wraps back.
    std::vector<int> seen;
    auto note = [&] { seen.push_back(GetDlgCtrlID(GetFocus())); };
    host.Then([&] { platform::TypeDialogKey(VK_TAB); });
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_TAB);
    });
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_TAB);
    });
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_TAB, true);
    });
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_TAB, true);
    });
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    EXPECT_EQ(seen, (std::vector<int>{IDCANCEL, kListId, IDOK, kListId, IDCANCEL}));
}

TEST_F(DialogBoxTest, TabSkipsDisabledControls)
{
    std::vector<int> seen;
    host.Then([&] {
        // Disabled only after the dialog is up, with the focus still on OK. Tab then goes straight
        // to the list, and the next one wraps to OK.
        EnableWindow(Item(IDCANCEL), FALSE);
        platform::TypeDialogKey(VK_TAB);
    });
    host.Then([&] {
        seen.push_back(GetDlgCtrlID(GetFocus()));
        platform::TypeDialogKey(VK_TAB);
    });
    host.Then([&] {
        seen.push_back(GetDlgCtrlID(GetFocus()));
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    EXPECT_EQ(seen, (std::vector<int>{kListId, IDOK}));
}

TEST_F(DialogBoxTest, OwnerIsDisabledAndTakesNoInputWhileTheDialogRuns)
{
    BOOL ownerEnabled = TRUE;
    host.Then([&] {
        ownerEnabled = IsWindowEnabled(owner);
        // The point 40, 20 is the middle of the button: 10 + 60 / 2 across and 10 + 20 / 2 down.
        platform::MouseInput(owner, WM_LBUTTONDOWN, 40, 20);  // on the owner's button
        platform::MouseInput(owner, WM_LBUTTONUP, 40, 20);
    });
    // Escape comes in a step of its own, so the dialog is still running when the clicks are dealt
    // with.
    host.Then([&] { platform::TypeDialogKey(VK_ESCAPE); });
    Run();
    EXPECT_FALSE(ownerEnabled);
    EXPECT_EQ(gOwnerCommands, 0);
    // The owner must be enabled again when DialogBox returns, or the user would be left with a
    // window that takes no input.
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    EXPECT_EQ(GetFocus(), owner) << "the owner, active again, takes the focus itself";
}

TEST_F(DialogBoxTest, ActivatingTheDisabledOwnerActivatesTheDialogInstead)
{
    HWND dialog = 0, active = 0;
    int focus = 0;
    host.Then([&] {
        dialog = platform::ActiveModalDialog();
        // The user clicks the owner: the dialog loses the activation, the
        // disabled owner is brought forward.
        platform::DeactivateInput(dialog);
        platform::ActivateInput(owner);
        // Read before Escape is typed: once the dialog has ended, the owner is rightly the active
        // window.
        active = GetActiveWindow();
        focus = GetDlgCtrlID(GetFocus());
        platform::TypeDialogKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), 0);
    ASSERT_FALSE(gProc.commands.empty());
    EXPECT_EQ(gProc.commands.back(), IDCANCEL) << "the keys reach the dialog again";
    EXPECT_EQ(active, dialog);
    EXPECT_EQ(focus, IDOK);
}

TEST_F(DialogBoxTest, PlacedInDialogUnitsFromTheOwnerClientArea)
{
    RECT dialog{}, ownerRect{}, ok{}, list{};
    host.Then([&] {
        HWND hDlg = platform::ActiveModalDialog();
        GetWindowRect(hDlg, &dialog);
        // The offsets below are measured from the corner of the owner's window rectangle, so they
        // hold only where its client area begins at that corner.
        GetWindowRect(owner, &ownerRect);
        GetWindowRect(Item(IDOK), &ok);
        GetWindowRect(Item(kListId), &list);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    // Horizontal units are a quarter of the font's average width, vertical an
    // eighth of its height; so 4 and 8 units are whole characters.
    const int baseX = (ok.right - ok.left) * 4 / 50;
    // The base is derived from the 50 unit wide OK button: an average width of 5 gives 62.5
    // pixels, rounded to 63, and 63 * 4 / 50 yields 5 again. A base of 0 would make the horizontal
    // checks meaningless.
    ASSERT_GT(baseX, 0);
    EXPECT_NEAR(dialog.left - ownerRect.left, 32 * baseX / 4, 1);
    EXPECT_NEAR(dialog.right - dialog.left, 207 * baseX / 4, 1);
    EXPECT_NEAR(ok.left - dialog.left, 148 * baseX / 4, 1);
    EXPECT_NEAR(list.right - list.left, 130 * baseX / 4, 1);
    // Kept as a fraction because the height in pixels is already rounded. A font height of 13
    // makes 114 units 185 pixels, which leads back to 12.98; cut to 12, the top offset of 53 units
    // would be about 6 pixels off.
    const double baseY = (dialog.bottom - dialog.top) * 8.0 / 114;
    EXPECT_NEAR(dialog.top - ownerRect.top, 53 * baseY / 8, 1);
    EXPECT_NEAR(ok.top - dialog.top, 6 * baseY / 8, 1);
    EXPECT_NEAR(ok.bottom - ok.top, 14 * baseY / 8, 1);
}

TEST_F(DialogBoxTest, LooksLikeADialog)
{
    // The pick has its own step, so the modal loop runs once more before the pixels are read.
    host.Then([] { platform::ClickDialogListEntry(kListId, 1); });
    host.Then([&] {
        HWND hDlg = platform::ActiveModalDialog();
        // Paints what is still pending, as the pixels read below would otherwise show an older
        // state.
        UpdateWindow(hDlg);
        host.SavePng(hDlg, std::string(QUILVAR_BINARY_DIR) + "/tests/dialogs_list_dialog.png");
        HWND ok = Item(IDOK), list = Item(kListId);
        RECT okRect, entry;
        GetClientRect(ok, &okRect);
        SendMessage(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
        EXPECT_EQ(host.Pixel(hDlg, 2, 2), RGB(255, 255, 255));  // the dialog's white face
        EXPECT_EQ(host.Pixel(list, -1, 5), RGB(0, 0, 0));       // the list's border
        EXPECT_EQ(host.Pixel(ok, okRect.right / 2, 0), RGB(0, 0, 0));
        EXPECT_EQ(host.Pixel(ok, okRect.right / 2, 1), RGB(0, 0, 0));  // default: a thicker outline
        // Taken near the right end of the entry, clear of its short text, where only the highlight
        // colour is expected.
        EXPECT_EQ(host.Pixel(list, entry.right - 2, (entry.top + entry.bottom) / 2),
                  GetSysColor(COLOR_HIGHLIGHT));  // the picked entry
        EXPECT_EQ(GetFocus(), list);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
}

// Whether a push button shows the default button's thicker outline.
bool DrawnAsDefault(platform::HeadlessHost& host, HWND button)
{
    RECT r;
    GetClientRect(button, &r);
    // Row 1 is read because a thin outline already covers row 0; only the thicker one reaches the
    // second row.
    return host.Pixel(button, r.right / 2, 1) == RGB(0, 0, 0);
}

TEST_F(DialogBoxTest, FocusedPushButtonIsDrawnAsDefault)
{
    // One pair for each stop of the focus. While Cancel has the focus it takes the thick outline
    // from OK; on the list, which is no push button, the outline returns to OK.
    std::vector<std::pair<bool, bool>> looks;  // OK, Cancel
    auto note = [&] {
        UpdateWindow(platform::ActiveModalDialog());
        looks.emplace_back(DrawnAsDefault(host, Item(IDOK)), DrawnAsDefault(host, Item(IDCANCEL)));
    };
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_TAB);
    });  // onto Cancel
    host.Then([&] {
        note();
        platform::ClickDialogListEntry(kListId, 0);
    });  // onto the list
    host.Then([&] {
        note();
        platform::TypeDialogKey(VK_ESCAPE);
    });
    Run();
    EXPECT_EQ(looks, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}, {true, false}}));
}

TEST_F(DialogBoxTest, WithoutItsOwnFontUnitsComeFromTheSystemFont)
{
    RECT ok{};
    host.Then([&] {
        GetWindowRect(Item(IDOK), &ok);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBox(0, "TEST_PLAIN", owner, TestProc), 0);
    // The expected size is computed from the metrics of the system font, so the test does not
    // depend on the pixel size of a certain font.
    LOGFONT system{};
    ASSERT_NE(GetObject(GetStockObject(SYSTEM_FONT), sizeof system, &system), 0);
    const platform::FontMetrics& metrics = platform::MapFont(system).Metrics();
    // Adding half the divisor rounds to the nearest pixel: an average width of 7 gives 352 / 4 =
    // 88 for the exact 87.5.
    EXPECT_EQ(ok.right - ok.left, (50 * metrics.aveCharWidth + 2) / 4);
    EXPECT_EQ(ok.bottom - ok.top, (14 * metrics.height + 4) / 8);
}

TEST_F(DialogBoxTest, AChildOwnerPlacesFromItsClientAreaAndDisablesItsWindow)
{
    RECT fromOwner{}, fromChild{};
    BOOL ownerEnabled = TRUE;
    host.Then([&] {
        GetWindowRect(platform::ActiveModalDialog(), &fromOwner);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    // The first run, with the top-level window as owner, supplies the position that the second one
    // is compared with.
    Run();
    host.Then([&] {
        GetWindowRect(platform::ActiveModalDialog(), &fromChild);
        ownerEnabled = IsWindowEnabled(owner);
        platform::TypeDialogKey(VK_ESCAPE);
    });
    DialogBox(0, "TEST_LIST", ownerButton, TestProc);
    RECT button;
    GetWindowRect(ownerButton, &button);
    RECT ownerRect;
    GetWindowRect(owner, &ownerRect);
    // Both runs use the same template, so its own offset cancels out and only the distance between
    // the two owners remains.
    EXPECT_EQ(fromChild.left - fromOwner.left, button.left - ownerRect.left);
    EXPECT_EQ(fromChild.top - fromOwner.top, button.top - ownerRect.top);
    // A child passed as owner is not enough to block: the top-level window around it has to be
    // disabled.
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, CannotBeMade)
{
    // In turn an unknown name, no name, a control of an unknown class and no procedure. No steps
    // are queued, since none of these dialogs gets as far as waiting for input.
    EXPECT_EQ(DialogBox(0, "NO_SUCH_TEMPLATE", owner, TestProc), -1);
    EXPECT_EQ(DialogBox(0, nullptr, owner, TestProc), -1);
    EXPECT_EQ(DialogBox(0, "TEST_BAD", owner, TestProc), -1);
    EXPECT_EQ(DialogBox(0, "TEST_LIST", owner, nullptr), -1);
    // The dialog with the bad control has a valid procedure, so this also shows that it fails
    // before WM_INITDIALOG is sent.
    EXPECT_EQ(gProc.initDialogs, 0);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(platform::ActiveModalDialog(), 0);
}

// Ends the dialog while it is still being set up, before its modal loop has waited for anything.
BOOL EndAtOnce(HWND hDlg, UINT message, WPARAM, LPARAM)
{
    if (message == WM_INITDIALOG)
        EndDialog(hDlg, 42);
    return FALSE;
}

TEST_F(DialogBoxTest, EndDialogDuringInitReturnsWithoutWaiting)
{
    // With no step queued there is nothing that could end a waiting dialog, so the loop must
    // notice the earlier EndDialog first.
    EXPECT_EQ(DialogBox(0, "TEST_LIST", owner, EndAtOnce), 42);
    EXPECT_TRUE(IsWindowEnabled(owner));
}

TEST_F(DialogBoxTest, EndDialogFromOutsideWakesTheWaitingLoop)
{
    // No key or click follows, so EndDialog itself has to get the loop to look at its state again.
    host.Then([] { EndDialog(platform::ActiveModalDialog(), 5); });
    EXPECT_EQ(Run(), 5);
    EXPECT_EQ(platform::ActiveModalDialog(), 0);
}

// Passes the answer of the message box on as the result of the dialog. The box runs its own modal
// loop inside the handling of WM_COMMAND, so EndDialog is reached only after it closes.
BOOL AskOnOk(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && wParam == IDOK) {
        EndDialog(hDlg, MessageBox(hDlg, "Tem a certeza?", "Quilvar", MB_YESNO | MB_ICONQUESTION));
    }
    // TRUE for WM_INITDIALOG puts the focus on OK, which is why Enter alone brings up the
    // question.
    return message == WM_INITDIALOG;
}

TEST_F(DialogBoxTest, AMessageBoxOverTheDialogDisablesItUntilAnswered)
{
    // With 0 the box is left to the queued steps, which look at it while it is open and then
    // answer it.
    host.SetDefaultMessageBoxAnswer(0);
    HWND dialog = 0, boxOwner = 0;
    BOOL dialogEnabled = TRUE;
    host.Then([&] {
        dialog = platform::ActiveModalDialog();
        platform::TypeDialogKey(VK_RETURN);
    });
    host.Then([&] {
        // The box is now the active modal dialog, and the parent of such a popup is its owner,
        // here the dialog below it.
        boxOwner = GetParent(platform::ActiveModalDialog());
        dialogEnabled = IsWindowEnabled(dialog);
        platform::TypeDialogKey('N');
    });
    EXPECT_EQ(DialogBox(0, "TEST_LIST", owner, AskOnOk), IDNO);
    EXPECT_EQ(boxOwner, dialog);
    EXPECT_FALSE(dialogEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner);
}

// Drops the answer of the box and keeps the dialog open, so that the focus can be looked at
// afterwards; only Cancel ends it.
BOOL AskOnOkAndStay(HWND hDlg, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_COMMAND && wParam == IDOK)
        MessageBox(hDlg, "Tem a certeza?", "Quilvar", MB_YESNO);
    if (message == WM_COMMAND && wParam == IDCANCEL)
        EndDialog(hDlg, IDCANCEL);
    return message == WM_INITDIALOG;
}

TEST_F(DialogBoxTest, AfterAMessageBoxTheDialogGivesTheFocusBackToItsControl)
{
    host.SetDefaultMessageBoxAnswer(0);
    int focusAfterBox = 0;
    host.Then([] { platform::TypeDialogKey(VK_RETURN); });
    host.Then([] { platform::TypeDialogKey('N'); });
    // This step runs once the box is closed and the dialog's own loop is waiting again.
    host.Then([&] {
        focusAfterBox = GetDlgCtrlID(GetFocus());
        platform::TypeDialogKey(VK_ESCAPE);
    });
    EXPECT_EQ(DialogBox(0, "TEST_LIST", owner, AskOnOkAndStay), IDCANCEL);
    EXPECT_EQ(focusAfterBox, IDOK);
}

TEST_F(DialogBoxTest, EndsWithTheQuitRequestAndPassesItOn)
{
    // The quit request arrives in the dialog's loop. If that loop merely swallowed it, the loop of
    // the program would never learn that it should end.
    host.Then([] { PostQuitMessage(3); });
    EXPECT_EQ(Run(), 0);
    MSG msg;
    // GetMessage returns FALSE only for WM_QUIT, and the exit code 3 has to survive being passed
    // on.
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.wParam, 3);
}

}  // namespace
