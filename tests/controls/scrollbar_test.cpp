// The SCROLLBAR control: its range and position, the codes it sends its
// parent for the mouse and the keys, and how it looks.
#include <climits>
#include <utility>
#include <vector>

#include "control_test.h"
#include "platform/controls/vertical_scroll_bar.h"

namespace controlstest {
namespace {

// Checks the vertical SCROLLBAR control by the codes it sends its parent, the values its calls
// return and the pixels it draws. The bar reports what the user asks for and leaves its own
// position alone; since the parent here only records, a position changes only when a test sets it.
// Many tests find the thumb by its pixels first and aim the mouse from there, so the queue has to
// be run after a change of range or position and before the search. Every helper assumes the fixed
// size below.
constexpr int kBarX = 40;
constexpr int kBarY = 20;
// The arrow boxes and the thumb are square, so this is also their height in the row sums below.
constexpr int kWidth = 17;
constexpr int kHeight = 200;

class ScrollBarTest : public ControlTest {
protected:
    HWND Bar(DWORD extraStyle = 0)
    {
        HWND bar = Control("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT | extraStyle, 508, kBarX, kBarY,
                           kWidth, kHeight);
        Pump();
        return bar;
    }

    // The codes in order of arrival, for comparing a whole gesture at once, its closing
    // SB_ENDSCROLL included.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const Scroll& s : scrolls)
            codes.push_back(s.code);
        return codes;
    }

    // The row of the thumb's black top line: the one above its white
    // highlight, found down the bar's middle column.
    int ThumbTopRow(HWND bar) const
    {
        // Starts at row 16, the up arrow's lower line, which the thumb's top line covers at the
        // minimum. It stops short of row 183, where the down arrow's own black line above a white
        // highlight would pass for a thumb. With no thumb the answer is -1.
        for (int y = kWidth - 1; y < kHeight - kWidth - 1; ++y) {
            if (Pixel(bar, kWidth / 2, y) == kBlack && Pixel(bar, kWidth / 2, y + 1) == kWhite) {
                return y;
            }
        }
        return -1;
    }

    // The thumb's square over the full width of the bar, given its top row.
    std::vector<COLORREF> ThumbPixels(HWND bar, int top) const
    {
        std::vector<COLORREF> pixels;
        for (int y = top; y < top + kWidth; ++y) {
            for (int x = 0; x < kWidth; ++x)
                pixels.push_back(Pixel(bar, x, y));
        }
        return pixels;
    }
};

TEST_F(ScrollBarTest, PositionStaysInsideTheRange)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    // SetScrollPos answers the position before the call, already clamped: after 20 is cut to 10,
    // the next call answers 10.
    struct Case {
        int set;
        int previous;
        int now;
    } cases[] = {{5, 0, 5}, {20, 5, 10}, {-3, 10, 0}, {7, 0, 7}};
    for (const Case& c : cases) {
        EXPECT_EQ(SetScrollPos(bar, SB_CTL, c.set, TRUE), c.previous) << c.set;
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.now) << c.set;
    }
    // A smaller range pulls the position in.
    SetScrollRange(bar, SB_CTL, 0, 4, TRUE);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4);
    int minPos = -1;
    int maxPos = -1;
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 4);
}

TEST_F(ScrollBarTest, ReversedRangeCollapsesToItsMinimum)
{
    HWND bar = Bar();
    // The maximum lies below the minimum, so the range becomes 0 to 0 and holds any position at 0.
    SetScrollRange(bar, SB_CTL, 0, -5, TRUE);
    int minPos = -1;
    int maxPos = -1;
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 0);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 3, TRUE), 0);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarTest, CallsOnAWindowThatIsNoScrollBarChangeNothing)
{
    HWND button = Control("BUTTON", "OK", WS_CHILD | WS_VISIBLE, 1, 0, 0, 40, 20);
    EXPECT_EQ(SetScrollPos(button, SB_CTL, 3, TRUE), 0);
    EXPECT_EQ(GetScrollPos(button, SB_CTL), 0);
    EXPECT_EQ(GetScrollPos(0, SB_CTL), 0);
    // Started at -1 to show that the call writes zeros and does not just leave the variables
    // alone.
    int minPos = -1;
    int maxPos = -1;
    GetScrollRange(button, SB_CTL, &minPos, &maxPos);
    EXPECT_EQ(minPos, 0);
    EXPECT_EQ(maxPos, 0);
}

