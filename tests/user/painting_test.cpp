// Update regions, erasing, paint order, clipping, borders and ScrollWindow,
// checked on the pixels of the framebuffer.
#include "test_window.h"

namespace usertest {
namespace {

const COLORREF kWhite = RGB(255, 255, 255);
// Grey is what the class brush of the test windows leaves, so grey pixels below mean erased and
// not painted.
const COLORREF kGrey = RGB(192, 192, 192);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

class Painting : public UserTest {
protected:
    // Fills the whole client area of each window it paints with `colour`, ignoring
    // the update region: whatever shows outside it was clipped away.
    void PaintWith(COLORREF colour)
    {
        // The colour is captured by value because the handler outlives this call. It replaces any
        // earlier WM_PAINT handler and serves every test window, children included.
        Handlers()[WM_PAINT] = [colour](HWND hwnd, WPARAM, LPARAM, LRESULT* r) {
            PAINTSTRUCT ps;
            // BeginPaint sets the clipping and validates the window, so without it the same paint
            // would be asked for again.
            HDC hdc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(hdc, &client, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            *r = 0;
            return true;
        };
    }
    // Coordinates are those of the client area of the given window, so one point on the screen can
    // be read through a parent or a child.
    COLORREF At(HWND hwnd, int x, int y) { return host.Pixel(hwnd, x, y); }
};

TEST_F(Painting, ShowingErasesWithTheClassBrush)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    EXPECT_EQ(At(hwnd, 0, 0), kGrey);
    // 39, 29 is the last pixel of a 40 by 30 window, so the erase reached both corners.
    EXPECT_EQ(At(hwnd, 39, 29), kGrey);
    EXPECT_GE(host.PresentCount(hwnd), 1);
}

TEST_F(Painting, BeginPaintClipsToTheUpdateRegion)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    PaintWith(kRed);
    // Right and bottom are exclusive: columns 10 to 19 and rows 5 to 14 are invalid, and the
    // checks lie on both sides of these edges.
    RECT part{10, 5, 20, 15};
    InvalidateRect(hwnd, &part, FALSE);
    Pump();
    EXPECT_EQ(At(hwnd, 10, 5), kRed);
    EXPECT_EQ(At(hwnd, 19, 14), kRed);
    EXPECT_EQ(At(hwnd, 20, 14), kGrey);
    EXPECT_EQ(At(hwnd, 9, 5), kGrey);
    EXPECT_EQ(At(hwnd, 10, 15), kGrey);
}

TEST_F(Painting, EraseFlagDecidesWhetherTheBackgroundIsErased)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    // The paint handler draws nothing: only the erase can change pixels.
    Handlers()[WM_PAINT] = [](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return true;
    };
    HDC hdc = GetDC(hwnd);
    RECT all{0, 0, 40, 30};
    // Drawing through GetDC needs no update region, so the whole window turns white and a later
    // erase shows up as grey.
    FillRect(hdc, &all, GetStockObject(WHITE_BRUSH));
    ReleaseDC(hwnd, hdc);

    RECT left{0, 0, 10, 30};
    InvalidateRect(hwnd, &left, FALSE);
    Pump();
    EXPECT_EQ(At(hwnd, 5, 5), kWhite);

    // The same strip is invalidated again, this time with the erase flag. Column 5 turns grey,
    // while column 10, the first one outside the strip, stays white.
    InvalidateRect(hwnd, &left, TRUE);
    Pump();
    EXPECT_EQ(At(hwnd, 5, 5), kGrey);
    EXPECT_EQ(At(hwnd, 10, 5), kWhite);
}

TEST_F(Painting, ParentPaintsBeforeItsChildrenAndInvalidatesThem)
{
    HWND parent = TopLevel(60, 40);
    HWND child = Child(parent, 1, 10, 10, 20, 10);
    Pump();
    Log().clear();
    // No rectangle means the whole client area, which includes the part under the child, so both
    // windows have to paint.
    InvalidateRect(parent, nullptr, TRUE);
    Pump();
    auto paints = Only({WM_PAINT});
    ASSERT_EQ(paints.size(), 2u);
    EXPECT_EQ(paints[0].hwnd, parent);
    EXPECT_EQ(paints[1].hwnd, child);

    // An area of the parent beside the child leaves the child alone.
    Log().clear();
    // The child covers columns 10 to 29 and this strip starts at 40, so they do not touch.
    RECT beside{40, 0, 60, 40};
    InvalidateRect(parent, &beside, TRUE);
    Pump();
    paints = Only({WM_PAINT});
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].hwnd, parent);
}

