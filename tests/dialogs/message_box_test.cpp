// Message boxes shown as the platform's own windows: answers by key and by
// mouse, the log of boxes shown, ownership and the look of a box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialogs/box_window.h"
#include "platform/dialogs/modal_dialog.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/headless/modal_answers.h"
#include "platform/user/input.h"
#include "platform/win16.h"

namespace {

// The accented letters are single bytes written as hex escapes. Such an escape swallows any hex
// digit that follows, so a letter from a to f straight after one needs the literal split in two.
constexpr char kQuit[] = "Deseja sair da aplica\xE7\xE3o?";
constexpr char kMissing[] = "O ficheiro SERV.TXT n\xE3o existe ou est\xE1 corrompido!";

class MessageBoxTest : public testing::Test {
protected:
    // Every box is shown as a window, to be answered by the script.
    void SetUp() override { host.SetDefaultMessageBoxAnswer(0); }
    // Catches a box that never opened or closed too early, even when the returned id happens to
    // match: its queued steps would still be waiting.
    void TearDown() override { EXPECT_TRUE(host.ScriptDone()) << "steps left over"; }
    // Works only inside a step, while a box is open. An id the box lacks gives 0, which Capture
    // uses to tell the styles apart.
    static HWND Button(int id) { return GetDlgItem(platform::ActiveModalDialog(), id); }