TEST_F(ScrollBarTest, EachPartClickedGivesItsCodeThenEndScroll)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
    // Halfway along the range, so there is trough on both sides of the thumb to click.
    SetScrollPos(bar, SB_CTL, 10, TRUE);
    Pump();
    int thumb = ThumbTopRow(bar);
    ASSERT_GT(thumb, kWidth);
    // The rows are worked out once and hold for every case, because a click does not move the
    // thumb.
    struct Case {
        const char* part;
        int y;
        int code;
    } cases[] = {
        {"up arrow", 5, SB_LINEUP},
        {"down arrow", kHeight - 5, SB_LINEDOWN},
        {"trough above the thumb", thumb - 10, SB_PAGEUP},
        {"trough below the thumb", thumb + kWidth + 10, SB_PAGEDOWN},
    };
    for (const Case& c : cases) {
        ClearRecords();
        Click(bar, 8, c.y);
        EXPECT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL})) << c.part;
        for (const Scroll& s : scrolls)
            EXPECT_EQ(s.bar, bar) << c.part;
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10) << "the bar never moves itself";
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksEachPositionAndReportsTheLastOnRelease)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 30, TRUE);
    Pump();
    int top = ThumbTopRow(bar);
    ASSERT_EQ(top, kWidth - 1) << "at the minimum the thumb sits on the up arrow";
    // Takes hold of the thumb eight pixels below its top; the moves then shift it by up to 60
    // pixels.
    MouseDown(bar, 8, top + 8);
    for (int y = top + 8; y <= top + 68; y += 6)
        MouseMove(bar, 8, y);
    MouseUp(bar, 8, top + 68);
    ASSERT_GE(scrolls.size(), 3u);
    int last = -1;
    size_t i = 0;
    // Walks over the tracking codes, which must come first; i ends on the one after them.
    for (; i < scrolls.size() && scrolls[i].code == SB_THUMBTRACK; ++i) {
        EXPECT_GT(scrolls[i].pos, last) << "each tracking code brings a new position";
        last = scrolls[i].pos;
    }
    // Exactly two codes follow the tracking: the final position and the end of the scroll.
    ASSERT_EQ(scrolls.size(), i + 2);
    EXPECT_EQ(scrolls[i].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolls[i].pos, last);
    EXPECT_EQ(scrolls[i + 1].code, SB_ENDSCROLL);
    // The thumb can travel 151 rows, so 60 pixels of a range of 30 come to about 12; the bounds
    // leave room for rounding.
    EXPECT_GT(last, 5);
    EXPECT_LT(last, 30);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0) << "the parent sets the position, not the bar";
}

// WM_VSCROLL carries 16 bits of the thumb; the scroll information carries
// all of it, as each code arrives and after the release, until the parent
// sets the position.
TEST_F(ScrollBarTest, TheTrackingPositionReachesTheParentInFullOnAWideRange)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 100000, TRUE);
    Pump();
    int top = ThumbTopRow(bar);
    MouseDown(bar, 8, top + 8);
    // Goes on past the bottom of the bar, so the thumb is sure to reach the maximum.
    for (int y = top + 8; y <= kHeight + 20; y += 10)
        MouseMove(bar, 8, y);
    MouseUp(bar, 8, kHeight + 20);
    ASSERT_GE(scrolls.size(), 3u);
    int last = -1;
    bool pastSixteenBits = false;
    // Leaves out the last two codes, SB_THUMBPOSITION and SB_ENDSCROLL, which are not tracking.
    for (size_t i = 0; i + 2 < scrolls.size(); ++i) {
        ASSERT_EQ(scrolls[i].code, SB_THUMBTRACK);
        EXPECT_GT(scrolls[i].track, last);
        // Only the low word fits the message: 100000 arrives as 100000 - 65536 = 34464.
        EXPECT_EQ(static_cast<uint16_t>(scrolls[i].pos), scrolls[i].track & 0xFFFF) << "the message's word";
        pastSixteenBits = pastSixteenBits || scrolls[i].track > 0xFFFF;
        last = scrolls[i].track;
    }
    EXPECT_TRUE(pastSixteenBits);
    EXPECT_EQ(last, 100000);
    EXPECT_EQ(scrolls[scrolls.size() - 2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolls[scrolls.size() - 2].track, 100000);

    // Filled with -1 so that each value checked below must have been written by the call.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_POS | SIF_TRACKPOS, -1, -1, -1, -1};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 100000);
    EXPECT_EQ(info.nPos, 0) << "the parent sets the position, not the bar";
    EXPECT_EQ(info.nTrackPos, 100000);
    // Setting the position ends the life of the dragged value, and the tracking position follows
    // the real one again.
    SetScrollPos(bar, SB_CTL, 70000, TRUE);
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nPos, 70000);
    EXPECT_EQ(info.nTrackPos, 70000) << "no drag under way: the position itself";
}

