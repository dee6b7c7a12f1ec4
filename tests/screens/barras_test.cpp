// Scrolling by the scroll bars: the links table moved by whole rows with only
// the uncovered band painted, the text panes by lines and by their own pages,
// each bar's position equal to what is shown.
#include "screens/barras.h"
#include "ligacoes_fixture.h"
#include "platform/controls/vertical_scroll_bar.h"
#include "platform/user/input.h"

namespace {

// Where the bar draws its thumb for a position, found as the bar finds it.
platform::VerticalScrollBar Geometry(HWND bar)
{
    platform::VerticalScrollBar geometry;
    RECT client;
    int min = 0, max = 0;
    GetClientRect(bar, &client);
    GetScrollRange(bar, SB_CTL, &min, &max);
    geometry.SetFrame(client);
    geometry.SetRange(min, max);
    return geometry;
}

// The mouse takes the thumb at its top rows and lets it go `to` rows of the
// bar down, at once, inside a step: the bar sends SB_THUMBTRACK,
// SB_THUMBPOSITION and SB_ENDSCROLL.
void DragThumbTo(HWND bar, int to)
{
    int from = Geometry(bar).ThumbTop(GetScrollPos(bar, SB_CTL)) + 2;
    SendMessage(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, from));
    SendMessage(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(8, to + 2));
    SendMessage(bar, WM_LBUTTONUP, 0, MAKELPARAM(8, to + 2));
}

// The thumb dragged to the place that stands for `thumb`, or below the bar
// when that is past its end.
void DragThumb(HWND bar, int thumb)
{
    platform::VerticalScrollBar geometry = Geometry(bar);
    DragThumbTo(bar, thumb > geometry.Max() ? geometry.Frame().bottom + 50 : geometry.ThumbTop(thumb));
}

// A step of the bar: the thumb dragged for SB_THUMBTRACK, else the code
// sent as the bar sends it.
void Scroll(HWND main, HWND bar, WPARAM code, int thumb = 0)
{
    if (code == SB_THUMBTRACK)
        DragThumb(bar, thumb);
    else
        SendMessage(main, WM_VSCROLL, code, MAKELPARAM(thumb, bar));
}

}  // namespace

