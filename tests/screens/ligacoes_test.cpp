// The links screen as painted: frame, heads, dotted rules and ten rows of
// cells from the scroll bar's position, and the bar on entry.
#include "ligacoes_fixture.h"

namespace {

// The frame and its two light lines, the last drawn over the frame's bottom.
const PixelRun kFrame[] = {
    {40, 597, 95, 95, kGrey},      {40, 40, 95, 296, kGrey},        {597, 597, 95, 295, kGrey},
    {41, 597, 94, 94, kWhite},     {41, 597, 296, 296, kWhite},     {40, 40, 94, 94, kLightGrey},
    {41, 579, 96, 96, kLightGrey}, {598, 598, 94, 297, kLightGrey}, {40, 597, 297, 297, kLightGrey},
};

}  // namespace

// Adds the check of the dotted rules to LinksTest. The tests queue their steps first and Run()
// then plays them, so expectations about the screen sit inside the lambdas given to host_.Then,
// after EnterLinks and before QueueExit.
class LinksPaintTest : public LinksTest {
protected:
    void ExpectRules() const
    {
        // Ten rows have nine rules between them, 20 pixels apart: k = 0 gives y = 116 and k = 8
        // gives y = 276.
        for (int k = 0; k < 9; k++) {
            int y = 116 + 20 * k;
            for (int x = 41; x <= 579; x++) {
                // The dots depend on the window's x, not on the distance from the rule's start: x
                // = 41 is light grey and x = 42 is black.
                COLORREF expected = x % 2 == 0 ? kBlack : kLightGrey;
                EXPECT_EQ(Pixel(x, y), expected) << "rule " << k << " at x " << x;
            }
        }
    }
};