TEST_F(ScrollBarTest, ScrollInformationIsRefusedForAWrongSizeOrAnotherBar)
{
    HWND bar = Bar();
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, -1, 0};
    EXPECT_FALSE(GetScrollInfo(bar, SB_VERT, &info)) << "windows have no bars of their own";
    EXPECT_FALSE(GetScrollInfo(Control("STATIC", "", WS_CHILD, 509, 0, 0, 10, 10), SB_CTL, &info));
    // One byte short is enough to be refused.
    info.cbSize = sizeof(SCROLLINFO) - 1;
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_EQ(info.nPos, -1) << "nothing is written";
}

TEST_F(ScrollBarTest, DraggingPastTheEndsStopsAtTheRange)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 30, TRUE);
    SetScrollPos(bar, SB_CTL, 15, TRUE);
    Pump();
    int top = ThumbTopRow(bar);
    MouseDown(bar, 8, top + 8);
    // Far outside the window, yet the bar still gets the moves while the button is down and holds
    // the thumb at its end.
    MouseMove(bar, 8, 1000);
    MouseMove(bar, 8, -1000);
    MouseUp(bar, 8, -1000);
    // One tracking code for each end, then the release; letting go where the mouse already is
    // brings no further tracking code.
    ASSERT_EQ(scrolls.size(), 4u);
    EXPECT_EQ(scrolls[0].pos, 30);
    EXPECT_EQ(scrolls[1].pos, 0);
    EXPECT_EQ(scrolls[2].code, SB_THUMBPOSITION);
    EXPECT_EQ(scrolls[2].pos, 0);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsOnlyWhileTheMouseStaysOnIt)
{
    using Track = platform::VerticalScrollBar;
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
    // Sends the first SB_LINEDOWN at once.
    MouseDown(bar, 8, kHeight - 5);
    MouseMove(bar, 8, kHeight - 6);  // moving on the arrow gives nothing
    // One millisecond short of the first repeat, so the list must still hold the single code from
    // the press.
    Wait(Track::kRepeatDelayMs - 1);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN}));
    // Completes the delay and brings the second code; the interval after it brings the third.
    Wait(1);
    Wait(Track::kRepeatIntervalMs);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN}));
    // The button stays down, so the scroll is paused and not ended: no code comes, not even
    // SB_ENDSCROLL.
    MouseMove(bar, 8, 100);  // off the arrow
    Wait(Track::kRepeatIntervalMs);
    EXPECT_EQ(Codes().size(), 3u);
    MouseMove(bar, 8, kHeight - 4);  // back on it
    Wait(Track::kRepeatIntervalMs);
    MouseUp(bar, 8, kHeight - 4);
    // Waits the full delay after the release to show that no repeat is left running.
    Wait(Track::kRepeatDelayMs);
    EXPECT_EQ(Codes(), (std::vector<int>{SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, KeysGiveTheirCodesWithEndScrollOnRelease)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
    // Keys reach the bar only while it has the focus.
    SetFocus(bar);
    Pump();
    struct Case {
        WORD key;
        int code;
    } cases[] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                 {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
    for (const Case& c : cases) {
        ClearRecords();
        Key(c.key);
        EXPECT_EQ(Codes(), (std::vector<int>{c.code, SB_ENDSCROLL})) << c.key;
    }
    ClearRecords();
    // A key the bar has no use for gives nothing at all, with no SB_ENDSCROLL on its release
    // either.
    Key('A');
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarTest, TheWheelAsksForThreeLinesANotchThenEndsTheScroll)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 20, TRUE);
    // A notch is 120 and gives three lines, so -240 gives six. A delta of 40 is only a third of a
    // notch but still gives the full three, and 0 sends nothing, not even SB_ENDSCROLL.
    struct Case {
        int delta;
        std::vector<int> codes;
    } cases[] = {
        {-120, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}},
        {120, {SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}},
        {-240, {SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN, SB_ENDSCROLL}},
        {40, {SB_LINEUP, SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}},
        {0, {}},
    };
    for (const Case& c : cases) {
        ClearRecords();
        SendMessage(bar, WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<int16_t>(c.delta)), 0);
        EXPECT_EQ(Codes(), c.codes) << c.delta;
    }
}

