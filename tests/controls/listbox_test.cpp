// The LISTBOX control: its messages, whole-item height, owner drawing,
// selection by mouse and keys, its own scroll bar, and how it looks.
#include <functional>
#include <string>
#include <vector>

#include "control_test.h"
#include "platform/controls/vertical_scroll_bar.h"

namespace controlstest {
namespace {

// Checks the LISTBOX control from outside: by the answers to its messages, the commands and draw
// requests its parent records, and its pixels. Most tests start from one of two lists, an
// owner-drawn one with items 16 pixels high or a bordered one that draws its own strings in its
// font. Input goes through the fixture's mouse and key helpers, which run the queue dry, so
// results can be read straight after. The records, the item height and the drawer are static
// members shared with the parent window, so a test clears the records before the step it wants to
// observe.
constexpr int kId = 524;
// No border, so the client area is as wide as the window and the bar can be found by counting back
// from 275.
constexpr DWORD kServiceList =
    WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
// The border takes one pixel on each side: a window 130 wide has a client area 128 wide.
constexpr DWORD kDialogList = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS;

class ListBoxTest : public ControlTest {
protected:
    // The services list: 16-pixel owner-drawn items in a list 101 pixels high.
    HWND ServiceList(int items)
    {
        // Has to be set before the list exists, because the list asks for the height once and
        // keeps the answer.
        itemHeight = 16;
        HWND list = Control("LISTBOX", "", kServiceList, kId, 27, 20, 275, 101);
        Fill(list, items);
        Pump();
        return list;
    }

    HWND DialogList(int items, int height = 100)
    {
        HWND list = Control("LISTBOX", "", kDialogList, 101, 10, 10, 130, height);
        Fill(list, items);
        Pump();
        return list;
    }

    // Each i is the new item's index when the list starts empty and unsorted; the draw test relies
    // on that when it expects itemID % 3 as the item data.
    static void Fill(HWND list, int items)
    {
        for (int i = 0; i < items; ++i) {
            std::string text = "Servi\xE7o " + std::to_string(i);
            // The string lives for one round of the loop, so the list has to keep its own copy, as
            // LBS_HASSTRINGS makes it do.
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), i % 3);
        }
    }

    static int ClientHeight(HWND hwnd)
    {
        RECT rc;
        GetClientRect(hwnd, &rc);
        return rc.bottom;
    }
    static int CurSel(HWND list) { return SendMessage(list, LB_GETCURSEL, 0, 0); }
    static int Top(HWND list) { return SendMessage(list, LB_GETTOPINDEX, 0, 0); }

    // The codes in order of arrival, so a test can compare a whole sequence and catch an extra or
    // a missing notification.
    std::vector<int> Notifications() const
    {
        std::vector<int> codes;
        for (const Command& c : commands)
            codes.push_back(c.code);
        return codes;
    }
    std::vector<UINT> DrawnItems() const
    {
        std::vector<UINT> items;
        for (const DRAWITEMSTRUCT& d : draws)
            items.push_back(d.itemID);
        return items;
    }
};

using I = std::vector<int>;
using U = std::vector<UINT>;

TEST_F(ListBoxTest, KeepsItemsInTheOrderAdded)
{
    HWND list = DialogList(0);
    // Neither alphabetical nor in one case, so any sorting would show in the returned indices.
    const char* texts[] = {"Zeta", "alfa", "Beta"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[i])), i);
    }
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 3);
    char buffer[16];
    for (int i = 0; i < 3; ++i) {
        // LB_GETTEXT answers the length without the terminator.
        EXPECT_EQ(SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(buffer)), lstrlen(texts[i]));
        EXPECT_STREQ(buffer, texts[i]);
    }
    EXPECT_EQ(SendMessage(list, LB_SETITEMDATA, 1, 77), LB_OKAY);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 1, 0), 77);
    EXPECT_EQ(SendMessage(list, LB_GETITEMDATA, 0, 0), 0);
}

