// The EDIT pane: wrapped line count, scrolling by lines and pages, text and
// colours.
#include <algorithm>
#include <set>
#include <string>

#include "control_test.h"

namespace controlstest {
namespace {

// Checks a read-only multi-line EDIT pane through the messages a program sends it and the pixels
// it leaves. A test builds a pane with known text, drives it by scroll, font or text messages,
// then reads back the line count, the first visible line, the text or the colours. Where wrapping
// or paging matters, the pane's size is measured in the fixture's own font, so the expected lines
// do not rest on fixed pixel numbers.
constexpr DWORD kPane = WS_CHILD | WS_VISIBLE | WS_DISABLED | ES_MULTILINE | ES_READONLY;

class EditTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        LOGFONT lf = {};
        lf.lfHeight = 12;
        lstrcpy(lf.lfFaceName, "MS Sans Serif");
        font = CreateFontIndirect(&lf);
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        // Deleted after the base class has torn down, since panes a test left open were given this
        // handle.
        DeleteObject(font);
    }

    // The font goes in before the text, so the text is laid out with the metrics that Width and
    // LineHeight report. kPane has no border or scroll bar, so w is the full wrapping width.
    HWND Pane(int w, int h, LPCSTR text = "")
    {
        HWND pane = Control("EDIT", "", kPane, 550, 10, 10, w, h);
        SendMessage(pane, WM_SETFONT, font, FALSE);
        SetWindowText(pane, text);
        return pane;
    }

    int Width(const std::string& text)
    {
        HDC hdc = GetDC(parent);
        HGDIOBJ old = SelectObject(hdc, font);
        int width = LOWORD(GetTextExtent(hdc, text.c_str(), static_cast<int>(text.size())));
        SelectObject(hdc, old);
        ReleaseDC(parent, hdc);
        return width;
    }

    int LineHeight()
    {
        HDC hdc = GetDC(parent);
        HGDIOBJ old = SelectObject(hdc, font);
        TEXTMETRIC tm = {};
        GetTextMetrics(hdc, &tm);
        SelectObject(hdc, old);
        ReleaseDC(parent, hdc);
        return tm.tmHeight;
    }

    static int LineCount(HWND pane) { return SendMessage(pane, EM_GETLINECOUNT, 0, 0); }
    static int FirstLine(HWND pane) { return SendMessage(pane, EM_GETFIRSTVISIBLELINE, 0, 0); }

    // Twenty numbered lines.
    static std::string Numbered()
    {
        std::string text;
        for (int i = 1; i <= 20; ++i)
            text += "linha " + std::to_string(i) + "\r\n";
        // Drops the last CR LF, which would count as an empty twenty-first line.
        text.resize(text.size() - 2);
        return text;
    }

    HFONT font = 0;
};

TEST_F(EditTest, CountsWrappedLines)
{
    std::string words = "um dois tres";
    int fitsTwo = Width("um dois");
    // Measured widths test the exact fit: at Width("um dois") the text breaks into "um dois" and
    // "tres", and at the widest single word each word gets its own line.
    struct Case {
        const char* what;
        std::string text;
        int width;
        int lines;
    } cases[] = {
        {"an empty pane has one line", "", 200, 1},
        {"CR LF pairs break", "a\r\nb\r\nc", 200, 3},
        {"a trailing CR LF counts", "a\r\n", 200, 2},
        {"all on one line when it fits", words, Width(words), 1},
        {"wrapped at the width", words, fitsTwo, 2},
        {"one word a line", words, std::max({Width("um"), Width("dois"), Width("tres")}), 3},
    };
    for (const Case& c : cases) {
        HWND pane = Pane(c.width, 40, c.text.c_str());
        EXPECT_EQ(LineCount(pane), c.lines) << c.what;
        DestroyWindow(pane);
    }
}

TEST_F(EditTest, ReWrapsWhenTheFontChanges)
{
    HWND pane = Pane(Width("um dois"), 40, "um dois tres");
    ASSERT_EQ(LineCount(pane), 2);
    LOGFONT lf = {};
    lf.lfHeight = 24;
    lstrcpy(lf.lfFaceName, "MS Sans Serif");
    HFONT big = CreateFontIndirect(&lf);
    // The width was fitted to the 12-high font. No text is set again, so the pane must wrap anew
    // on the font message alone.
    SendMessage(pane, WM_SETFONT, big, FALSE);
    EXPECT_GT(LineCount(pane), 2);
    SendMessage(pane, WM_SETFONT, font, FALSE);
    EXPECT_EQ(LineCount(pane), 2);
    DeleteObject(big);
}