TEST_F(Painting, ChildrenAreOverdrawnByTheirParentUnlessItClipsThem)
{
    struct Case {
        DWORD parentStyle;
        COLORREF underChildAfterParentPaint;
    };
    const Case cases[] = {
        {WS_OVERLAPPED | WS_VISIBLE, kRed},
        {WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN, kGrey},
    };
    for (const Case& c : cases) {
        HWND parent = TopLevel(60, 40, c.parentStyle);
        HWND child = Child(parent, 1, 10, 10, 20, 10);
        Pump();
        // Only the parent paints red; the child keeps the default painting.
        Handlers()[WM_PAINT] = [parent](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(hwnd, &ps);
            if (hwnd == parent) {
                RECT all{0, 0, 60, 40};
                HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
                FillRect(hdc, &all, red);
                DeleteObject(red);
            }
            EndPaint(hwnd, &ps);
            return true;
        };
        RECT area{0, 0, 60, 40};
        InvalidateRect(parent, &area, FALSE);
        MSG msg;
        // One message is fetched instead of pumping, so the pixels are read after the parent has
        // painted and before the child repaints itself.
        ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
        ASSERT_EQ(msg.hwnd, parent);
        DispatchMessage(&msg);
        // Without WS_CLIPCHILDREN the parent's red covers the child; with it the child's grey
        // background remains.
        EXPECT_EQ(At(child, 5, 5), c.underChildAfterParentPaint);
        EXPECT_EQ(At(parent, 5, 5), kRed);
        // The handler holds the parent of this case, so it is removed before that window goes and
        // the next case creates its own.
        Handlers().erase(WM_PAINT);
        DestroyWindow(parent);
    }
}

TEST_F(Painting, BorderedChildHasABlackFrameAndAnInsetClientArea)
{
    HWND parent = TopLevel(60, 40);
    HWND child = Child(parent, 1, 10, 10, 20, 12, WS_CHILD | WS_VISIBLE | WS_BORDER);
    Pump();
    RECT client;
    GetClientRect(child, &client);
    // The frame takes one pixel on each side: 20 - 2 gives 18 and 12 - 2 gives 10.
    EXPECT_EQ(client.right, 18);
    EXPECT_EQ(client.bottom, 10);
    EXPECT_EQ(At(parent, 10, 10), kBlack);
    // The last frame pixel is at 10 + 19 and 10 + 11, that is 29, 21.
    EXPECT_EQ(At(parent, 29, 21), kBlack);
    EXPECT_EQ(At(parent, 29, 15), kBlack);
    EXPECT_EQ(At(parent, 11, 11), kGrey);
    EXPECT_EQ(At(child, 0, 0), kGrey);
    EXPECT_EQ(At(parent, 30, 15), kGrey);

    // The parent painting over the frame brings the frame back.
    PaintWith(kRed);
    InvalidateRect(parent, nullptr, FALSE);
    Pump();
    EXPECT_EQ(At(parent, 10, 10), kBlack);
    EXPECT_EQ(At(child, 0, 0), kRed);
}

TEST_F(Painting, HiddenAndDestroyedChildrenLeaveTheirAreaToTheParent)
{
    HWND parent = TopLevel(60, 40);
    HWND child = Child(parent, 1, 10, 10, 20, 10);
    Pump();
    PaintWith(kRed);
    ShowWindow(child, SW_HIDE);
    Pump();
    EXPECT_EQ(At(parent, 15, 15), kRed);
    EXPECT_FALSE(IsWindowVisible(child));

    // Each step uses a new colour, so the pixel read afterwards must come from the paint of that
    // step.
    PaintWith(kBlack);
    ShowWindow(child, SW_SHOW);
    Pump();
    EXPECT_EQ(At(child, 0, 0), kBlack);
    PaintWith(kWhite);
    DestroyWindow(child);
    Pump();
    EXPECT_EQ(At(parent, 15, 15), kWhite);
}

