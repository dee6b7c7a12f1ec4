// Focus, enabling, activation and the routing of mouse and keyboard input.
#include "platform/user/input.h"
#include "test_window.h"

namespace usertest {
namespace {

class FocusInput : public UserTest {
protected:
    // Runs the scripted input through a message loop that ends when the script does.
    void RunScript()
    {
        // The quit step joins the end of the script, so all input queued before RunScript is
        // delivered first and anything queued afterwards is not seen by this loop. Without it
        // GetMessage would wait on an exhausted script, which makes the headless host abort.
        host.Then([] { PostQuitMessage(0); });
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            // Characters are made here from key presses; the tests that expect WM_CHAR depend on
            // this call.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
};

TEST_F(FocusInput, SetFocusSendsKillThenSetWithTheOtherWindow)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 10, 10);
    HWND b = Child(top, 2, 20, 0, 10, 10);
    SetFocus(a);
    // Creation and the first SetFocus have already logged focus messages; clearing them leaves
    // exactly the pair caused by moving from a to b.
    Log().clear();
    EXPECT_EQ(SetFocus(b), a);
    EXPECT_EQ(GetFocus(), b);
    auto seen = Only({WM_KILLFOCUS, WM_SETFOCUS});
    ASSERT_EQ(seen.size(), 2u);
    // The loser is told first and the winner second, and wParam names the other window in both
    // messages.
    EXPECT_EQ(seen[0].hwnd, a);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(seen[0].wParam, b);
    EXPECT_EQ(seen[1].hwnd, b);
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_SETFOCUS));
    EXPECT_EQ(seen[1].wParam, a);

    Log().clear();
    SetFocus(b);
    EXPECT_TRUE(Only({WM_KILLFOCUS, WM_SETFOCUS}).empty()) << "focusing the focus window again";
    // 0x7777 stands for a handle that names no window: the call returns 0 and the focus stays on
    // b.
    EXPECT_EQ(SetFocus(0x7777), 0);
    EXPECT_EQ(GetFocus(), b);
}

TEST_F(FocusInput, DisablingTheFocusWindowLeavesNobodyWithTheFocus)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 10, 10);
    SetFocus(a);
    Log().clear();
    // EnableWindow returns whether the window was disabled before the call, so the first disabling
    // yields FALSE and a repeated one TRUE.
    EXPECT_FALSE(EnableWindow(a, FALSE)) << "it was enabled";
    EXPECT_EQ(GetFocus(), 0);
    EXPECT_FALSE(IsWindowEnabled(a));
    auto seen = Only({WM_KILLFOCUS, WM_ENABLE});
    // The focus is taken away before WM_ENABLE reports the change, so the window gets its
    // WM_KILLFOCUS first.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].message, static_cast<UINT>(WM_KILLFOCUS));
    EXPECT_EQ(seen[1].message, static_cast<UINT>(WM_ENABLE));
    EXPECT_EQ(seen[1].wParam, FALSE);

    // WM_ENABLE marks a change of state: disabling twice sends nothing, while enabling again sends
    // one message.
    Log().clear();
    EXPECT_TRUE(EnableWindow(a, FALSE)) << "it was disabled";
    EXPECT_TRUE(Only({WM_ENABLE}).empty());
    EXPECT_TRUE(EnableWindow(a, TRUE));
    EXPECT_TRUE(IsWindowEnabled(a));
    ASSERT_EQ(Only({WM_ENABLE}).size(), 1u);
    EXPECT_EQ(GetFocus(), 0) << "enabling gives no focus";
}

TEST_F(FocusInput, DestroyingTheFocusControlHandsTheFocusToItsParent)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 10, 10);
    SetFocus(a);
    DestroyWindow(a);
    // Destruction hands the focus up to the parent, unlike disabling, which leaves GetFocus at 0.
    EXPECT_EQ(GetFocus(), top);
}