TEST_F(EditTest, LineScrollIsSignedAndClamped)
{
    HWND pane = Pane(200, 50, Numbered().c_str());
    ASSERT_EQ(LineCount(pane), 20);
    // The steps build on one another: 0 + 3 = 3, 3 - 1 = 2, 2 - 10 stops at 0, 1000 stops at 19,
    // the index of the last line, and 19 - 5 = 14.
    struct Case {
        LONG by;
        int first;
    } cases[] = {{3, 3}, {-1, 2}, {-10, 0}, {1000, 19}, {-5, 14}, {0, 14}};
    for (const Case& c : cases) {
        SendMessage(pane, EM_LINESCROLL, 0, static_cast<LPARAM>(c.by));
        EXPECT_EQ(FirstLine(pane), c.first) << "by " << c.by;
    }
}

TEST_F(EditTest, PagesByTheLinesThatFit)
{
    int lineHeight = LineHeight();
    // Four and a half lines high, so a page is the four whole lines.
    HWND pane = Pane(200, lineHeight * 4 + lineHeight / 2, Numbered().c_str());
    SendMessage(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(FirstLine(pane), 4);
    SendMessage(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(FirstLine(pane), 8);
    SendMessage(pane, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(FirstLine(pane), 4);
    SendMessage(pane, WM_VSCROLL, SB_PAGEUP, 0);
    SendMessage(pane, WM_VSCROLL, SB_PAGEUP, 0);
    EXPECT_EQ(FirstLine(pane), 0);
    for (int i = 0; i < 10; ++i)
        SendMessage(pane, WM_VSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(FirstLine(pane), 19);
}

TEST_F(EditTest, NewTextShowsFromItsFirstLine)
{
    HWND pane = Pane(200, 50, Numbered().c_str());
    SendMessage(pane, EM_LINESCROLL, 0, 7);
    // The old first line, 7, lies past the two new lines, so the pane cannot keep it.
    SetWindowText(pane, "novo\r\ntexto");
    EXPECT_EQ(FirstLine(pane), 0);
    EXPECT_EQ(LineCount(pane), 2);
    char buffer[32];
    EXPECT_EQ(GetWindowText(pane, buffer, sizeof buffer), 11);
    EXPECT_STREQ(buffer, "novo\r\ntexto");
    // The size includes the terminator: 5 leaves room for four characters.
    EXPECT_EQ(GetWindowText(pane, buffer, 5), 4);
    EXPECT_STREQ(buffer, "novo");
}

// Light grey behind dark text, and only whole lines: the pane shows the
// lines from the first visible one on.
TEST_F(EditTest, DrawsDarkTextOnTheParentsBackground)
{
    answerColours = true;
    int lineHeight = LineHeight();
    HWND pane = Pane(120, lineHeight * 3 + 5, Numbered().c_str());
    Pump();
    Save("edit");
    std::set<COLORREF> colours;
    int inkRows[4] = {0, 0, 0, 0};
    for (int y = 0; y < lineHeight * 3 + 5; ++y) {
        for (int x = 0; x < 120; ++x) {
            COLORREF c = Pixel(pane, x, y);
            colours.insert(c);
            // The five spare pixels fall in row 3, which is why there are four counters for three
            // whole lines.
            if (c == kBlack)
                ++inkRows[y / lineHeight];
        }
    }
    EXPECT_EQ(colours, (std::set<COLORREF>{kLightGrey, kBlack}));
    EXPECT_GT(inkRows[0], 0);
    EXPECT_GT(inkRows[2], 0);
    EXPECT_EQ(inkRows[3], 0) << "a line that does not fit whole stays hidden";

    std::vector<COLORREF> top;
    for (int x = 0; x < 120; ++x)
        top.push_back(Pixel(pane, x, lineHeight / 2));
    // Puts "linha 10" where "linha 1" stood, so the same pixel row must differ.
    SendMessage(pane, EM_LINESCROLL, 0, 9);
    Pump();
    std::vector<COLORREF> scrolled;
    for (int x = 0; x < 120; ++x)
        scrolled.push_back(Pixel(pane, x, lineHeight / 2));
    EXPECT_NE(top, scrolled);
}

}  // namespace
}  // namespace controlstest