TEST_F(ListBoxTest, LbsSortKeepsTheStringsInOrderAndTheSelectionOnItsItem)
{
    HWND list = Control("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_HASSTRINGS, 9, 10, 10, 100, 60);
    // The index is where the string lands at that moment. "beira" goes before "Mota" although a
    // capital M has the lower character code, so the order ignores case; "Evora" then lands
    // between them at 1 and "Zambujal" at the end, 3.
    struct Case {
        const char* text;
        int index;
    } cases[] = {{"Mota", 0}, {"beira", 0}, {"Evora", 1}, {"Zambujal", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.text)), c.index) << c.text;
    }
    // Selects "Mota". "amadora" then goes in at 0 and pushes it from 2 to 3, and the selection
    // index must move with it.
    SendMessage(list, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("amadora")), 0);
    EXPECT_EQ(CurSel(list), 3);
    char buffer[16];
    SendMessage(list, LB_GETTEXT, 3, reinterpret_cast<LPARAM>(buffer));
    EXPECT_STREQ(buffer, "Mota");
}

TEST_F(ListBoxTest, BadIndicesAnswerLbErr)
{
    HWND list = DialogList(3);
    char buffer[16];
    // With three items the valid indices are 0 to 2, so 3 is the first bad one; 0xFFFF is -1 in 16
    // bits.
    struct Case {
        UINT message;
        WPARAM index;
    } cases[] = {{LB_GETTEXT, 3},     {LB_GETTEXT, 0xFFFF}, {LB_GETITEMDATA, 3},
                 {LB_SETITEMDATA, 9}, {LB_SETCURSEL, 3},    {LB_GETTEXTLEN, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessage(list, c.message, c.index, reinterpret_cast<LPARAM>(buffer)), LB_ERR)
            << c.message << " " << c.index;
    }
}

TEST_F(ListBoxTest, SelectionIsNoneUntilSetAndCanBeCleared)
{
    HWND list = DialogList(5);
    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 2, 0), 2);
    EXPECT_EQ(CurSel(list), 2);
    // Clearing answers LB_ERR even though it works, so the answer alone does not tell it from a
    // bad index.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_TRUE(commands.empty()) << "setting the selection notifies nobody";
}

TEST_F(ListBoxTest, AsksTheItemHeightOnceAndKeepsToWholeItems)
{
    HWND list = ServiceList(25);
    EXPECT_EQ(measureCount, 1);
    // 101 / 16 is 6 with 5 pixels over, and the list gives those up so that no item is cut: 6 * 16
    // = 96.
    EXPECT_EQ(ClientHeight(list), 96) << "six items of 16 pixels";
    EXPECT_EQ(SendMessage(list, LB_GETITEMHEIGHT, 0, 0), 16);
    // Neither a selection nor a new item may make the list ask for the height again.
    SendMessage(list, LB_SETCURSEL, 20, 0);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("mais"));
    EXPECT_EQ(measureCount, 1);
}

TEST_F(ListBoxTest, ABorderedListKeepsWholeItemsOfItsFont)
{
    HWND list = DialogList(3, 101);
    int item = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    ASSERT_GT(item, 0);
    EXPECT_EQ(ClientHeight(list) % item, 0);
    // The border leaves at most 99 pixels, and rounding down to whole items loses less than one
    // item. With items 13 high, for example, 7 * 13 = 91, which is above 99 - 13 = 86.
    EXPECT_GT(ClientHeight(list), 99 - item);
    RECT window;
    GetWindowRect(list, &window);
    EXPECT_EQ(window.bottom - window.top, ClientHeight(list) + 2);
}

TEST_F(ListBoxTest, OwnerDrawsEachVisibleItem)
{
    HWND list = ServiceList(25);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // Drops the draws made while the list was filled and the selection set, so only the full
    // repaint below is counted.
    ClearRecords();
    InvalidateRect(list, nullptr, TRUE);
    Pump();
    EXPECT_EQ(DrawnItems(), (U{0, 1, 2, 3, 4, 5}));
    for (const DRAWITEMSTRUCT& d : draws) {
        EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_LISTBOX));
        EXPECT_EQ(d.CtlID, static_cast<UINT>(kId));
        EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
        EXPECT_EQ(d.itemData, d.itemID % 3);
        EXPECT_EQ(d.hwndItem, list);
        // Holds because the list is not scrolled; otherwise the top index would have to be taken
        // off first.
        EXPECT_EQ(d.rcItem.top, static_cast<int>(d.itemID) * 16);
        EXPECT_EQ(d.rcItem.bottom - d.rcItem.top, 16);
        EXPECT_EQ(d.rcItem.left, 0);
        EXPECT_EQ(d.rcItem.right, 275 - GetSystemMetrics(SM_CXVSCROLL)) << "beside the bar";
    }
    // Selected but without ODS_FOCUS, as the list was never given the focus.
    EXPECT_EQ(draws[0].itemState, static_cast<UINT>(ODS_SELECTED));
    EXPECT_EQ(draws[1].itemState, 0u);
}