TEST_F(ScrollBarTest, ThumbFollowsThePositionFromEndToEnd)
{
    HWND bar = Bar();
    // The widest range an int holds as well as a small one.
    for (auto [low, high] : {std::pair{0, 9}, std::pair{INT_MIN, INT_MAX}}) {
        SetScrollRange(bar, SB_CTL, low, high, TRUE);
        SetScrollPos(bar, SB_CTL, high, TRUE);
        Pump();
        // At the maximum the thumb's bottom line lies on the down arrow's top line.
        EXPECT_EQ(ThumbTopRow(bar), kHeight - kWidth - kWidth + 1) << low;
        SetScrollPos(bar, SB_CTL, low, TRUE);
        Pump();
        EXPECT_EQ(ThumbTopRow(bar), kWidth - 1) << low;
    }
    // Dragging the thumb to the bottom of the widest range reports its
    // maximum, in the low word that the message carries.
    ClearRecords();
    // The thumb was left at the minimum with its top at row 16, so row 19 takes hold of it. The
    // move to 200 is 181 pixels, more than the 151 it can travel.
    MouseDown(bar, 8, kWidth + 2);
    MouseMove(bar, 8, kHeight);
    MouseUp(bar, 8, kHeight);
    ASSERT_FALSE(scrolls.empty());
    EXPECT_EQ(scrolls[scrolls.size() - 2].code, SB_THUMBPOSITION);
    // The low word of INT_MAX is 0xFFFF, which reads as -1 in 16 signed bits.
    EXPECT_EQ(scrolls[scrolls.size() - 2].pos, static_cast<int16_t>(INT_MAX & 0xFFFF));
}

TEST_F(ScrollBarTest, EqualEndsShowNoThumbAndTheTroughDoesNothing)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 0, TRUE);
    Pump();
    for (int y = kWidth; y < kHeight - kWidth; ++y) {
        ASSERT_EQ(Pixel(bar, kWidth / 2, y), GetSysColor(COLOR_SCROLLBAR)) << y;
    }
    // The middle of the bar, where a thumb or a page code would be expected if the range had any
    // width.
    Click(bar, 8, kHeight / 2);
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(ScrollBarTest, LooksLikeArrowsTroughAndThumbAndShowsTheFocus)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    Pump();
    Save("scrollbar");
    // Black outline all round.
    for (int y = 0; y < kHeight; ++y) {
        ASSERT_EQ(Pixel(bar, 0, y), kBlack) << y;
        ASSERT_EQ(Pixel(bar, kWidth - 1, y), kBlack) << y;
    }
    // Arrow boxes: black inner lines, raised faces with a black arrow.
    EXPECT_EQ(Pixel(bar, 8, kWidth - 1), kBlack);
    EXPECT_EQ(Pixel(bar, 8, kHeight - kWidth), kBlack);
    EXPECT_EQ(Pixel(bar, 1, 1), kWhite);
    EXPECT_EQ(Pixel(bar, 2, 2), kLightGrey);
    EXPECT_EQ(Pixel(bar, 8, 6), kBlack) << "tip of the up arrow";
    EXPECT_EQ(Pixel(bar, 8, kHeight - 7), kBlack) << "tip of the down arrow";
    // Trough in the scroll bar colour, thumb in the middle.
    EXPECT_EQ(Pixel(bar, 8, kWidth + 2), GetSysColor(COLOR_SCROLLBAR));
    int thumb = ThumbTopRow(bar);
    // The thumb's outline shares a line with each arrow box, which adds 2 to its travel: 200 - 51
    // + 2 = 151. Half of that below row 16 is row 91, give or take one for rounding.
    EXPECT_NEAR(thumb, (kWidth - 1) + (kHeight - 3 * kWidth + 2) / 2, 1);
    EXPECT_EQ(Pixel(bar, 1, thumb + 1), kWhite);

    // Kept to compare twice: the focus must change the thumb, and losing it must bring back the
    // very same pixels.
    std::vector<COLORREF> before = ThumbPixels(bar, thumb);
    SetFocus(bar);
    Pump();
    Save("scrollbar_focused");
    EXPECT_NE(ThumbPixels(bar, thumb), before) << "a focused bar shows it on the thumb";
    SetFocus(parent);
    Pump();
    EXPECT_EQ(ThumbPixels(bar, thumb), before);
}

TEST_F(ScrollBarTest, AHeldArrowLooksPressed)
{
    HWND bar = Bar();
    SetScrollRange(bar, SB_CTL, 0, 10, TRUE);
    Pump();
    EXPECT_EQ(Pixel(bar, 1, 1), kWhite);
    MouseDown(bar, 8, 5);
    // The white highlight in the box's corner turns to the shadow colour while the arrow is held.
    EXPECT_EQ(Pixel(bar, 1, 1), kGrey);
    // The tip stands at column 8, row 6 when the arrow is up.
    EXPECT_EQ(Pixel(bar, 9, 7), kBlack) << "the arrow moves one pixel down and right";
    MouseUp(bar, 8, 5);
    EXPECT_EQ(Pixel(bar, 1, 1), kWhite);
}

}  // namespace
}  // namespace controlstest