TEST_F(LinksPaintTest, ShowsTheFrameTheHeadsTheRulesAndTheFirstTenRecords)
{
    WriteFile("Lig_Int.txt", LinksFile(25));
    EnterLinks();
    host_.Then([this] {
        EXPECT_EQ(Position(), 0);
        // The range ends where the last record reaches the bottom row: 25 records less 10 rows is
        // 15.
        EXPECT_EQ(RangeMax(), 15);
        ExpectRuns(kFrame, std::size(kFrame));
        ExpectText(45, 81, hFontB, "Pa\xEDs");
        ExpectText(265, 81, hFontB, "Nome da Rede");
        ExpectText(477, 81, hFontB, "DNIC");
        ExpectText(522, 81, hFontB, "Zona Tx.");
        ExpectRules();
        // ExpectRow takes the screen row first and the record second; at position 0 the two are
        // equal.
        for (int r = 0; r < 10; r++)
            ExpectRow(r, r);
        // The eleventh record is not drawn below the frame.
        for (int y = 298; y < 309; y++)
            for (int x = 42; x < 598; x++)
                ASSERT_EQ(Pixel(x, y), kLightGrey) << x << "," << y;
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(LinksPaintTest, RowsFollowTheBarsPositionUpToTheLastRecordAtTheBottom)
{
    WriteFile("Lig_Int.txt", LinksFile(25));
    EnterLinks();
    // Position 7 lies inside the range. Position 15 is its end, where row 9 shows record 15 + 9 =
    // 24, the last of the 25.
    for (int pos : {7, 15}) {
        // pos is captured by value because the step runs after the loop has ended.
        host_.Then([this, pos] {
            ShowAt(pos);
            for (int r = 0; r < 10; r++)
                ExpectRow(r, pos + r);
            ExpectRules();
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(LinksPaintTest, EmptyCellsShowADash)
{
    // Each of the first four records lacks a different field and the fifth lacks them all, so a
    // dash is looked for in each column alone and then in all four together.
    WriteFile("Lig_Int.txt", LinksFile({{"", "REDE", "1234", "1"},
                                        {"JAPAO", "", "3456", "4"},
                                        {"CHILE", "ANDESNET", "", "2"},
                                        {"PERU", "INCANET", "7161", ""},
                                        {"", "", "", ""}}));
    EnterLinks();
    host_.Then([this] {
        EXPECT_EQ(RangeMax(), 0);
        // Row r has its text at y = 100 + 20 * r, so the records' missing fields are at y = 100,
        // 120, 140 and 160, and the all-empty record is at 180.
        ExpectText(45, 100, hFont, "-");
        ExpectText(265, 100, hFont, "REDE");
        ExpectText(265, 120, hFont, "-");
        ExpectText(480, 140, hFont, "-");
        ExpectText(540, 160, hFont, "-");
        for (int x : {45, 265, 480, 540})
            ExpectText(x, 180, hFont, "-");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Fewer than ten records: what there is, then empty rows, and nothing to scroll.
TEST_F(LinksPaintTest, FewerThanTenRecordsLeaveTheRestEmptyAndTheRangeAtZero)
{
    // Ten is the boundary: the table is full, yet 10 - 10 still leaves a range of 0.
    struct Case {
        int records;
    } cases[] = {{3}, {1}, {10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        // Each pass runs the program to its exit, so the window is taken anew before the steps
        // that use it.
        host_.Then([this] { main_ = GetActiveWindow(); });
        WriteFile("Lig_Int.txt", LinksFile(c.records));
        EnterLinks();
        host_.Then([this, c] {
            EXPECT_EQ(RangeMax(), 0);
            // A record of -1 stands for a row past the last record. With 3 records, rows 0 to 2
            // show records 0 to 2 and rows 3 to 9 are expected empty.
            for (int r = 0; r < 10; r++)
                ExpectRow(r, r < c.records ? r : -1);
            ExpectRules();
            // Nothing moves, nothing is painted.
            MarkUnpainted();
            // All three codes ask to move forward, which a range of 0 must refuse. The bar's
            // handle travels in the high word of lParam.
            for (WPARAM code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM})
                SendMessage(Main(), WM_VSCROLL, code, MAKELPARAM(0, Bar()));
            EXPECT_EQ(PaintedBand(), std::make_pair(0, 0));
            EXPECT_EQ(Position(), 0);
        });
        QueueExit();
        EXPECT_EQ(Run(), 0);
    }
}

TEST_F(LinksPaintTest, AnEmptyFileShowsOneRowOfDashes)
{
    WriteFile("Lig_Int.txt", "");
    EnterLinks();
    host_.Then([this] {
        EXPECT_EQ(RangeMax(), 0);
        for (int x : {45, 265, 480, 540})
            ExpectText(x, 100, hFont, "-");
        // The empty file counts as one record with empty fields, so dashes belong to row 0 alone
        // and the other rows hold no record.
        for (int r = 1; r < 10; r++)
            ExpectRow(r, -1);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(LinksPaintTest, APartialRepaintDrawsTheSameRowsForTheSamePosition)
{
    WriteFile("Lig_Int.txt", LinksFile(25));
    EnterLinks();
    host_.Then([this] {
        ShowAt(6);
        // The full picture at position 6 is the reference; it has to be taken before MarkUnpainted
        // overwrites the table.
        std::vector<COLORREF> before = Table();
        // Areas that cut rows, cells and rules anywhere.
        const RECT parts[] = {
            {100, 150, 300, 231}, {43, 97, 60, 295}, {470, 270, 580, 295}, {0, 90, 640, 140}};
        for (const RECT& part : parts) {
            // Marking again for each part keeps the pixels painted for the previous one from
            // counting as painted now.
            MarkUnpainted();
            InvalidateRect(Main(), &part, TRUE);
            UpdateWindow(Main());
            std::vector<COLORREF> after = Table();
            int wrong = 0;
            for (int y = rcTabela.top; y < rcTabela.bottom; y++)
                for (int x = rcTabela.left; x < rcTabela.right; x++) {
                    // Table() is indexed row by row from the table's corner: in a table 500 wide,
                    // the pixel 2 down and 3 across would be index 2 * 500 + 3 = 1003.
                    size_t i =
                        (size_t)(y - rcTabela.top) * (rcTabela.right - rcTabela.left) + (x - rcTabela.left);
                    // A RECT leaves out its right and bottom edges, hence the strict comparisons.
                    bool inside = x >= part.left && x < part.right && y >= part.top && y < part.bottom;
                    // Inside the part the old picture must be back; outside it the mark must
                    // survive, which shows that the paint was clipped. Only the first three
                    // differences of each part are reported.
                    if (after[i] != (inside ? before[i] : kUnpainted) && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << " after repainting " << part.left << ","
                                      << part.top << "-" << part.right << "," << part.bottom;
                }
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(LinksPaintTest, ReenteringStartsAtTheFirstRecordAgain)
{
    WriteFile("Lig_Int.txt", LinksFile(25));
    EnterLinks();
    host_.Then([this] {
        // Twelve steps stay short of the range's end at 15, so the position is not clamped and a
        // leftover 12 would show after re-entry.
        for (int i = 0; i < 12; i++)
            SendMessage(Main(), WM_VSCROLL, SB_LINEDOWN, MAKELPARAM(0, Bar()));
        EXPECT_EQ(Position(), 12);
        ExpectRow(0, 12);
    });
    QueueClick(ID_AJUDA);
    EnterLinks();
    host_.Then([this] {
        EXPECT_EQ(Position(), 0);
        for (int r = 0; r < 10; r++)
            ExpectRow(r, r);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The widest texts the records hold: the next cell's opaque text covers what
// runs into it, and nothing reaches the frame or the bar.
TEST_F(LinksPaintTest, AWideCellIsCoveredByTheNextCellAndStaysInsideTheFrame)
{
    const Ligacao wide{std::string(24, 'W'), std::string(19, 'W'), std::string(7, 'W'), "W"};
    WriteFile("Lig_Int.txt", LinksFile({wide, {std::string(24, 'W'), "X", "1", "1"}}));
    EnterLinks();
    host_.Then([this, wide] {
        // The name is expected whole from x = 265, so the wide text of the first column must not
        // show through it.
        ExpectText(265, 100, hFont, wide.nome);
        // The DNIC runs past its column into the zone's.
        ExpectText(480, 100, hFont, wide.num, 540 - 480);
        ExpectText(540, 100, hFont, wide.cod);
        ExpectText(265, 120, hFont, "X");
        ExpectRuns(kFrame, std::size(kFrame));
        ExpectRules();
        // Rows 97 to 135 cover both records. The rule at 116 is skipped because its even columns
        // are black, and the loop stops before the next rule at 136.
        for (int y = 97; y < 136; y++) {
            if (y == 116)
                continue;
            for (int x = 560; x < 580; x++)
                ASSERT_EQ(Pixel(x, y), kLightGrey) << x << "," << y;
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