TEST_F(ListBoxTest, OwnerHearsOfSelectionAndFocusChanges)
{
    HWND list = ServiceList(8);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    Pump();
    ClearRecords();
    SetFocus(list);
    // Checked without running the queue: the focus change has to reach the owner inside SetFocus
    // and not wait for a paint.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemID, 0u);
    EXPECT_EQ(draws[0].itemAction, static_cast<UINT>(ODA_FOCUS));
    EXPECT_EQ(draws[0].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));

    ClearRecords();
    Key(VK_DOWN);
    // The old item is drawn plain (its focus rectangle goes with it), the new
    // one selected and focused.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].itemID, 0u);
    EXPECT_EQ(draws[0].itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_EQ(draws[0].itemState, 0u);
    EXPECT_EQ(draws[1].itemID, 1u);
    EXPECT_EQ(draws[1].itemAction, static_cast<UINT>(ODA_SELECT));
    EXPECT_EQ(draws[1].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));

    ClearRecords();
    SetFocus(parent);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].itemID, 1u);
    EXPECT_EQ(draws[0].itemAction, static_cast<UINT>(ODA_FOCUS));
    // ODA_FOCUS comes on losing the focus too; only the missing ODS_FOCUS tells the owner which
    // way it went.
    EXPECT_EQ(draws[0].itemState, static_cast<UINT>(ODS_SELECTED));
}

// An owner that toggles the focus rectangle by inversion, as the services
// list does, ends every sequence with exactly one rectangle, on the caret.
TEST_F(ListBoxTest, AnInvertingOwnerKeepsOneFocusRectangleOnTheCaret)
{
    // DrawFocusRect inverts, so drawing it twice removes it. A fill wipes any old rectangle, after
    // which one is drawn only if the item has the focus; a bare ODA_FOCUS toggles what is there.
    // One request too many or too few therefore leaves a wrong number of rectangles on the screen.
    drawer = [](const DRAWITEMSTRUCT& d) {
        if (d.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
            HBRUSH fill = CreateSolidBrush((d.itemState & ODS_SELECTED) ? RGB(0, 0, 128) : kLightGrey);
            FillRect(d.hDC, &d.rcItem, fill);
            DeleteObject(fill);
        }
        if ((d.itemAction & ODA_FOCUS) || (d.itemState & ODS_FOCUS))
            DrawFocusRect(d.hDC, &d.rcItem);
    };
    HWND list = ServiceList(25);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    Pump();
    // The items whose top row holds anything but their fill.
    auto framed = [&] {
        std::vector<int> items;
        int top = Top(list);
        for (int row = 0; row < 6; ++row) {
            // Taken from the middle of the row, away from the frame, so it is the right reference
            // for selected and unselected items alike.
            COLORREF fill = Pixel(list, 100, row * 16 + 8);
            bool marked = false;
            for (int x = 0; x < 200; ++x)
                marked |= Pixel(list, x, row * 16) != fill;
            if (marked)
                items.push_back(top + row);
        }
        return items;
    };
    EXPECT_EQ(framed(), I{});
    // The steps run in order on one list, each starting from the state the last one left. The
    // click at y = 67 falls in row 67 / 16 = 4. Clearing the selection leaves the caret on item 0,
    // and Down from there selects item 0 instead of moving on to 1.
    struct Step {
        const char* what;
        std::function<void()> act;
        I focused;
    } steps[] = {
        {"focus in", [&] { SetFocus(list); }, I{0}},
        {"down", [&] { Key(VK_DOWN); }, I{1}},
        {"down again", [&] { Key(VK_DOWN); }, I{2}},
        {"click", [&] { Click(list, 40, 4 * 16 + 3); }, I{4}},
        {"end", [&] { Key(VK_END); }, I{24}},
        {"up", [&] { Key(VK_UP); }, I{23}},
        {"home", [&] { Key(VK_HOME); }, I{0}},
        {"focus out", [&] { SetFocus(parent); }, I{}},
        {"focus back", [&] { SetFocus(list); }, I{0}},
        {"selection cleared", [&] { SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0); }, I{0}},
        {"down from none", [&] { Key(VK_DOWN); }, I{0}},
    };
    for (const Step& step : steps) {
        step.act();
        Pump();
        EXPECT_EQ(framed(), step.focused) << step.what;
    }
}

