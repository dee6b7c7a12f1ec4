// What GDI notes of a window's painting, and how those notes are read: texts
// drawn, covered, drawn over and scrolled; labels, reading order and tables.
#include <string>
#include <vector>

#include "platform/accessibility/painted_reading.h"
#include "platform/user/window_list.h"
#include "test_window.h"

using platform::PaintedItem;

namespace {

// An item built by hand, so that the readings below can be tested without a window or any
// painting.
PaintedItem Text(int left, int top, int right, int bottom, const char* text, bool bold = false)
{
    PaintedItem item;
    item.box = RECT{left, top, right, bottom};
    item.text = text;
    item.bold = bold;
    return item;
}

// The noted texts in the order Items() gives them, so a comparison with a list checks their order
// as well as their presence. The window must have a record: the pointer found is used as it comes.
std::vector<std::string> Texts(HWND top)
{
    std::vector<std::string> texts;
    for (const PaintedItem& item : platform::FindWindowRecord(top)->painted.Items())
        texts.push_back(item.text);
    return texts;
}

class PaintedContentTest : public usertest::UserTest {};

}  // namespace

TEST_F(PaintedContentTest, TextsAreNotedUntilCoveredOrDrawnOver)
{
    HWND top = TopLevel(200, 150);
    Pump();
    HDC hdc = GetDC(top);
    TextOut(hdc, 10, 10, "primeiro", 8);
    TextOut(hdc, 10, 40, "segundo", 7);
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"primeiro", "segundo"}));
    // A reference into the notes: it is read before the next fill, which may change them.
    const PaintedItem& first = platform::FindWindowRecord(top)->painted.Items().front();
    EXPECT_EQ(first.box.left, 10);
    EXPECT_EQ(first.box.top, 10);
    EXPECT_GT(first.box.right, 10);

    // A fill that covers a text's middle takes it away; one that only
    // touches its edge leaves it.
    RECT edge{0, 38, 12, 60};
    // The second text starts at column 10 and this fill ends before column 12, so two columns of
    // it at most are touched.
    FillRect(hdc, &edge, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"primeiro", "segundo"}));
    // Rows 0 to 29: the text at row 10 lies under the fill, the one at row 40 does not.
    RECT over{0, 0, 200, 30};
    FillRect(hdc, &over, GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"segundo"}));
    // A hollow brush covers nothing; a text drawn in the same place replaces.
    FillRect(hdc, &over, GetStockObject(NULL_BRUSH));
    // It starts at the same point as "segundo", whose note must go and not stay beside the new
    // one.
    TextOut(hdc, 10, 40, "outro", 5);
    EXPECT_EQ(Texts(top), (std::vector<std::string>{"outro"}));
    ReleaseDC(top, hdc);
}

TEST_F(PaintedContentTest, OnlyTextsDrawnWhereTheContextCanDrawAreNoted)
{
    HWND top = TopLevel(200, 150);
    Pump();
    HDC hdc = GetDC(top);
    TextOut(hdc, 10, 400, "fora", 4);  // below the window
    HDC memory = CreateCompatibleDC(hdc);
    HBITMAP bitmap = CreateCompatibleBitmap(hdc, 50, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The memory context was made from the window's, but it draws into its own bitmap, so this
    // text must not reach the window's notes.
    TextOut(memory, 0, 0, "noutro lado", 11);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    LOGFONT lf{};
    lf.lfHeight = 13;
    // The two fonts differ in weight alone, so a difference in the bold flag can come from nothing
    // else.
    lf.lfWeight = FW_NORMAL;
    HFONT normal = CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirect(&lf);
    HGDIOBJ oldFont = SelectObject(hdc, normal);
    // Drawn first but lower down, at row 60 against row 5: the order expected below is that of
    // drawing, not of place.
    TextOut(hdc, 5, 60, "normal", 6);
    SelectObject(hdc, bold);
    TextOut(hdc, 5, 5, "negrito", 7);
    SelectObject(hdc, oldFont);
    DeleteObject(bold);
    DeleteObject(normal);
    ReleaseDC(top, hdc);
    // An ASSERT, because the two lines after it index the list and need both items there.
    ASSERT_EQ(Texts(top), (std::vector<std::string>{"normal", "negrito"}));
    EXPECT_FALSE(platform::FindWindowRecord(top)->painted.Items()[0].bold);
    EXPECT_TRUE(platform::FindWindowRecord(top)->painted.Items()[1].bold);
}

TEST_F(PaintedContentTest, ScrollingMovesTextsAndDropsThoseScrolledOut)
{
    HWND top = TopLevel(200, 150);
    Pump();
    HDC hdc = GetDC(top);
    for (int row = 0; row < 4; ++row) {
        std::string text = "linha " + std::to_string(row);
        TextOut(hdc, 10, 20 + 20 * row, text.c_str(), static_cast<int>(text.size()));
    }
    ReleaseDC(top, hdc);
    // The same rectangle scrolls and clips. The rows start at 20, 40, 60 and 80. Twenty pixels up,
    // "linha 0" would land at 0, outside the rectangle, and is dropped, while "linha 1" goes from
    // 40 to 20 and "linha 3" from 80 to 60.
    RECT table{0, 20, 200, 100};
    ScrollWindow(top, 0, -20, &table, &table);
    std::vector<PaintedItem> items = platform::FindWindowRecord(top)->painted.Items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].text, "linha 1");
    EXPECT_EQ(items[0].box.top, 20);
    EXPECT_EQ(items[2].text, "linha 3");
    EXPECT_EQ(items[2].box.top, 60);
}

