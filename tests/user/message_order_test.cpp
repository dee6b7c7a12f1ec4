// The order in which windows get their messages: creation, destruction,
// sending, posting, painting and quitting.
#include "platform/gdi/gdi_hooks.h"
#include "platform/user/window_hooks.h"
#include "test_window.h"

namespace usertest {
namespace {

using MessageOrder = UserTest;

TEST_F(MessageOrder, CreationFailingWithMinusOneRunsTheDestroyHandler)
{
    // Returning true makes -1 the answer to WM_CREATE; declining would let the default handling
    // supply the result instead.
    Handlers()[WM_CREATE] = [](HWND, WPARAM, LPARAM, LRESULT* r) {
        *r = -1;
        return true;
    };
    HWND made = TopLevel();
    EXPECT_EQ(made, 0);
    auto seen = Only({WM_CREATE, WM_DESTROY, WM_NCDESTROY});
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].message, WM_CREATE);
    EXPECT_EQ(seen[1].message, WM_DESTROY);
    EXPECT_EQ(seen[2].message, WM_NCDESTROY);
    // The creator gets 0, so the handle of the window that briefly existed has to be taken from
    // the log.
    EXPECT_FALSE(IsWindow(seen[0].hwnd));
}

TEST_F(MessageOrder, DestroyingAParentTakesItsChildrenOutOfTheWindowCount)
{
    // Counts are compared with this starting value, so windows that already exist do not matter.
    const DWORD before = platform::LiveWindowCount();
    HWND parent = TopLevel();
    CreateWindow("testwnd", "", WS_CHILD, 0, 0, 5, 5, parent, static_cast<HMENU>(501), 0, nullptr);
    CreateWindow("testwnd", "", WS_CHILD, 5, 0, 5, 5, parent, static_cast<HMENU>(502), 0, nullptr);
    // Three are the parent and its two children. The children are not destroyed by name, so the
    // return to the starting count shows that they went with the parent.
    EXPECT_EQ(platform::LiveWindowCount(), before + 3);
    DestroyWindow(parent);
    EXPECT_EQ(platform::LiveWindowCount(), before);
}

TEST_F(MessageOrder, DefaultControlColoursAreSystemBrushesThatOutliveDeleteObject)
{
    struct Case {
        WORD type;
        int colour;
    };
    const Case cases[] = {{CTLCOLOR_EDIT, COLOR_WINDOW},
                          {CTLCOLOR_LISTBOX, COLOR_WINDOW},
                          {CTLCOLOR_DLG, COLOR_WINDOW},
                          {CTLCOLOR_SCROLLBAR, COLOR_SCROLLBAR}};
    HWND top = TopLevel();
    HDC hdc = GetDC(top);
    HDC mem = CreateCompatibleDC(0);
    // The bitmap is made compatible with the window's context, because a fresh memory context
    // holds a monochrome bitmap and would not give a colour one.
    HBITMAP pixel = CreateCompatibleBitmap(hdc, 1, 1);
    HGDIOBJ old = SelectObject(mem, pixel);
    // Taken after the test has made its own context and bitmap, so that a change in the count can
    // come only from the brushes.
    const DWORD before = platform::LiveObjectCount();
    for (const Case& c : cases) {
        // The high word of lParam carries the kind of control and the low word its window.
        auto brush = static_cast<HBRUSH>(DefWindowProc(top, WM_CTLCOLOR, hdc, MAKELPARAM(top, c.type)));
        DeleteObject(brush);
        RECT one = {0, 0, 1, 1};
        // The pixel first gets a colour unlike the expected one, so a fill that did nothing would
        // be noticed.
        SetPixel(mem, 0, 0, RGB(1, 2, 3));
        FillRect(mem, &one, brush);
        EXPECT_EQ(GetPixel(mem, 0, 0), GetSysColor(c.colour)) << "control colour " << c.type;
    }
    EXPECT_EQ(platform::LiveObjectCount(), before) << "a control colour counts as the program's own object";
    // The bitmap has to leave the context before it is deleted, so the old one is selected back
    // first.
    SelectObject(mem, old);
    DeleteObject(pixel);
    DeleteDC(mem);
    ReleaseDC(top, hdc);
}

