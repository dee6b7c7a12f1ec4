// Where windows are on the screen: a child's window rectangle, brought back
// into its parent's client coordinates, is where the child was placed, for a
// framed or bare parent, a bordered or bare child, and a child of a child.
#include <tuple>

#include "test_window.h"

namespace usertest {
namespace {

using WindowPlacementTest = UserTest;

TEST_F(WindowPlacementTest, AChildsWindowRectangleInItsParentsClientIsWhereItWasPlaced)
{
    struct Case {
        DWORD parentStyle;
        DWORD childStyle;
    } cases[] = {
        {WS_OVERLAPPED | WS_VISIBLE, WS_CHILD | WS_VISIBLE},
        {WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_CHILD | WS_VISIBLE},
        {WS_OVERLAPPEDWINDOW | WS_VISIBLE, WS_CHILD | WS_VISIBLE | WS_BORDER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "parent " << std::hex << c.parentStyle << " child " << c.childStyle);
        HWND top = TopLevel(300, 200, c.parentStyle);
        MoveWindow(top, 37, 21, 320, 240, TRUE);
        HWND child = Child(top, 1, 23, 83, 100, 50, c.childStyle);
        HWND grandchild = Child(child, 2, 5, 7, 20, 10);
        for (auto [window, parent, x, y] :
             {std::tuple{child, top, 23, 83}, std::tuple{grandchild, child, 5, 7}}) {
            RECT r;
            GetWindowRect(window, &r);
            POINT topLeft = {r.left, r.top}, bottomRight = {r.right, r.bottom};
            ScreenToClient(parent, &topLeft);
            ScreenToClient(parent, &bottomRight);
            EXPECT_EQ(topLeft.x, x);
            EXPECT_EQ(topLeft.y, y);
            EXPECT_EQ(bottomRight.x - topLeft.x, window == child ? 100 : 20);
        }
        DestroyWindow(top);
    }
}

}  // namespace
}  // namespace usertest