    // Built anew for each test, so the step queue and the log of boxes start empty.
    platform::HeadlessHost host;
};

// One row of the table below: the answer runs while the box of that style is open, and the result
// is the id MessageBox must then return.
struct BoxAnswer {
    // Becomes the end of the test's name, so it must be unique and hold only letters and digits.
    const char* name;
    UINT style;
    std::function<void()> answer;
    int result;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const BoxAnswer& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone; TestWithParam would bring in a second testing::Test
// base beside the one from MessageBoxTest.
class BoxAnswerTest : public MessageBoxTest, public testing::WithParamInterface<BoxAnswer> {};

TEST_P(BoxAnswerTest, ReturnsTheButtonPressed)
{
    // Queued first because MessageBox does not return until the box is answered.
    host.Then(GetParam().answer);
    EXPECT_EQ(MessageBox(0, kQuit, "Quilvar", GetParam().style), GetParam().result);
}

using platform::ClickDialogButton;
using platform::TypeDialogKey;
constexpr UINT kStop = MB_OK | MB_ICONSTOP;
constexpr UINT kAsk = MB_YESNO | MB_ICONQUESTION;

INSTANTIATE_TEST_SUITE_P(
    Answers, BoxAnswerTest,
    testing::Values(BoxAnswer{"OkByEnter", kStop, [] { TypeDialogKey(VK_RETURN); }, IDOK},
                    BoxAnswer{"OkByEscape", kStop, [] { TypeDialogKey(VK_ESCAPE); }, IDOK},
                    BoxAnswer{"OkByCloseBox", kStop,
                              [] { platform::CloseInput(platform::ActiveModalDialog()); }, IDOK},
                    BoxAnswer{"OkByClick", kStop, [] { ClickDialogButton(IDOK); }, IDOK},
                    BoxAnswer{"YesByEnter", kAsk, [] { TypeDialogKey(VK_RETURN); }, IDYES},
                    BoxAnswer{"YesByS", kAsk, [] { TypeDialogKey('S'); }, IDYES},
                    BoxAnswer{"NoByN", kAsk, [] { TypeDialogKey('N'); }, IDNO},
                    BoxAnswer{"NoByShiftN", kAsk, [] { TypeDialogKey('N', true); }, IDNO},
                    BoxAnswer{"NoByClick", kAsk, [] { ClickDialogButton(IDNO); }, IDNO},
                    BoxAnswer{"YesByClick", kAsk, [] { ClickDialogButton(IDYES); }, IDYES},
                    BoxAnswer{"NoByTabThenEnter", kAsk,
                              [] {
                                  // Tab moves the focus from Sim to the second button, and Enter
                                  // then presses the focused one, so the result is IDNO where
                                  // Enter alone gives IDYES.
                                  TypeDialogKey(VK_TAB);
                                  TypeDialogKey(VK_RETURN);
                              },
                              IDNO},
                    BoxAnswer{"EscapeAndCloseIgnoredWithoutOk", kAsk,
                              [] {
                                  // With neither OK nor Cancel there is no button for Escape or
                                  // the close box to stand for, so the box must stay open through
                                  // both.
                                  TypeDialogKey(VK_ESCAPE);
                                  platform::CloseInput(platform::ActiveModalDialog());
                                  // O is the key of neither button, so this too must leave the box
                                  // open; the N after it gives the answer.
                                  TypeDialogKey('O');
                                  TypeDialogKey('N');
                              },
                              IDNO},
                    BoxAnswer{"CancelByEscape", MB_OKCANCEL, [] { TypeDialogKey(VK_ESCAPE); }, IDCANCEL},
                    BoxAnswer{"CancelByCloseBox", MB_YESNOCANCEL,
                              [] { platform::CloseInput(platform::ActiveModalDialog()); }, IDCANCEL},
                    BoxAnswer{"IgnoreByI", MB_ABORTRETRYIGNORE, [] { TypeDialogKey('I'); }, IDIGNORE},
                    BoxAnswer{"AbortByEnter", MB_ABORTRETRYIGNORE, [] { TypeDialogKey(VK_RETURN); }, IDABORT},
                    BoxAnswer{"RetryByClick", MB_RETRYCANCEL, [] { ClickDialogButton(IDRETRY); }, IDRETRY}),
    [](const testing::TestParamInfo<BoxAnswer>& info) { return std::string(info.param.name); });

TEST_F(MessageBoxTest, EveryBoxIsLoggedWithItsButtons)
{
    // Each box uses up one step, in order: Enter answers the first, N the second.
    host.Then([] { TypeDialogKey(VK_RETURN); });
    host.Then([] { TypeDialogKey('N'); });
    EXPECT_EQ(MessageBox(0, kMissing, "Erro de Leitura", kStop), IDOK);
    EXPECT_EQ(MessageBox(0, kQuit, "Quilvar", kAsk), IDNO);
    const auto& boxes = host.MessageBoxes();
    // Ends the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Erro de Leitura");
    EXPECT_EQ(boxes[0].text, kMissing);
    // The logged style must keep the icon flag as well as the button set.
    EXPECT_EQ(boxes[0].style, kStop);
    EXPECT_EQ(boxes[1].caption, "Quilvar");
    EXPECT_EQ(boxes[1].owner, 0);
}

// Needs no host, as BoxButtons works out the row of buttons from the style alone.
TEST(BoxButtonsTest, LabelsIdsAndKeysByStyle)
{
    struct Case {
        UINT style;
        std::string labels;  // "label/key" left to right, key '-' for none
        std::vector<int> ids;
    } cases[] = {
        {kStop, "OK/-", {IDOK}},
        {kAsk, "Sim/S N\xE3o/N", {IDYES, IDNO}},
        {MB_OKCANCEL, "OK/- Cancelar/C", {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, "Anular/A Repetir/R Ignorar/I", {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL | MB_ICONQUESTION, "Sim/S N\xE3o/N Cancelar/C", {IDYES, IDNO, IDCANCEL}},
        {MB_RETRYCANCEL, "Repetir/R Cancelar/C", {IDRETRY, IDCANCEL}},
    };
    for (const Case& c : cases) {
        std::string labels;
        std::vector<int> ids;
        for (const platform::BoxButton& b : platform::BoxButtons(c.style)) {
            // Builds one string to compare per style: for kAsk the first pass gives "Sim/S" and
            // the second adds a space and the next pair. A zero key is written as a dash.
            labels += (labels.empty() ? "" : " ") + std::string(b.label) + "/" + (b.key ? b.key : '-');
            ids.push_back(b.id);
        }
        EXPECT_EQ(labels, c.labels) << c.style;
        EXPECT_EQ(ids, c.ids) << c.style;
    }
}

TEST_F(MessageBoxTest, FirstButtonHasTheFocusAndTheCaptionIsTheTitle)
{
    int focused = 0;
    char title[64] = "";
    // The step runs inside MessageBox, while the locals it captures by reference are still alive.
    // Focus and title must be read before the N, which closes the box.
    host.Then([&] {
        focused = GetDlgCtrlID(GetFocus());
        GetWindowText(platform::ActiveModalDialog(), title, sizeof title);
        TypeDialogKey('N');
    });
    MessageBox(0, kQuit, "Quilvar", kAsk);
    EXPECT_EQ(focused, IDYES);
    EXPECT_STREQ(title, "Quilvar");
}

TEST_F(MessageBoxTest, NullTextAndCaptionShowAnEmptyBox)
{
    host.Then([] { TypeDialogKey(VK_RETURN); });
    EXPECT_EQ(MessageBox(0, nullptr, nullptr, MB_OK), IDOK);
    EXPECT_EQ(host.MessageBoxes().back().text, "");
}

TEST(MessageBoxHostTest, AHostAnswerIsReturnedWithoutAWindow)
{
    platform::HeadlessHost host;  // no steps: a window would wait for input and fail
    // Unlike the fixture, this test queues an answer on the host itself, so MessageBox returns it
    // at once. The box must still be logged.
    host.AnswerNextMessageBox(IDNO);
    EXPECT_EQ(MessageBox(0, kQuit, "Quilvar", kAsk), IDNO);
    EXPECT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::ActiveModalDialog(), 0);
}

// A dialog-like owner whose procedure asks a question when its button is pressed.
int gAnswer = 0;
LRESULT AskingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // 5 is the id the Ask button is given at creation. The box runs nested in this call, so the
    // sender gets control back only after the answer.
    if (message == WM_COMMAND && wParam == 5)
        gAnswer = MessageBox(hwnd, kQuit, "Quilvar", kAsk);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(MessageBoxTest, OwnedBoxDisablesItsOwnerUntilAnswered)
{
    WNDCLASS wc{};
    wc.lpfnWndProc = AskingProc;
    wc.hbrBackground = GetStockObject(LTGRAY_BRUSH);
    wc.lpszClassName = "BOXTESTOWNER";
    RegisterClass(&wc);
    HWND owner =
        CreateWindow("BOXTESTOWNER", "Owner", WS_OVERLAPPED | WS_CAPTION, 0, 0, 300, 200, 0, 0, 0, nullptr);
    ShowWindow(owner, SW_SHOW);
    HWND ask = CreateWindow("BUTTON", "Ask", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 60, 20, owner,
                            static_cast<HMENU>(5), 0, nullptr);
    SetFocus(ask);
    gAnswer = 0;
    // Starts as TRUE so that the check below fails if the step never runs.
    BOOL enabledDuring = TRUE;
    // This step leaves the box open, so the next one can answer it. The button spans 10 to 70
    // across and 10 to 30 down, so 20, 15 aims at it; an enabled owner would ask again and the log
    // would hold two boxes.
    host.Then([&] {
        enabledDuring = IsWindowEnabled(owner);
        platform::MouseInput(owner, WM_LBUTTONDOWN, 20, 15);  // a second question must not start
        platform::MouseInput(owner, WM_LBUTTONUP, 20, 15);
    });
    host.Then([] { TypeDialogKey('N'); });
    // Sent, not posted: it returns once the box has been answered, so the checks below see the
    // state after closing.
    SendMessage(owner, WM_COMMAND, 5, 0);
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(gAnswer, IDNO);
    EXPECT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].owner, owner);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetFocus(), owner) << "the owner, active again, takes the focus itself";
    DestroyWindow(owner);
}