TEST_F(ListBoxTest, AClickSelectsAndNotifiesAndADoubleClickToo)
{
    HWND list = ServiceList(8);
    // y = 37 lies in row 37 / 16 = 2.
    Click(list, 40, 16 * 2 + 5);
    EXPECT_EQ(CurSel(list), 2);
    EXPECT_EQ(GetFocus(), list);
    EXPECT_EQ(Notifications(), (I{LBN_SELCHANGE}));
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands[0].id, kId);
    EXPECT_EQ(commands[0].control, list);

    ClearRecords();
    // Two clicks on one spot with no time let pass between them make a double click; the first
    // still reports the new selection.
    Click(list, 40, 16 * 4 + 5);
    Click(list, 40, 16 * 4 + 5);
    EXPECT_EQ(CurSel(list), 4);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().code, LBN_DBLCLK);
    EXPECT_EQ(commands.front().code, LBN_SELCHANGE);

    ClearRecords();
    Click(list, 40, 16 * 5 + 5);
    // Sent straight to the list after a click on the same item, so the whole sequence can be
    // pinned down, unlike the one above, where only its ends are checked.
    SendMessage(list, WM_LBUTTONDBLCLK, 0, MAKELPARAM(40, 16 * 5 + 5));
    EXPECT_EQ(Notifications(), (I{LBN_SELCHANGE, LBN_DBLCLK})) << "same item: no second change";
}

TEST_F(ListBoxTest, ClickBelowTheItemsSelectsNothing)
{
    HWND list = DialogList(2);
    // Two pixels above the bottom edge, well past the second item: the list must not fall back to
    // the nearest one.
    Click(list, 40, ClientHeight(list) - 2);
    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_TRUE(commands.empty());
}