// The expected value is the label's index in items, or -1 when no text serves as one.
struct LabelCase {
    const char* what;
    std::vector<PaintedItem> items;
    int expected;
};

TEST(PaintedReading, ALabelIsTheNearestTextAboveOrBeforeAControl)
{
    // The gaps above row 100 decide the cases: a text ending at 92 is 8 pixels away and is taken,
    // one ending at 52 is 48 away and is not. Of two, 4 pixels win over 28.
    const RECT control{40, 100, 240, 140};
    const LabelCase cases[] = {
        {"above", {Text(20, 80, 120, 92, "Morada")}, 0},
        {"before on its row", {Text(0, 110, 36, 122, "Nome")}, 0},
        {"the nearer of two", {Text(20, 60, 120, 72, "longe"), Text(20, 84, 120, 96, "perto")}, 1},
        {"too far above", {Text(20, 40, 120, 52, "Morada")}, -1},
        {"above but beside", {Text(260, 80, 320, 92, "Morada")}, -1},
        {"below", {Text(40, 150, 120, 162, "Morada")}, -1},
    };
    for (const LabelCase& c : cases)
        EXPECT_EQ(platform::LabelOf(c.items, control), c.expected) << c.what;
}

TEST(PaintedReading, ReadingOrderIsByRowsThenFromTheLeft)
{
    // Two texts on one row drawn right first, a taller box whose middle is
    // on the row, and a text of the next row.
    std::vector<RECT> boxes = {{100, 10, 150, 22}, {0, 11, 50, 23}, {0, 30, 50, 42}, {200, 8, 260, 28}};
    // The result holds indexes into boxes. The middles are at rows 16, 17, 36 and 18, so boxes 0,
    // 1 and 3 share a row and go by their left edges 0, 100 and 200, which gives 1, 0, 3; box 2
    // follows.
    EXPECT_EQ(platform::ReadingOrder(boxes), (std::vector<size_t>{1, 0, 3, 2}));
}

TEST(PaintedReading, RowsOfAlignedTextsAreATableWithTheRowAboveAsHeads)
{
    // Both data rows start their columns at 10, 105 and 220. The heads start at 10, 100 and 200,
    // not quite aligned but over their columns. The last line has two texts and must stay out of
    // the table.
    std::vector<PaintedItem> items = {
        Text(10, 0, 60, 12, "Um"),     Text(100, 0, 150, 12, "Dois"), Text(200, 0, 250, 12, "Tres"),
        Text(10, 20, 60, 32, "a"),     Text(105, 20, 150, 32, "b"),   Text(220, 20, 250, 32, "c"),
        Text(10, 40, 60, 52, "d"),     Text(105, 40, 150, 52, "e"),   Text(220, 40, 250, 52, "f"),
        Text(10, 70, 60, 82, "solto"), Text(100, 70, 150, 82, "par"),
    };
    std::vector<platform::PaintedTable> tables = platform::FindTables(items);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].columns, 3u);
    EXPECT_EQ(tables[0].heads, (std::vector<size_t>{0, 1, 2}));
    ASSERT_EQ(tables[0].rows.size(), 2u);
    EXPECT_EQ(tables[0].rows[1], (std::vector<size_t>{6, 7, 8}));

    // Heads that do not stand over their columns are no heads; one row is
    // no table.
    items[1].box.left = 110;
    // "Dois" now starts at 110, right of its column's 105. The data rows are untouched, so the
    // table is still found, without heads.
    EXPECT_TRUE(platform::FindTables(items)[0].heads.empty());
    // Six items leave the heads' line and one data row.
    items.resize(6);
    EXPECT_TRUE(platform::FindTables(items).empty());
}