TEST_F(Painting, WindowContextsDrawOnlyWhereTheWindowShows)
{
    HWND parent = TopLevel(60, 40, WS_OVERLAPPED | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND inner = Child(parent, 1, 10, 10, 10, 10);
    HWND overhanging = Child(parent, 2, 50, 30, 20, 20);  // partly outside the parent
    Pump();
    struct Case {
        HWND window;
        POINT inside;   // parent coordinates that turn red
        POINT outside;  // parent coordinates that must not
    };
    // The second case probes a neighbouring row: in a buffer with rows of 60 pixels, column 62 of
    // row 35 would land on column 2 of row 36.
    const Case cases[] = {
        {parent, {5, 5}, {15, 15}},        // the parent clips its children out
        {overhanging, {55, 35}, {2, 36}},  // what lies past the right edge must not wrap round
        {inner, {12, 12}, {21, 12}},
    };
    for (const Case& c : cases) {
        HDC hdc = GetDC(c.window);
        // The rectangle reaches far beyond each window on all sides, so clipping alone limits what
        // turns red.
        RECT huge{-100, -100, 200, 200};
        HBRUSH red = CreateSolidBrush(kRed);
        FillRect(hdc, &huge, red);
        DeleteObject(red);
        ReleaseDC(c.window, hdc);
        EXPECT_EQ(At(parent, c.inside.x, c.inside.y), kRed);
        EXPECT_NE(At(parent, c.outside.x, c.outside.y), kRed);
        // Drawing through GetDC leaves nothing invalid, so the red has to be erased by request
        // before the next case. The children are invalidated one by one because the parent clips
        // them out.
        InvalidateRect(parent, nullptr, TRUE);
        InvalidateRect(inner, nullptr, TRUE);
        InvalidateRect(overhanging, nullptr, TRUE);
        Pump();
    }
    EXPECT_EQ(ReleaseDC(parent, 0x7777), 0);
}

TEST_F(Painting, MovedChildIsPaintedAtItsNewPlaceAndItsOldPlaceIsRepaired)
{
    HWND parent = TopLevel(60, 40);
    HWND child = Child(parent, 1, 0, 0, 10, 10);
    Pump();
    // The child paints red, the parent grey by its class brush.
    Handlers()[WM_PAINT] = [child](HWND hwnd, WPARAM, LPARAM, LRESULT*) {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hwnd, &ps);
        if (hwnd == child) {
            RECT all{0, 0, 10, 10};
            HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
            FillRect(hdc, &all, red);
            DeleteObject(red);
        }
        EndPaint(hwnd, &ps);
        return true;
    };
    // The child is first painted red at its old place, so grey there after the move shows that the
    // parent repaired it.
    InvalidateRect(child, nullptr, TRUE);
    Pump();
    Log().clear();
    MoveWindow(child, 30, 20, 10, 10, TRUE);
    Pump();
    EXPECT_EQ(At(parent, 5, 5), kGrey);
    EXPECT_EQ(At(parent, 35, 25), kRed);
    EXPECT_TRUE(Only({WM_SIZE}).empty()) << "the size did not change";

    Log().clear();
    MoveWindow(child, 0, 0, 10, 10, FALSE);
    Pump();
    EXPECT_TRUE(Only({WM_PAINT}).empty()) << "a move without repaint invalidates nothing";
    // The width grows from 10 to 12, and WM_SIZE is sent even though no repaint was asked for.
    MoveWindow(child, 0, 0, 12, 10, FALSE);
    ASSERT_EQ(Only({WM_SIZE}).size(), 1u);
    EXPECT_EQ(LOWORD(Only({WM_SIZE})[0].lParam), 12);
}

TEST_F(Painting, UpdateWindowPaintsAtOnceAndOnlyWhatIsInvalid)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    Log().clear();
    // Nothing is invalid yet, so this call sends no WM_PAINT.
    UpdateWindow(hwnd);
    EXPECT_TRUE(Only({WM_PAINT}).empty());
    InvalidateRect(hwnd, nullptr, FALSE);
    UpdateWindow(hwnd);
    EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
    MSG msg;
    // The paint went straight to the window and validated it, so none is left for the queue to
    // offer.
    EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE));
}