TEST_F(ListBoxTest, WithoutLbsNotifyTheParentHearsNothing)
{
    HWND list = Control("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_HASSTRINGS, 9, 10, 10, 100, 60);
    Fill(list, 3);
    Pump();
    // Selects item 0 and brings the focus, without which the Down key below would not reach the
    // list.
    Click(list, 10, 5);
    Key(VK_DOWN);
    EXPECT_EQ(CurSel(list), 1);
    EXPECT_TRUE(commands.empty());
}

TEST_F(ListBoxTest, KeysMoveTheSelectionIntoView)
{
    HWND list = ServiceList(25);
    SendMessage(list, LB_SETCURSEL, 0, 0);
    // Keys come through the host and go to the window with the focus.
    SetFocus(list);
    Pump();
    // Six items show at a time. A page moves by five, so one item stays in view: 1 to 6, then 6 to
    // 11. The top moves only as far as needed: with 6 selected, items 1 to 6 show. Page up from 24
    // gives 19, already the top item, so nothing scrolls.
    struct Case {
        WORD key;
        int selected;
        int top;
    } cases[] = {
        {VK_DOWN, 1, 0},   {VK_NEXT, 6, 1},    {VK_NEXT, 11, 6}, {VK_UP, 10, 6}, {VK_END, 24, 19},
        {VK_DOWN, 24, 19}, {VK_PRIOR, 19, 19}, {VK_HOME, 0, 0},  {VK_UP, 0, 0},
    };
    for (const Case& c : cases) {
        int before = CurSel(list);
        ClearRecords();
        Key(c.key);
        EXPECT_EQ(CurSel(list), c.selected) << c.key;
        EXPECT_EQ(Top(list), c.top) << c.key;
        // A key that leaves the selection where it is, such as Down on the last item, must stay
        // silent.
        EXPECT_EQ(Notifications(), before != c.selected ? I{LBN_SELCHANGE} : I{}) << c.key;
    }
}

TEST_F(ListBoxTest, ATypedLetterSelectsTheNextItemStartingWithIt)
{
    HWND list = DialogList(0);
    for (const char* text : {"Alfa", "beta", "Bravo", "Carlos", "\xC9vora"}) {
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    SetFocus(list);
    // The search starts after the selected item, wraps round and ignores case: 'b' finds 1, 'B'
    // goes on to 2, and the next 'b' wraps back to 1. 0xE9 matches the capital 0xC9 at 4. The last
    // 'a' comes round to the item already selected, so nothing is reported.
    struct Case {
        BYTE typed;
        int selected;
        bool notified;
    } cases[] = {{'b', 1, true},  {'B', 2, true}, {'b', 1, true}, {'x', 1, false},
                 {0xE9, 4, true}, {'a', 0, true}, {'a', 0, false}};
    for (const Case& c : cases) {
        ClearRecords();
        Char(c.typed);
        EXPECT_EQ(CurSel(list), c.selected) << c.typed;
        EXPECT_EQ(Notifications(), c.notified ? I{LBN_SELCHANGE} : I{}) << c.typed;
    }
}

TEST_F(ListBoxTest, ItsOwnBarScrollsTheItems)
{
    HWND list = ServiceList(25);
    // Eight pixels in from the right edge, near the middle of the bar.
    int right = 275 - 8;
    Click(list, right, 96 - 4);  // down arrow
    EXPECT_EQ(Top(list), 1);
    Click(list, right, 4);  // up arrow
    EXPECT_EQ(Top(list), 0);
    // The trough scrolls by a full page of six items, unlike the page keys, which move by five.
    Click(list, right, 60);  // trough below the thumb
    EXPECT_EQ(Top(list), 6);
    EXPECT_EQ(CurSel(list), LB_ERR) << "scrolling leaves the selection alone";
    EXPECT_NE(GetFocus(), list) << "nor does it take the focus";
    EXPECT_TRUE(scrolls.empty()) << "the list's own bar tells the parent nothing";
    ClearRecords();
    // Flushes any paint still pending, so that the forced repaint starts from a settled list
    // scrolled to item 6.
    Pump();
    InvalidateRect(list, nullptr, FALSE);
    Pump();
    EXPECT_EQ(DrawnItems(), (U{6, 7, 8, 9, 10, 11}));
}

TEST_F(ListBoxTest, AListItsOwnerDestroysWhileDrawingAnItemIsLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void(HWND)> draw;
    } cases[] = {
        {"painting", [](HWND list) { InvalidateRect(list, nullptr, FALSE); }},
        {"selecting", [](HWND list) { SendMessage(list, LB_SETCURSEL, 1, 0); }},
    };
    for (const Case& c : cases) {
        HWND list = ServiceList(25);
        // Set only once the list is filled and painted, so the destruction falls into the draw
        // under test. The list may ask for more items before it stops, hence the IsWindow check.
        drawer = [&](const DRAWITEMSTRUCT&) {
            if (IsWindow(list))
                DestroyWindow(list);
        };
        c.draw(list);
        Pump();
        // The drawer holds a reference to this round's list, so it must go before that variable
        // does and before the next list paints.
        drawer = nullptr;
        EXPECT_FALSE(IsWindow(list)) << c.name;
    }
}

TEST_F(ListBoxTest, AHeldArrowOfItsBarKeepsScrolling)
{
    using Track = platform::VerticalScrollBar;
    HWND list = ServiceList(25);
    int right = 275 - 8;
    // The press itself scrolls once; the repeats only start after the delay.
    MouseDown(list, right, 96 - 4);
    EXPECT_EQ(Top(list), 1);
    Wait(Track::kRepeatDelayMs);
    EXPECT_EQ(Top(list), 2);
    // One item for each interval: 2 + 3 = 5.
    for (int i = 0; i < 3; i++)
        Wait(Track::kRepeatIntervalMs);
    EXPECT_EQ(Top(list), 5);
    MouseUp(list, right, 96 - 4);
    // Long enough for another repeat, so a timer still running after the release would show.
    Wait(Track::kRepeatDelayMs);
    EXPECT_EQ(Top(list), 5);
}

TEST_F(ListBoxTest, TheWheelScrollsThreeItemsANotch)
{
    HWND list = ServiceList(25);
    // The delta fills wParam by itself here, and a negative one scrolls down. A notch is 120: one
    // notch gives 3, two more give 3 + 6 = 9, and ten back up stop at 0.
    SendMessage(list, WM_MOUSEWHEEL, static_cast<WPARAM>(-120), 0);
    EXPECT_EQ(Top(list), 3);
    SendMessage(list, WM_MOUSEWHEEL, static_cast<WPARAM>(-240), 0);
    EXPECT_EQ(Top(list), 9);
    SendMessage(list, WM_MOUSEWHEEL, 120 * 10, 0);
    EXPECT_EQ(Top(list), 0);
}

TEST_F(ListBoxTest, ShowsItsBarOnlyWhenTheItemsDoNotFit)
{
    answerColours = true;
    HWND list = ServiceList(3);
    int barX = 275 - 1;
    EXPECT_EQ(Pixel(list, barX, 50), kLightGrey) << "no bar for three items";
    // Eight items now need 8 * 16 = 128 pixels where 96 are there, so the bar must appear.
    Fill(list, 5);
    Pump();
    Save("listbox_service");
    EXPECT_EQ(Pixel(list, barX, 50), kBlack) << "the bar's outline";
    EXPECT_EQ(Pixel(list, 275 - 17, 50), kBlack);
}

TEST_F(ListBoxTest, DrawsItsStringsWithTheHighlightColours)
{
    answerColours = true;
    HWND list = DialogList(12);
    SendMessage(list, LB_SETCURSEL, 1, 0);
    Pump();
    Save("listbox_dialog");
    int item = SendMessage(list, LB_GETITEMHEIGHT, 0, 0);
    int right = 130 - 2 - GetSystemMetrics(SM_CXVSCROLL);
    // Near the right end of the row, clear of the short text, so the pixel shows the background.
    EXPECT_EQ(Pixel(list, right - 2, item + 1), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(Pixel(list, right - 2, 1), kLightGrey) << "unselected items on the parent's colour";
    bool ink = false;
    bool highlightInk = false;
    for (int x = 0; x < right; ++x) {
        for (int y = 0; y < item; ++y)
            ink |= Pixel(list, x, y) == kBlack;
        for (int y = item; y < 2 * item; ++y)
            highlightInk |= Pixel(list, x, y) == GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    EXPECT_TRUE(ink);
    EXPECT_TRUE(highlightInk);
    // The bar's outline lies on the list's border.
    RECT client;
    GetClientRect(list, &client);
    // A row inside the bar, below its up arrow.
    int row = 4 * item + 2;
    // The bar is shifted one pixel right, so its right outline falls on the border. With a bar 17
    // wide in a client area of 128, its left outline is at 128 - 17 + 1 = 112, and column 111
    // still belongs to the items.
    EXPECT_EQ(Pixel(list, client.right - GetSystemMetrics(SM_CXVSCROLL) + 1, row), kBlack);
    EXPECT_EQ(Pixel(list, client.right - GetSystemMetrics(SM_CXVSCROLL), row), kLightGrey);
}

TEST_F(ListBoxTest, AnEmptyListSurvivesKeysAndClicks)
{
    HWND list = DialogList(0);
    SetFocus(list);
    for (WORD key : {VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END})
        Key(key);
    Click(list, 10, 10);
    MouseDown(list, 10, 10);
    // The drag leaves the list while the button is down, which must not select anything either.
    MouseMove(list, 10, 500);
    MouseUp(list, 10, 500);
    EXPECT_EQ(CurSel(list), LB_ERR);
    EXPECT_TRUE(commands.empty());
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
}

}  // namespace
}  // namespace controlstest