TEST_F(FocusInput, AWindowActiveAgainTakesTheFocusItself)
{
    HWND main = TopLevel();
    HWND button = Child(main, 1, 0, 0, 10, 10);
    SetFocus(button);
    // Focusing a child activates the top-level window that contains it, since activation belongs
    // to top-level windows.
    EXPECT_EQ(GetActiveWindow(), main);

    // The popup is owned by main and visible from the start, so creating it is enough to activate
    // it.
    HWND box = CreateWindow("TESTWND", "box", WS_POPUP | WS_VISIBLE, 10, 10, 50, 40, main, 0, 0, nullptr);
    created.push_back(box);
    EXPECT_EQ(GetActiveWindow(), box);
    EXPECT_EQ(GetFocus(), box);
    // The log was not cleared, so it can also hold the activation of main at its creation. The
    // checks therefore count from the end: the last entry but one is main going inactive, the last
    // one is box becoming active.
    auto activations = Only({WM_ACTIVATE});
    ASSERT_GE(activations.size(), 2u);
    EXPECT_EQ(activations[activations.size() - 2].hwnd, main);
    EXPECT_EQ(LOWORD(activations[activations.size() - 2].wParam), WA_INACTIVE);
    EXPECT_EQ(activations.back().hwnd, box);

    DestroyWindow(box);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main) << "the control that had the focus does not get it back";
}

TEST_F(FocusInput, PressingOnAnInactiveWindowActivatesItBeforeTheClickArrives)
{
    HWND first = TopLevel();
    HWND second = TopLevel();
    // The window created last is the active one. The test needs this: with first already active,
    // the press would change no activation.
    ASSERT_EQ(GetActiveWindow(), second);
    HWND activeAtClick = 0;
    // The handler notes the active window at the moment the press arrives, then returns false so
    // that the default handling still runs.
    Handlers()[WM_LBUTTONDOWN] = [&](HWND, WPARAM, LPARAM, LRESULT*) {
        activeAtClick = GetActiveWindow();
        return false;
    };
    Log().clear();
    host.Click(first, 5, 5);
    RunScript();
    EXPECT_EQ(activeAtClick, first);
    EXPECT_EQ(GetFocus(), first);
    auto activations = Only({WM_ACTIVATE});
    ASSERT_EQ(activations.size(), 2u);
    // The window losing activation hears of it before the one gaining it. The gaining window also
    // learns that a click was the cause and, in the low word of lParam, which window was active
    // before.
    EXPECT_EQ(activations[0].hwnd, second);
    EXPECT_EQ(activations[1].hwnd, first);
    EXPECT_EQ(LOWORD(activations[1].wParam), WA_CLICKACTIVE);
    EXPECT_EQ(LOWORD(activations[1].lParam), second);
}