// 40 records: the range is 0 to 30.
TEST_F(LinksTest, EachTableCodeMovesTheRowsAndPaintsOnlyTheBandTheyUncover)
{
    struct Case {
        int pos;
        WPARAM code;
        int thumb;
        int now;
        int dy;
    } cases[] = {
        {4, SB_LINEUP, 0, 3, 20},
        {0, SB_LINEUP, 0, 0, 0},
        {4, SB_LINEDOWN, 0, 5, -20},
        {30, SB_LINEDOWN, 0, 30, 0},
        {4, SB_PAGEUP, 0, 0, 80},
        {20, SB_PAGEUP, 0, 11, 180},
        {9, SB_PAGEUP, 0, 0, 180},
        {0, SB_PAGEUP, 0, 0, 0},
        {4, SB_PAGEDOWN, 0, 13, -180},
        {25, SB_PAGEDOWN, 0, 30, -100},
        {21, SB_PAGEDOWN, 0, 30, -180},
        {30, SB_PAGEDOWN, 0, 30, 0},
        {3, SB_THUMBTRACK, 5, 5, -40},
        {5, SB_THUMBTRACK, 3, 3, 40},
        {5, SB_THUMBTRACK, 5, 5, 0},
        {2, SB_THUMBTRACK, 30, 30, -560},
        {28, SB_THUMBTRACK, 32, 30, -40},
        {7, SB_TOP, 0, 0, 140},
        {0, SB_TOP, 0, 0, 0},
        {7, SB_BOTTOM, 0, 30, -460},
        {29, SB_BOTTOM, 0, 30, -20},
        {30, SB_BOTTOM, 0, 30, 0},
        {5, SB_THUMBPOSITION, 9, 5, 0},
        {5, SB_ENDSCROLL, 0, 5, 0},
        {5, 9, 0, 5, 0},
    };
    WriteFile("Lig_Int.txt", LinksFile(40));
    EnterLinks();
    host_.Then([&] {
        ASSERT_EQ(RangeMax(), 30);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << "position " << c.pos << " code " << c.code << " thumb " << c.thumb);
            // What the table shows after the step is what a fresh paint at
            // the new position shows.
            ShowAt(c.pos);
            Scroll(Main(), Bar(), c.code, c.thumb);
            EXPECT_EQ(Position(), c.now);
            std::vector<COLORREF> stepped = Table();
            ShowAt(c.now);
            EXPECT_TRUE(stepped == Table()) << "the rows differ from a fresh paint";

            // Only the band the move uncovers is painted.
            ShowAt(c.pos);
            MarkUnpainted();
            Scroll(Main(), Bar(), c.code, c.thumb);
            int height = rcTabela.bottom - rcTabela.top;
            std::pair<int, int> band{0, 0};
            if (c.dy > 0)
                band = {rcTabela.top, rcTabela.top + std::min(c.dy, height)};
            else if (c.dy < 0)
                band = {rcTabela.bottom - std::min(-c.dy, height), rcTabela.bottom};
            EXPECT_EQ(PaintedBand(), band);
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// On a table longer than 16 bits can count, the dragged thumb still lands
// on the record its place stands for, at the top and near the bottom.
TEST_F(LinksTest, TheThumbDraggedOverSeventyThousandLinksLandsWhereItsPlaceSays)
{
    WriteFile("Lig_Int.txt", LinksFile(70000));
    EnterLinks();
    host_.Then([this] {
        platform::VerticalScrollBar geometry = Geometry(Bar());
        ASSERT_EQ(geometry.Max(), 70000 - LINHAS_TABELA);
        int first = geometry.ThumbTop(0);
        int span = geometry.ThumbTop(geometry.Max()) - first;
        for (int place : {span / 2, span * 95 / 100, span}) {
            SCOPED_TRACE(::testing::Message() << "thumb " << place << " rows down of " << span);
            ShowAt(0);
            DragThumbTo(Bar(), first + place);
            long long meant = static_cast<long long>(geometry.Max()) * place / span;
            EXPECT_LE(std::llabs(Position() - meant), LINHAS_TABELA - 1);
            ExpectRow(0, Position());
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The bar's own parts and keys, and the wheel on it, reach the table.
TEST_F(LinksTest, TheBarsArrowsTroughKeysAndWheelScrollTheTable)
{
    WriteFile("Lig_Int.txt", LinksFile(40));
    EnterLinks();
    auto press = [this](int y) {
        host_.Then([this, y] {
            platform::HeadlessHost::SendMouse(Bar(), WM_LBUTTONDOWN, 8, y);
            platform::HeadlessHost::SendMouse(Bar(), WM_LBUTTONUP, 8, y);
        });
    };
    auto expectAt = [this](int now) {
        host_.Then([this, now] {
            EXPECT_EQ(Position(), now);
            for (int r = 0; r < 10; r++)
                ExpectRow(r, now + r);
        });
    };
    press(200 - 8);  // the down arrow
    expectAt(1);
    press(150);  // the trough below the thumb
    expectAt(10);
    press(8);  // the up arrow
    expectAt(9);
    press(20);  // the trough above the thumb
    expectAt(0);
    host_.Then([this] { SendMessage(Bar(), WM_MOUSEWHEEL, (WPARAM)(int16_t)-120, 0); });
    expectAt(3);
    host_.Then([this] { SetFocus(Bar()); });
    host_.Key(VK_END);
    expectAt(30);
    host_.Key(VK_PRIOR);
    expectAt(21);
    host_.Key(VK_UP);
    expectAt(20);
    host_.Key(VK_HOME);
    expectAt(0);
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The wheel over the table turns it as on its bar; beside the table it does nothing.
TEST_F(LinksTest, TheWheelOverTheTableScrollsItThreeRowsANotch)
{
    WriteFile("Lig_Int.txt", LinksFile(40));
    EnterLinks();
    const struct {
        int x, y, delta, now;
    } steps[] = {
        {300, 200, -WHEEL_DELTA, 3}, {45, 100, -2 * WHEEL_DELTA, 9}, {300, 200, WHEEL_DELTA, 6},
        {300, 350, -WHEEL_DELTA, 6}, {20, 200, -WHEEL_DELTA, 6},
    };
    for (const auto& s : steps) {
        host_.Then([this, s] { platform::WheelInput(Main(), s.x, s.y, s.delta); });
        host_.Then([this, s] {
            EXPECT_EQ(Position(), s.now) << s.x << "," << s.y;
            ExpectRow(0, s.now);
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

class PaneScrollTest : public ProgramTest {
protected:
    // A welcome text of `lines` short lines.
    static std::string Lines(int lines)
    {
        std::string text;
        for (int i = 0; i < lines; i++)
            text += (i ? "\r\n" : "") + std::string("Linha ") + std::to_string(i);
        return text;
    }
    int Pos(int bar) const { return GetScrollPos(Control(bar), SB_CTL); }
    int First(int pane) const { return (int)SendMessage(Control(pane), EM_GETFIRSTVISIBLELINE, 0, 0); }
    int PageLines(int pane) const
    {
        HWND h = Control(pane);
        HDC hdc = GetDC(h);
        HGDIOBJ old = SelectObject(hdc, hFont);
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        SelectObject(hdc, old);
        ReleaseDC(h, hdc);
        RECT rc;
        GetClientRect(h, &rc);
        return rc.bottom / tm.tmHeight;
    }
    // Puts pane and bar at the same first line, as the bar's handling keeps them.
    void Put(int bar, int pane, int pos)
    {
        SetScrollPos(Control(bar), SB_CTL, pos, TRUE);
        SendMessage(Control(pane), EM_LINESCROLL, 0, pos - First(pane));
    }
};

// 60 lines: the range is 0 to 59.
TEST_F(PaneScrollTest, EachPaneCodeKeepsTheBarOnThePanesFirstLine)
{
    WriteFile("Inicio.txt", Lines(60));
    host_.Then([this] {
        int max = -1, min = -1;
        GetScrollRange(Control(ID_SCR_INICIO), SB_CTL, &min, &max);
        ASSERT_EQ(max, 59);
        int page = PageLines(ID_INICIO);
        ASSERT_GT(page, 2);
        struct Case {
            int pos;
            WPARAM code;
            int thumb;
            int now;
        } cases[] = {
            {5, SB_LINEUP, 0, 4},
            {0, SB_LINEUP, 0, 0},
            {5, SB_LINEDOWN, 0, 6},
            {59, SB_LINEDOWN, 0, 59},
            {5, SB_TOP, 0, 0},
            {5, SB_BOTTOM, 0, 59},
            {5, SB_THUMBTRACK, 17, 17},
            {17, SB_THUMBTRACK, 5, 5},
            {5, SB_THUMBPOSITION, 17, 5},
            {5, SB_ENDSCROLL, 0, 5},
            {3, SB_PAGEDOWN, 0, 3 + page},
            {3 + page, SB_PAGEUP, 0, 3},
            {3, SB_PAGEUP, 0, 0},
            // The pane's last page ends where its text does, on no multiple of the page.
            {58, SB_PAGEDOWN, 0, 59},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "position " << c.pos << " code " << c.code);
            Put(ID_SCR_INICIO, ID_INICIO, c.pos);
            Scroll(Main(), Control(ID_SCR_INICIO), c.code, c.thumb);
            EXPECT_EQ(Pos(ID_SCR_INICIO), c.now);
            EXPECT_EQ(First(ID_INICIO), c.now);
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(PaneScrollTest, AOneLinePaneMovesOnNoStep)
{
    WriteFile("Inicio.txt", "Uma linha.");
    host_.Then([this] {
        int max = -1, min = -1;
        GetScrollRange(Control(ID_SCR_INICIO), SB_CTL, &min, &max);
        EXPECT_EQ(max, 0);
        for (WPARAM code :
             {SB_LINEDOWN, SB_LINEUP, SB_PAGEDOWN, SB_PAGEUP, SB_BOTTOM, SB_TOP, SB_THUMBTRACK}) {
            SendMessage(Main(), WM_VSCROLL, code, MAKELPARAM(3, Control(ID_SCR_INICIO)));
            EXPECT_EQ(Pos(ID_SCR_INICIO), 0) << code;
            EXPECT_EQ(First(ID_INICIO), 0) << code;
        }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The pane's pixels follow the bar's arrows: one line down shows the text
// one line higher.
TEST_F(PaneScrollTest, TheWelcomeBarsArrowMovesThePaneByALine)
{
    WriteFile("Inicio.txt", Lines(60));
    std::vector<COLORREF> before;
    int lineHeight = 0;
    host_.Then([&] {
        HDC hdc = GetDC(Control(ID_INICIO));
        HGDIOBJ old = SelectObject(hdc, hFont);
        TEXTMETRIC tm;
        GetTextMetrics(hdc, &tm);
        lineHeight = tm.tmHeight;
        SelectObject(hdc, old);
        ReleaseDC(Control(ID_INICIO), hdc);
        for (int y = 0; y < 213; y++)
            for (int x = 0; x < 383; x++)
                before.push_back(host_.Pixel(Control(ID_INICIO), x, y));
    });
    host_.Then([this] {
        platform::HeadlessHost::SendMouse(Control(ID_SCR_INICIO), WM_LBUTTONDOWN, 8, 213 - 8);
        platform::HeadlessHost::SendMouse(Control(ID_SCR_INICIO), WM_LBUTTONUP, 8, 213 - 8);
    });
    host_.Then([&] {
        EXPECT_EQ(Pos(ID_SCR_INICIO), 1);
        EXPECT_EQ(First(ID_INICIO), 1);
        int wrong = 0;
        for (int y = 0; y + lineHeight < 213 - lineHeight; y++)
            for (int x = 0; x < 383; x++)
                if (host_.Pixel(Control(ID_INICIO), x, y) != before[(y + lineHeight) * 383 + x] &&
                    wrong++ < 3)
                    ADD_FAILURE() << "pane pixel " << x << "," << y;
        // The wheel over the pane turns its bar: three lines a notch.
        platform::WheelInput(Main(), 200, 150, -WHEEL_DELTA);
    });
    host_.Then([this] {
        EXPECT_EQ(Pos(ID_SCR_INICIO), 4);
        EXPECT_EQ(First(ID_INICIO), 4);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The services screen: each bar moves its own pane and never the other.
TEST_F(PaneScrollTest, EachServiceBarMovesOnlyItsOwnPane)
{
    QueueClick(ID_SERVICOS);
    host_.Then([this] {
        SetWindowText(Control(ID_SERV_CONT), "Contacto\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9");
        std::string text;
        for (int i = 0; i < 80; i++)
            text += "Linha da descri\xE7\xE3o " + std::to_string(i) + "\r\n";
        SetWindowText(Control(ID_SERV_TEXTO), text.c_str());
        AjustaBarraScroll(Main(), ID_SERV_CONT, ID_SCR_CONT);
        AjustaBarraScroll(Main(), ID_SERV_TEXTO, ID_SCR_TEXTO);

        struct Case {
            int bar;
            WPARAM code;
            int cont, texto;  // first lines after the step
        } cases[] = {
            {ID_SCR_TEXTO, SB_LINEDOWN, 0, 1}, {ID_SCR_TEXTO, SB_BOTTOM, 0, 80},
            {ID_SCR_CONT, SB_LINEDOWN, 1, 80}, {ID_SCR_CONT, SB_BOTTOM, 9, 80},
            {ID_SCR_TEXTO, SB_TOP, 9, 0},      {ID_SCR_CONT, SB_LINEUP, 8, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "bar " << c.bar << " code " << c.code);
            SendMessage(Main(), WM_VSCROLL, c.code, MAKELPARAM(0, Control(c.bar)));
            EXPECT_EQ(First(ID_SERV_CONT), c.cont);
            EXPECT_EQ(Pos(ID_SCR_CONT), c.cont);
            EXPECT_EQ(First(ID_SERV_TEXTO), c.texto);
            EXPECT_EQ(Pos(ID_SCR_TEXTO), c.texto);
        }
    });
    // A page of the description pane, through its bar's trough.
    host_.Then([this] {
        platform::HeadlessHost::SendMouse(Control(ID_SCR_TEXTO), WM_LBUTTONDOWN, 8, 300);
        platform::HeadlessHost::SendMouse(Control(ID_SCR_TEXTO), WM_LBUTTONUP, 8, 300);
    });
    host_.Then([this] {
        EXPECT_GT(First(ID_SERV_TEXTO), 1);
        EXPECT_EQ(Pos(ID_SCR_TEXTO), First(ID_SERV_TEXTO));
        EXPECT_EQ(First(ID_SERV_CONT), 8);
        // The wheel over a pane turns that pane's bar.
        platform::WheelInput(Main(), 100, 300, WHEEL_DELTA);
    });
    host_.Then([this] {
        EXPECT_EQ(First(ID_SERV_CONT), 5);
        EXPECT_EQ(Pos(ID_SCR_CONT), 5);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The screens without scroll bars take the message and do nothing with it.
TEST_F(PaneScrollTest, ScreensWithoutBarsIgnoreTheMessage)
{
    for (int button : {ID_BASES, ID_AJUDA}) {
        QueueClick(button);
        host_.Then([this] {
            for (WPARAM code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK})
                SendMessage(Main(), WM_VSCROLL, code, MAKELPARAM(4, 0));
        });
    }
    QueueClick(ID_PRINCIPAL);
    host_.Then([this] { EXPECT_EQ(Pos(ID_SCR_INICIO), 0); });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The wheel turned over a point of the main window moves a bar exactly when
// the point lies in the area that bar drives: each zone's edges, from just
// inside and just outside.
TEST_F(PaneScrollTest, TheWheelTurnsABarExactlyOverTheAreaItDrives)
{
    const struct {
        int screen;
        int bar;
        RECT area;
    } kZones[] = {
        {ID_PRINCIPAL, ID_SCR_INICIO, {23, 83, 406, 296}},
        {ID_LIGACOES, ID_SCR_LIGA, {40, 94, 598, 297}},
        {ID_SERVICOS, ID_SCR_CONT, {28, 239, 286, 420}},
        {ID_SERVICOS, ID_SCR_TEXTO, {320, 101, 595, 420}},
    };
    std::string lines = Lines(80);
    for (const auto& z : kZones) {
        QueueClick(z.screen);
        host_.Then([this, &z, &lines] {
            SCOPED_TRACE(::testing::Message() << "bar " << z.bar);
            if (z.screen == ID_SERVICOS)
                for (auto [pane, bar] :
                     {std::pair{ID_SERV_CONT, ID_SCR_CONT}, std::pair{ID_SERV_TEXTO, ID_SCR_TEXTO}}) {
                    SetWindowText(Control(pane), lines.c_str());
                    AjustaBarraScroll(Main(), pane, bar);
                }
            const RECT& r = z.area;
            int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
            const struct {
                int x, y;
                bool inside;
            } kPoints[] = {
                {r.left, cy, true}, {r.left - 1, cy, false}, {r.right - 1, cy, true},  {r.right, cy, false},
                {cx, r.top, true},  {cx, r.top - 1, false},  {cx, r.bottom - 1, true}, {cx, r.bottom, false},
            };
            for (const auto& p : kPoints) {
                SendMessage(Main(), WM_VSCROLL, SB_TOP, MAKELPARAM(0, Control(z.bar)));
                SendMessage(Main(), WM_MOUSEWHEEL, (WPARAM)(int16_t)-WHEEL_DELTA, MAKELPARAM(p.x, p.y));
                EXPECT_EQ(Pos(z.bar) > 0, p.inside) << "point " << p.x << "," << p.y;
            }
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