TEST_F(MessageOrder, CreateStructCarriesTheCreationArguments)
{
    CREATESTRUCT seen{};
    // The structure is copied while WM_CREATE is being handled, because the pointer is good for
    // that time only. The parent's creation fills it too, and the child's, coming later,
    // overwrites it.
    Handlers()[WM_CREATE] = [&](HWND, WPARAM, LPARAM l, LRESULT*) {
        seen = *reinterpret_cast<CREATESTRUCT*>(l);
        return false;
    };
    int data = 7;
    HWND parent = TopLevel();
    HWND child =
        CreateWindow("testwnd", "x", WS_CHILD, 3, 4, 50, 60, parent, static_cast<HMENU>(501), 9, &data);
    ASSERT_NE(child, 0);
    EXPECT_EQ(seen.lpCreateParams, &data);
    EXPECT_EQ(seen.hwndParent, parent);
    EXPECT_EQ(seen.x, 3);
    EXPECT_EQ(seen.y, 4);
    EXPECT_EQ(seen.cx, 50);
    EXPECT_EQ(seen.cy, 60);
    // For a child window the menu argument of CreateWindow is its control identifier.
    EXPECT_EQ(GetDlgCtrlID(child), 501);
    EXPECT_EQ(GetDlgItem(parent, 501), child);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), 9);
    EXPECT_EQ(GetParent(child), parent);
}

TEST_F(MessageOrder, UnknownClassOrMissingParentCreatesNothing)
{
    EXPECT_EQ(CreateWindow("NOSUCHCLASS", "", 0, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    // A child style needs a living parent: neither 0 nor a handle without a window will do.
    EXPECT_EQ(CreateWindow("TESTWND", "", WS_CHILD, 0, 0, 10, 10, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(CreateWindow("TESTWND", "", WS_CHILD, 0, 0, 10, 10, 0x7777, 0, 0, nullptr), 0);
}

TEST_F(MessageOrder, SendMessageReturnsAfterTheReceiverHasHandledIt)
{
    HWND hwnd = TopLevel();
    bool handled = false;
    Handlers()[WM_USER + 1] = [&](HWND, WPARAM w, LPARAM l, LRESULT* r) {
        handled = true;
        *r = w + static_cast<LRESULT>(l);
        return true;
    };
    // The sum 40 + 2 is formed in the receiver, so getting 42 back shows that the handler ran
    // before the call returned.
    EXPECT_EQ(SendMessage(hwnd, WM_USER + 1, 40, 2), 42);
    EXPECT_TRUE(handled);
    EXPECT_EQ(SendMessage(0x7777, WM_USER + 1, 1, 1), 0);
}

TEST_F(MessageOrder, PaintComesAfterPostedMessagesAndQuitBeforePaint)
{
    HWND hwnd = TopLevel();
    // The paint that creation left pending is dealt with first, so one invalidation accounts for
    // the WM_PAINT below.
    Pump();
    // The window is invalidated before anything is posted, yet both posted messages and the quit
    // request are fetched ahead of its WM_PAINT.
    InvalidateRect(hwnd, nullptr, TRUE);
    PostMessage(hwnd, WM_USER + 1, 1, 0);
    PostMessage(hwnd, WM_USER + 2, 2, 0);
    MSG msg;
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 1u);
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, WM_USER + 2u);
    PostQuitMessage(3);
    EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3);
    // The quit request is used up by the call that returned FALSE, so the queue goes on to deliver
    // the paint.
    ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_PAINT));
    EXPECT_EQ(msg.hwnd, hwnd);
    // Dispatching lets the default painting validate the window; otherwise WM_PAINT would be
    // offered again.
    DispatchMessage(&msg);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageOrder, PeekWithoutRemovingLeavesTheMessage)
{
    HWND hwnd = TopLevel();
    Pump();
    PostMessage(hwnd, WM_USER, 5, 0);
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 5);
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));
}