TEST_F(FocusInput, ComingBackFromAnotherProgramTheWindowTakesTheFocusItself)
{
    HWND main = TopLevel();
    HWND control = Child(main, 1, 0, 0, 10, 10);
    SetFocus(control);
    // Starting from control rather than 0 makes the later check fail if the step that reads the
    // focus is not run.
    HWND focusAway = control;
    host.SwitchAway(main);
    // Queued between leaving and returning, this step reads the focus while another program is in
    // front.
    host.Then([&] { focusAway = GetFocus(); });
    host.SwitchBack(main);
    RunScript();
    EXPECT_EQ(focusAway, 0);
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(FocusInput, ClicksGoToTheChildUnderTheCursorInItsCoordinates)
{
    HWND top = TopLevel();
    HWND enabled = Child(top, 1, 10, 10, 30, 20);
    HWND disabled = Child(top, 2, 50, 10, 30, 20, WS_CHILD | WS_VISIBLE | WS_DISABLED);
    HWND bordered = Child(top, 3, 100, 10, 30, 20, WS_CHILD | WS_VISIBLE | WS_BORDER);
    // Clicks are given in the client coordinates of the named window, here top, and not of the
    // child they hit.
    host.Click(top, 15, 12);     // on the enabled child
    host.Click(top, 55, 12);     // on the disabled child: the parent takes it
    host.Click(bordered, 0, 0);  // client origin of a bordered child
    host.Click(top, 5, 5);
    RunScript();
    auto downs = Only({WM_LBUTTONDOWN});
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(downs[0].hwnd, enabled);
    // The point 15, 12 less the child's origin 10, 10 gives 5, 2.
    EXPECT_EQ(LOWORD(downs[0].lParam), 5);
    EXPECT_EQ(HIWORD(downs[0].lParam), 2);
    // The button flag in wParam already includes the button whose press is being reported.
    EXPECT_EQ(downs[0].wParam & MK_LBUTTON, MK_LBUTTON);
    EXPECT_EQ(downs[1].hwnd, top);
    // The parent receives the press in its own coordinates, so x stays 55 instead of becoming 5 as
    // it would in the disabled child.
    EXPECT_EQ(LOWORD(downs[1].lParam), 55);
    EXPECT_EQ(downs[2].hwnd, bordered);
    EXPECT_EQ(LOWORD(downs[2].lParam), 0);
    EXPECT_EQ(downs[3].hwnd, top);
    EXPECT_EQ(Only({WM_LBUTTONUP}).size(), 4u);
    // Releases are checked as well as presses, because each half of a click is routed for itself.
    for (const Received& r : Only({WM_LBUTTONDOWN, WM_LBUTTONUP}))
        EXPECT_NE(r.hwnd, disabled);
}

TEST_F(FocusInput, TheWheelGoesUnderTheCursorAndOnUpToAParentThatScrolls)
{
    HWND top = TopLevel();
    HWND child = Child(top, 1, 10, 10, 30, 20);
    // Pumping first and clearing afterwards removes the messages of creation and the first
    // painting.
    Pump();
    Log().clear();
    platform::WheelInput(top, 15, 12, -WHEEL_DELTA);
    platform::WheelInput(top, 500, 12, WHEEL_DELTA);  // outside the window
    Pump();
    auto wheels = Only({WM_MOUSEWHEEL});
    // Both records come from the first turn of the wheel: the child gets it and its default
    // handling passes it to top. The turn at x 500 hits no window and adds nothing.
    ASSERT_EQ(wheels.size(), 2u);
    EXPECT_EQ(wheels[0].hwnd, child);
    // The cast recovers the sign from the low 16 bits, where -120 is stored as 65416.
    EXPECT_EQ(static_cast<int16_t>(wheels[0].wParam), -WHEEL_DELTA);
    EXPECT_EQ(wheels[1].hwnd, top) << "the child's default handling hands it on";
}

TEST_F(FocusInput, CaptureTakesTheMouseWhereverItGoes)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 10, 10, 30, 20);
    // Handlers apply to every test window, so whichever window is pressed takes the capture.
    // Returning true ends the handling there.
    Handlers()[WM_LBUTTONDOWN] = [](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        SetCapture(hwnd);
        return true;
    };
    Handlers()[WM_LBUTTONUP] = [](HWND, WPARAM, LPARAM, LRESULT*) {
        ReleaseCapture();
        return true;
    };
    host.MouseDown(a, 1, 1);
    // The child covers x 10 to 39 and y 10 to 29 of top, so 100, 100 lies well outside it and
    // reaches it through the capture alone.
    host.MouseMove(top, 100, 100);
    host.MouseUp(top, 100, 100);
    // The same point again, now with the capture released: this click shows that routing by
    // position has resumed.
    host.Click(top, 100, 100);
    RunScript();
    auto seen = Only({WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP});
    // The five are press, move and release under capture, followed by the press and release of the
    // last click.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].hwnd, a);
    // 100 less the child's left edge 10 gives 90. The value is read as signed because a captured
    // position can also lie left of the window or above it.
    EXPECT_EQ(static_cast<int16_t>(LOWORD(seen[1].lParam)), 90);
    EXPECT_EQ(seen[2].hwnd, a);
    EXPECT_EQ(seen[3].hwnd, top) << "after release the window under the cursor gets it";
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(FocusInput, DisabledTopLevelWindowTakesNoInput)
{
    HWND top = TopLevel();
    SetFocus(top);
    EnableWindow(top, FALSE);
    host.Click(top, 5, 5);
    host.PressCloseBox(top);
    RunScript();
    // The close box is stopped before WM_SYSCOMMAND, so the default handling has no chance to turn
    // it into WM_CLOSE and destroy the window.
    EXPECT_TRUE(Only({WM_LBUTTONDOWN, WM_SYSCOMMAND, WM_CLOSE}).empty());
    EXPECT_TRUE(IsWindow(top));
}