TEST_F(Painting, ValidateAndGetUpdateRect)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    RECT a{0, 0, 10, 10};
    RECT b{20, 5, 30, 25};
    InvalidateRect(hwnd, &a, FALSE);
    InvalidateRect(hwnd, &b, FALSE);
    RECT bounds;
    EXPECT_TRUE(GetUpdateRect(hwnd, &bounds, FALSE));
    // The result is the smallest rectangle around both areas: a starts at 0, 0 and b ends at 30,
    // 25.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, 30);
    EXPECT_EQ(bounds.bottom, 25);
    ValidateRect(hwnd, &a);
    GetUpdateRect(hwnd, &bounds, FALSE);
    // With a validated, b alone remains and the bounds move in to its left edge.
    EXPECT_EQ(bounds.left, 20);
    ValidateRect(hwnd, nullptr);
    EXPECT_FALSE(GetUpdateRect(hwnd, &bounds, FALSE));

    // An erase asked for a part validated piece by piece is forgotten with it.
    InvalidateRect(hwnd, &a, TRUE);
    ValidateRect(hwnd, &a);
    // No erase is requested here, so a WM_ERASEBKGND in the log would be left over from the area
    // validated just before.
    InvalidateRect(hwnd, &b, FALSE);
    Log().clear();
    Pump();
    EXPECT_TRUE(Only({WM_ERASEBKGND}).empty());
    EXPECT_EQ(Only({WM_PAINT}).size(), 1u);
}

TEST_F(Painting, PaintRectangleOfBeginPaintIsTheUpdateBounds)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    RECT seen{};
    // It starts as TRUE so that FALSE at the end must have been written from the paint structure.
    BOOL eraseLeft = TRUE;
    Handlers()[WM_PAINT] = [&](HWND h, WPARAM, LPARAM, LRESULT*) {
        PAINTSTRUCT ps;
        BeginPaint(h, &ps);
        seen = ps.rcPaint;
        eraseLeft = ps.fErase;
        EndPaint(h, &ps);
        return true;
    };
    RECT part{5, 6, 15, 16};
    InvalidateRect(hwnd, &part, TRUE);
    Pump();
    EXPECT_EQ(seen.left, 5);
    EXPECT_EQ(seen.top, 6);
    EXPECT_EQ(seen.right, 15);
    EXPECT_EQ(seen.bottom, 16);
    EXPECT_FALSE(eraseLeft) << "the class brush erased the background";
}

// Rows 0..29 of a 40 x 30 window coloured by row, so moved pixels show where they came from.
void PaintRows(HWND hwnd)
{
    // The rows are drawn outside any paint cycle, so nothing is invalidated and the tests begin
    // with an empty update region.
    HDC hdc = GetDC(hwnd);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x)
            SetPixel(hdc, x, y, RGB(y, 0, 0));
    }
    ReleaseDC(hwnd, hdc);
}

TEST_F(Painting, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredBand)
{
    struct Case {
        int dy;
        RECT band;     // the band expected invalid
        int movedRow;  // a row inside the moved part
        int cameFrom;  // the row its pixels came from
    };
    const RECT area{5, 5, 35, 25};
    // With dy -4 the pixels move up: row 5 shows what was in row 9, and rows 21 to 24 are
    // uncovered. With dy 6 they move down: row 24 shows row 18, and rows 5 to 10 are uncovered.
    // The area is 20 rows high, so 25 leaves no moved row.
    const Case cases[] = {
        {-4, {5, 21, 35, 25}, 5, 9},
        {6, {5, 5, 35, 11}, 24, 18},
        {25, {5, 5, 35, 25}, 0, 0},  // a move larger than the area uncovers all of it
    };
    for (const Case& c : cases) {
        HWND hwnd = TopLevel(40, 30);
        Pump();
        PaintRows(hwnd);
        // The area serves both as the part to move and as the clip, so nothing is drawn or
        // invalidated outside it.
        ScrollWindow(hwnd, 0, c.dy, &area, &area);
        RECT invalid;
        ASSERT_TRUE(GetUpdateRect(hwnd, &invalid, FALSE));
        EXPECT_EQ(invalid.left, c.band.left);
        EXPECT_EQ(invalid.top, c.band.top);
        EXPECT_EQ(invalid.right, c.band.right);
        EXPECT_EQ(invalid.bottom, c.band.bottom);
        // Row 0 marks the case in which no moved row is left to compare.
        if (c.movedRow != 0) {
            EXPECT_EQ(At(hwnd, 10, c.movedRow), RGB(c.cameFrom, 0, 0)) << "dy " << c.dy;
        }
        // Outside the area nothing moved.
        EXPECT_EQ(At(hwnd, 10, 2), RGB(2, 0, 0));
        EXPECT_EQ(At(hwnd, 2, 10), RGB(10, 0, 0));
        EXPECT_EQ(At(hwnd, 10, 27), RGB(27, 0, 0));
        DestroyWindow(hwnd);
    }
}