TEST_F(MessageOrder, DestroyRunsTheParentsHandlerWhileItsChildrenStillExist)
{
    HWND parent = TopLevel();
    HWND child = Child(parent, 1, 0, 0, 10, 10);
    HWND grandchild = Child(child, 2, 0, 0, 5, 5);
    bool childAliveInParentsDestroy = false;
    // The handler runs for all three windows but looks up the child only while the parent is being
    // destroyed.
    Handlers()[WM_DESTROY] = [&](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        if (hwnd == parent)
            childAliveInParentsDestroy = GetDlgItem(parent, 1) == child;
        return false;
    };
    PostMessage(child, WM_USER, 0, 0);
    Log().clear();
    EXPECT_TRUE(DestroyWindow(parent));
    auto destroys = Only({WM_DESTROY});
    ASSERT_EQ(destroys.size(), 3u);
    // Destruction messages run from the top down: parent, child, grandchild.
    EXPECT_EQ(destroys[0].hwnd, parent);
    EXPECT_EQ(destroys[1].hwnd, child);
    EXPECT_EQ(destroys[2].hwnd, grandchild);
    EXPECT_TRUE(childAliveInParentsDestroy);
    EXPECT_FALSE(IsWindow(parent) || IsWindow(child) || IsWindow(grandchild));
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) << "messages of a destroyed window are dropped";
    EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(MessageOrder, DestroyingAChildInsideTheParentsDestroyHandlerIsSafe)
{
    HWND parent = TopLevel();
    HWND child = Child(parent, 1, 0, 0, 10, 10);
    Handlers()[WM_DESTROY] = [&](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        if (hwnd == parent) {
            DestroyWindow(GetDlgItem(parent, 1));
            DestroyWindow(parent);  // already going: ignored
        }
        return false;
    };
    Log().clear();
    DestroyWindow(parent);
    // One message for each window: the child destroyed from within the handler is not visited
    // again when the outer call goes on to the children.
    EXPECT_EQ(Only({WM_DESTROY}).size(), 2u);
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(MessageOrder, CloseBoxSendsCloseAndTheHandlerDecides)
{
    HWND hwnd = TopLevel();
    bool allowClose = false;
    // The flag is captured by reference, so changing it later switches the same handler from
    // refusing to allowing the close.
    Handlers()[WM_CLOSE] = [&](HWND, WPARAM, LPARAM, LRESULT* r) {
        *r = 0;
        return !allowClose;  // declining: the default would destroy the window
    };
    host.PressCloseBox(hwnd);
    host.Then([] { PostQuitMessage(0); });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    EXPECT_TRUE(IsWindow(hwnd));
    // The close box arrives as WM_SYSCOMMAND, whose default handling sends WM_CLOSE.
    EXPECT_EQ(Only({WM_SYSCOMMAND, WM_CLOSE}).size(), 2u);

    allowClose = true;
    host.PressCloseBox(hwnd);
    // The earlier quit step was used up by the first loop, so this loop needs one of its own.
    host.Then([] { PostQuitMessage(0); });
    while (GetMessage(&msg, 0, 0, 0))
        DispatchMessage(&msg);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageOrder, WindowTextRoundTrips)
{
    HWND hwnd = TopLevel();
    // The escape ends before the letter r, which is no hex digit, so it stands for one byte: 6 + 1
    // + 3 gives the length of 10.
    SetWindowText(hwnd, "Direct\xF3rio");
    // Six bytes hold five characters and the terminator, so the text is cut and the returned 5
    // leaves the terminator out.
    char buffer[6];
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Direc");
    EXPECT_EQ(GetWindowTextLength(hwnd), 10);
}

}  // namespace
}  // namespace usertest