// The box's own pixels, as USER keeps them for its window.
class BoxLookTest : public MessageBoxTest {
protected:
    // Queues a step that records the open box, then shows it. The results stay in the members for
    // the test to check after the box has gone.
    void Capture(UINT style, const char* text, const char* png)
    {
        host.Then([&] {
            HWND box = platform::ActiveModalDialog();
            // Carries out any pending paint now, so the pixels read next are complete.
            UpdateWindow(box);
            const platform::Surface* framebuffer = host.Framebuffer(box);
            ASSERT_TRUE(framebuffer);
            // A copy, because the checks run after MessageBox has returned and the box is closed.
            pixels = *framebuffer;
            host.SavePng(box, std::string(QUILVAR_BINARY_DIR) + "/tests/" + png);
            // Picks the leftmost button: OK where the style has one, otherwise Sim. A style with
            // neither would leave no window to measure.
            GetWindowRect(Button(IDOK) ? Button(IDOK) : Button(IDYES), &firstButton);
            GetWindowRect(box, &client);
            // Must come last, since it closes the box that the lines above read.
            TypeDialogKey(VK_RETURN);
        });
        MessageBox(0, text, "Erro de Leitura", style);
        // Turns screen coordinates into coordinates within the box: a button at 140 in a box whose
        // left edge is at 100 ends up at 40.
        OffsetRect(&firstButton, -client.left, -client.top);
    }
    // The right and bottom edges are left out, so the icon area from 16 to 48 covers 32 by 32, or
    // 1024 pixels. The area must lie within the captured surface.
    int Count(COLORREF colour, RECT area) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                n += pixels.At(x, y) == colour;
        return n;
    }

    platform::Surface pixels;
    // Despite its name, client holds the whole box's rectangle in screen coordinates.
    RECT firstButton{}, client{};
};

