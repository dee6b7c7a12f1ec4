// The helpers of modal windows, and the headless host's refusal to wait on
// an exhausted script.
#include "platform/user/modal.h"
#include "test_window.h"

namespace usertest {
namespace {

using Modal = UserTest;

TEST_F(Modal, OwnerIsDisabledWhileTheModalWindowRunsAndActiveAgainAfter)
{
    HWND main = TopLevel();
    HWND control = Child(main, 1, 0, 0, 10, 10);
    SetFocus(control);
    // The returned handle is what was actually disabled, and it is the one to pass to EnableOwner
    // later.
    HWND disabled = platform::DisableOwner(control);
    EXPECT_EQ(disabled, main) << "the top-level window of a child owner";
    EXPECT_FALSE(IsWindowEnabled(main));
    // The 0 tells a nested modal window that it disabled nothing and so has nothing to enable
    // afterwards.
    EXPECT_EQ(platform::DisableOwner(main), 0) << "already disabled: nested modal windows";

    HWND box = CreateWindow("TESTWND", "", WS_POPUP | WS_VISIBLE, 0, 0, 40, 30, main, 0, 0, nullptr);
    created.push_back(box);
    bool ended = false;
    host.Click(main, 5, 5);  // the disabled owner takes no input
    host.Then([&] {
        ended = true;
        // Setting the flag puts nothing in the queue, so an empty message follows to wake a loop
        // that is waiting for one.
        PostMessage(box, WM_NULL, 0, 0);
    });
    EXPECT_TRUE(platform::RunModalLoop(box, ended));
    EXPECT_TRUE(Only({WM_LBUTTONDOWN}).empty());

    // The owner is enabled before the box goes, so that it can take over the activation when the
    // box is destroyed.
    platform::EnableOwner(disabled);
    DestroyWindow(box);
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(GetActiveWindow(), main);
    EXPECT_EQ(GetFocus(), main);
}

TEST_F(Modal, LoopEndsWithItsWindowAndPutsAQuitRequestBack)
{
    HWND box = TopLevel();
    bool ended = false;
    host.PressCloseBox(box);  // the default handling destroys it
    EXPECT_TRUE(platform::RunModalLoop(box, ended));
    EXPECT_FALSE(IsWindow(box));

    HWND other = TopLevel();
    PostQuitMessage(4);
    // False means that a quit request ended the loop; ended is still false and the window still
    // exists.
    EXPECT_FALSE(platform::RunModalLoop(other, ended));
    MSG msg;
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "the outer loop gets the quit request";
    EXPECT_EQ(msg.wParam, 4);
}

TEST_F(Modal, HookSeesMessagesBeforeTheyAreDispatched)
{
    HWND box = TopLevel();
    // Being static, the counter can be used by the hook without a capture, and it is reset for
    // every run.
    static int hooked;
    hooked = 0;
    bool ended = false;
    PostMessage(box, WM_USER, 0, 0);
    host.Then([&] {
        ended = true;
        PostMessage(box, WM_NULL, 0, 0);
    });
    platform::RunModalLoop(box, ended, [](HWND, MSG* msg) {
        if (msg->message != WM_USER)
            return false;
        ++hooked;
        return true;
    });
    EXPECT_EQ(hooked, 1);
    EXPECT_TRUE(Only({WM_USER}).empty()) << "a hooked message is not dispatched";
}

using HeadlessDeathTest = UserTest;

TEST_F(HeadlessDeathTest, LoopWaitingOnAnExhaustedScriptAborts)
{
    TopLevel();
    // No step posts a quit here, so the loop runs out of script and the process dies with the
    // expected message.
    EXPECT_DEATH(
        {
            MSG msg;
            while (GetMessage(&msg, 0, 0, 0))
                DispatchMessage(&msg);
        },
        "script is exhausted");
}

}  // namespace
}  // namespace usertest