TEST_F(FocusInput, InputFindsItsWindowWhenItIsFetchedNotWhenItArrives)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 50, 20);
    HWND b = Child(top, 2, 0, 30, 50, 20);
    SetFocus(a);
    // An empty queue at this point means that the messages logged below come from the input under
    // test.
    Pump();
    // Tab released on a moves the focus to b; a press on a takes the mouse.
    Handlers()[WM_KEYUP] = [&](HWND hwnd, WPARAM w, LPARAM, LRESULT*) {
        // The test for a limits the change of focus to the Tab released there; a key released on b
        // leaves the focus alone.
        if (hwnd == a && w == VK_TAB)
            SetFocus(b);
        return false;
    };
    Handlers()[WM_LBUTTONDOWN] = [&](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        SetCapture(hwnd);
        return false;
    };
    Log().clear();
    // Everything arrives before anything is fetched.
    platform::KeyInput(WM_KEYDOWN, VK_TAB);
    platform::KeyInput(WM_KEYUP, VK_TAB);
    // Tab down and Tab up go to a, whose handler then focuses b, so Space goes to b. Had the
    // target been chosen on arrival, Space would have gone to a, which still had the focus then.
    platform::KeyInput(WM_KEYDOWN, VK_SPACE);
    platform::MouseInput(top, WM_LBUTTONDOWN, 5, 5);  // on a
    // Row 35 lies in b, which covers rows 30 to 49, yet a has taken the capture by the time this
    // release is fetched.
    platform::MouseInput(top, WM_LBUTTONUP, 5, 35);   // over b
    Pump();
    // The press handler takes the capture and nothing else in this test gives it up.
    ReleaseCapture();
    auto downs = Only({WM_KEYDOWN});
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0].hwnd, a);
    EXPECT_EQ(downs[1].hwnd, b) << "the key after Tab goes where Tab put the focus";
    auto ups = Only({WM_LBUTTONUP});
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].hwnd, a) << "the release goes to the window that took the mouse";
}

TEST_F(FocusInput, KeysGoToTheFocusWindowWithCharactersAndShiftState)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 10, 10);
    SetFocus(a);
    std::vector<bool> shiftAtKeyUp;
    // Each Tab release records whether Shift is down, which GetKeyState shows by a negative value.
    Handlers()[WM_KEYUP] = [&](HWND, WPARAM w, LPARAM, LRESULT*) {
        if (w == VK_TAB)
            shiftAtKeyUp.push_back(GetKeyState(VK_SHIFT) < 0);
        return false;
    };
    host.Key(VK_TAB);
    // All four arrive before any is handled: the state follows the messages.
    host.Then([] {
        platform::KeyInput(WM_KEYDOWN, VK_SHIFT);
        platform::KeyInput(WM_KEYDOWN, VK_TAB);
        platform::KeyInput(WM_KEYUP, VK_TAB);
        platform::KeyInput(WM_KEYUP, VK_SHIFT);
    });
    host.Key('A');
    RunScript();
    // The first Tab is plain and the second has Shift held. Shift's own release is already queued
    // when the second Tab is handled, so a state updated on arrival would give false for both.
    EXPECT_EQ(shiftAtKeyUp, (std::vector<bool>{false, true}));
    for (const Received& r : Only({WM_KEYDOWN, WM_KEYUP, WM_CHAR}))
        EXPECT_EQ(r.hwnd, a);
    auto chars = Only({WM_CHAR});
    // Tab gives the same character with and without Shift, Shift itself gives none, and the A key
    // without Shift gives a lowercase letter.
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].wParam, VK_TAB);
    EXPECT_EQ(chars[1].wParam, VK_TAB);
    EXPECT_EQ(chars[2].wParam, 'a');
    auto ups = Only({WM_KEYUP});
    ASSERT_FALSE(ups.empty());
    // Bit 31 of lParam is the transition bit, set when a key is being released.
    EXPECT_NE(static_cast<DWORD>(ups[0].lParam) & 0x80000000u, 0u);
}

TEST_F(FocusInput, WithoutAFocusWindowTheActiveWindowGetsSystemKeys)
{
    HWND top = TopLevel();
    // Clearing the focus leaves top active, and that is where the keys go next.
    SetFocus(0);
    host.Key(VK_TAB);
    RunScript();
    // WM_KEYDOWN is in the filter so that a press delivered as a plain key would show up in the
    // comparison.
    auto keys = Only({WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP});
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].hwnd, top);
    EXPECT_EQ(keys[0].message, static_cast<UINT>(WM_SYSKEYDOWN));
}