TEST_F(Painting, ScrollWindowRepaintsWhatCameFromAHiddenPart)
{
    HWND parent = TopLevel(40, 30);
    HWND child = Child(parent, 1, 0, 20, 40, 30);  // only its rows 0 to 9 show
    Pump();
    ScrollWindow(child, 0, -5, nullptr, nullptr);
    RECT invalid;
    ASSERT_TRUE(GetUpdateRect(child, &invalid, FALSE));
    EXPECT_EQ(invalid.top, 5) << "rows 5 to 9 would show pixels from the hidden rows 10 to 14";
    // Rows 5 to 24 would come from hidden rows and rows 25 to 29 are uncovered by the move, so the
    // invalid part reaches the bottom of the child.
    EXPECT_EQ(invalid.bottom, 30);
}

TEST_F(Painting, ScrollWindowCarriesPendingUpdatesWithThePixels)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    RECT area{0, 0, 40, 30};
    // Rows 10 and 11 are waiting to be painted. Moved up by 5 they become rows 5 and 6, and the
    // band uncovered at the bottom is rows 25 to 29.
    RECT pending{0, 10, 40, 12};
    InvalidateRect(hwnd, &pending, FALSE);
    ScrollWindow(hwnd, 0, -5, &area, &area);
    // The handler is installed after the scroll and paints the whole client area, so the clipping
    // of BeginPaint shows exactly which rows were invalid.
    PaintWith(kRed);
    Pump();
    // What paints red is what was invalid: the moved rows and the uncovered band.
    EXPECT_EQ(At(hwnd, 3, 4), kGrey);
    EXPECT_EQ(At(hwnd, 3, 5), kRed);
    EXPECT_EQ(At(hwnd, 3, 6), kRed);
    EXPECT_EQ(At(hwnd, 3, 7), kGrey);
    // Row 11 was invalid before the scroll and no longer is: the pending update moved with its
    // pixels instead of staying behind.
    EXPECT_EQ(At(hwnd, 3, 11), kGrey);
    EXPECT_EQ(At(hwnd, 3, 24), kGrey);
    EXPECT_EQ(At(hwnd, 3, 25), kRed);
    EXPECT_EQ(At(hwnd, 3, 29), kRed);
}

TEST_F(Painting, ResizingATopLevelWindowRepaintsItAndSendsSize)
{
    HWND hwnd = TopLevel(40, 30);
    Pump();
    Log().clear();
    ShowWindow(hwnd, SW_SHOWMAXIMIZED);
    RECT client;
    GetClientRect(hwnd, &client);
    // Maximized, the window has a client area of 640 by 480, and the single WM_SIZE carries the
    // width in its low word and the height in its high word.
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    auto sizes = Only({WM_SIZE});
    ASSERT_EQ(sizes.size(), 1u);
    EXPECT_EQ(LOWORD(sizes[0].lParam), 640);
    EXPECT_EQ(HIWORD(sizes[0].lParam), 480);
    Pump();
    // This corner lies outside the former 40 by 30 window, so its grey shows that the newly gained
    // area was erased.
    EXPECT_EQ(At(hwnd, 639, 479), kGrey);
}

}  // namespace
}  // namespace usertest