TEST_F(BoxLookTest, StopBoxShowsIconTextAndButtonOnWhite)
{
    Capture(kStop, kMissing, "dialogs_stop_box.png");
    const RECT icon{16, 16, 48, 48};
    EXPECT_GT(Count(RGB(255, 0, 0), icon), 300);  // the red disc
    EXPECT_EQ(pixels.At(2, 2), RGB(255, 255, 255));
    // Text to the right of the icon, black on white, above the buttons.
    const RECT text{64, 16, pixels.width - 8, firstButton.top - 4};
    EXPECT_GT(Count(RGB(0, 0, 0), text), 50);
    // One centred button below the text.
    EXPECT_NEAR((firstButton.left + firstButton.right) / 2, pixels.width / 2, 1);
    // 48 is the bottom edge of the icon area, so the button must start below the icon too.
    EXPECT_GT(firstButton.top, 48);
}

TEST_F(BoxLookTest, QuestionBoxShowsBalloonAndTwoButtons)
{
    Capture(kAsk, kQuit, "dialogs_question_box.png");
    const RECT icon{16, 16, 48, 48};
    EXPECT_GT(Count(RGB(0, 0, 255), icon), 40);      // the question mark
    EXPECT_GT(Count(RGB(0, 0, 0), icon), 60);        // the balloon's outline
    EXPECT_LT(firstButton.right, pixels.width / 2);  // Sim left of the middle, N\xE3o right of it
}

TEST_F(BoxLookTest, LongTextWrapsWithinTheScreen)
{
    // 40 words of 8 characters make 320 characters without a line break, so any new line comes
    // from wrapping.
    std::string longText;
    for (int i = 0; i < 40; ++i)
        longText += "palavra ";
    Capture(MB_OK, longText.c_str(), "dialogs_long_box.png");
    EXPECT_LE(pixels.width, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_GE(client.left, 0);
    EXPECT_GT(firstButton.top, 3 * 16);  // several lines of text above the button
}

}  // namespace