// Held Alt makes the keys pressed with it system keys for the focus window,
// so Alt+Space never presses a focused button; released, keys are plain again.
TEST_F(FocusInput, KeysWithAltHeldAreSystemKeysOfTheFocusWindow)
{
    HWND top = TopLevel();
    HWND a = Child(top, 1, 0, 0, 10, 10);
    SetFocus(a);
    host.Then([] {
        platform::KeyInput(WM_KEYDOWN, VK_MENU);
        platform::KeyInput(WM_KEYDOWN, VK_SPACE);
        platform::KeyInput(WM_KEYUP, VK_SPACE);
        platform::KeyInput(WM_KEYUP, VK_MENU);
    });
    host.Key(VK_SPACE);
    RunScript();
    auto keys = Only({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR});
    // The first four are Alt down, Space down, Space up and Alt up, all system keys. The plain
    // Space that follows gives a press, its character and a release.
    const UINT expected[] = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSKEYUP,
                             WM_KEYDOWN,    WM_CHAR,       WM_KEYUP};
    // The sizes must agree before the loop, which uses one index for both sequences.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].hwnd, a) << i;
        EXPECT_EQ(keys[i].message, expected[i]) << i;
    }
    // Entry 1 is Space pressed under Alt and entry 4 is Space pressed alone; bit 29 of lParam
    // tells them apart.
    EXPECT_NE(keys[1].lParam & 0x20000000, 0) << "Space under Alt carries the context bit";
    EXPECT_EQ(keys[4].lParam & 0x20000000, 0);
}

TEST_F(FocusInput, SecondPressSoonAfterIsADoubleClickOnlyForClassesThatAskForIt)
{
    struct Case {
        LPCSTR className;
        size_t doubleClicks;
    };
    // Both classes get the same two clicks, so the class alone decides whether the second press
    // becomes a double click.
    for (const Case& c : {Case{"TESTWND", 0}, Case{"TESTDBL", 1}}) {
        HWND top = CreateWindow(c.className, "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
        created.push_back(top);
        Log().clear();
        host.Click(top, 5, 5);
        host.Click(top, 5, 5);
        RunScript();
        EXPECT_EQ(Only({WM_LBUTTONDBLCLK}).size(), c.doubleClicks) << c.className;
        // The window is destroyed within the loop so that the next case clicks on its own window
        // alone.
        DestroyWindow(top);
    }
}

TEST_F(FocusInput, APressHalfASecondLaterIsASecondClick)
{
    HWND top = CreateWindow("TESTDBL", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, 0, 0, 0, nullptr);
    created.push_back(top);
    Log().clear();
    host.Click(top, 5, 5);
    // One millisecond more than half a second is enough to end the double-click interval, even for
    // a class that does ask for double clicks.
    host.Wait(501);
    host.Click(top, 5, 5);
    RunScript();
    EXPECT_TRUE(Only({WM_LBUTTONDBLCLK}).empty());
    EXPECT_EQ(Only({WM_LBUTTONDOWN}).size(), 2u);
}

TEST_F(FocusInput, MessageBoxesAreLoggedAndAnsweredByTheScript)
{
    // A scripted answer serves one box. The later boxes fall back to the default of their buttons:
    // yes for a yes/no box, OK for a plain one.
    host.AnswerNextMessageBox(IDNO);
    EXPECT_EQ(host.ShowMessageBox(0, "Deseja sair?", "Quilvar", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(host.ShowMessageBox(0, "t", "c", MB_YESNO), IDYES);
    EXPECT_EQ(host.ShowMessageBox(0, "t", "c", MB_OK), IDOK);
    // Boxes answered by default are logged too, in the order in which they were shown.
    ASSERT_EQ(host.MessageBoxes().size(), 3u);
    EXPECT_EQ(host.MessageBoxes()[0].caption, "Quilvar");
    EXPECT_EQ(host.MessageBoxes()[0].text, "Deseja sair?");
    EXPECT_EQ(host.MessageBoxes()[0].answer, IDNO);
}

TEST_F(FocusInput, CapturedWindowIsWrittenAsPng)
{
    HWND top = TopLevel(30, 20);
    Pump();
    std::string path = std::string(QUILVAR_BINARY_DIR) + "/tests/user_capture.png";
    ASSERT_TRUE(host.SavePng(top, path));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    // A PNG begins with 8 signature bytes, then the length and type of its first chunk with 4
    // bytes each, then width and height with 4 bytes each: 24 in all.
    unsigned char header[24];
    ASSERT_EQ(std::fread(header, 1, sizeof header, f), sizeof header);
    std::fclose(f);
    EXPECT_EQ(header[1], 'P');
    // Both sizes are below 256, so the last byte of each big-endian number holds the whole value.
    EXPECT_EQ(header[19], 30);  // width, big-endian at offset 16
    EXPECT_EQ(header[23], 20);  // height at offset 20
    // A handle without a window has no pixels to save, and the call reports failure.
    EXPECT_FALSE(host.SavePng(0x7777, path));
}

}  // namespace
}  // namespace usertest
