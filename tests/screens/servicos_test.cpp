// The services screen's selection and paint: both panes replaced, the header
// strip cleared and drawn again, both bars fitted from the first line, and
// the title, boxes, labels and header line of a paint.
#include <map>

#include "servicos_fixture.h"

namespace {

std::string ManyLines(const std::string& name, int count)
{
    std::string text;
    for (int i = 1; i <= count; i++)
        text += (i > 1 ? "\r\n" : "") + name + " " + std::to_string(i);
    return text;
}

const std::vector<Servico> kServices = {
    {"Alfa", "Sub-titulo Alfa", '1', ManyLines("Descricao Alfa", 40), ManyLines("Contacto Alfa", 20)},
    {"Beta", "", '2', "Uma linha", ManyLines("Contacto Beta", 3)},
    {"Gama", "Sub-titulo Gama", '2', ManyLines("Descricao Gama", 25), ManyLines("Contacto Gama", 15)},
};

void Scroll(HWND main, HWND bar, WPARAM code)
{
    SendMessage(main, WM_VSCROLL, code, MAKELPARAM(0, bar));
}

}  // namespace

class ServiceSelectionTest : public ServicesTest {
protected:
    // Both panes hold the service's texts from their first line, and each
    // bar covers its pane's lines from position 0.
    void ExpectShown(const Servico& s)
    {
        EXPECT_EQ(Text(ID_SERV_CONT), s.cont);
        EXPECT_EQ(Text(ID_SERV_TEXTO), s.texto);
        for (auto [pane, bar] :
             {std::pair{ID_SERV_CONT, ID_SCR_CONT}, std::pair{ID_SERV_TEXTO, ID_SCR_TEXTO}}) {
            EXPECT_EQ(FirstLine(pane), 0) << pane;
            EXPECT_EQ(Position(bar), 0) << bar;
            EXPECT_EQ(RangeMax(bar), Lines(pane) - 1) << bar;
        }
        ExpectRegion(HeaderStrip(), HeaderPicture(s.n2), "header of " + s.n1);
    }

    // Both panes moved off their first line.
    void ScrollBothPanes()
    {
        Scroll(Main(), Control(ID_SCR_CONT), SB_LINEDOWN);
        Scroll(Main(), Control(ID_SCR_TEXTO), SB_LINEDOWN);
        Scroll(Main(), Control(ID_SCR_TEXTO), SB_LINEDOWN);
    }

    // Clicks a row of the list, as one step.
    void QueueClickItem(int row)
    {
        host_.Then([this, row] {
            platform::HeadlessHost::SendMouse(List(), WM_LBUTTONDOWN, 40, 16 * row + 8);
            platform::HeadlessHost::SendMouse(List(), WM_LBUTTONUP, 40, 16 * row + 8);
        });
    }
};

TEST_F(ServiceSelectionTest, EntryShowsTheFirstServiceAndEachSelectionReplacesPanesHeaderAndBars)
{
    Enter(kServices);
    host_.Then([this] {
        ExpectShown(kServices[0]);
        EXPECT_GT(RangeMax(ID_SCR_TEXTO), 10);
        ExpectItem(0, "Alfa", {2, 20}, true, false);

        ScrollBothPanes();
        ASSERT_EQ(Position(ID_SCR_TEXTO), 2);
    });
    QueueClickItem(2);
    host_.Then([this] {
        ExpectShown(kServices[2]);
        ExpectItem(0, "Alfa", {2, 20}, false, false);
        ExpectItem(2, "Gama", {14, 32}, true, true);

        ScrollBothPanes();
        SendMessage(List(), WM_KEYDOWN, VK_UP, 0);
        ExpectShown(kServices[1]);
        EXPECT_EQ(RangeMax(ID_SCR_TEXTO), 0);

        SendMessage(List(), WM_KEYDOWN, VK_HOME, 0);
        ExpectShown(kServices[0]);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Columns 139 to 627 on rows 53 to 67, not one pixel more: the marks just
// outside survive, what was inside is light grey again.
TEST_F(ServiceSelectionTest, AServiceWithoutSubTitleLeavesTheStripEmptyAndNothingAroundItTouched)
{
    Enter(kServices);
    host_.Then([this] {
        RECT around = {137, 51, 630, 70};
        Mark(Main(), around);
    });
    QueueClickItem(1);
    host_.Then([this] {
        RECT around = {137, 51, 630, 70};
        ExpectRegion(HeaderStrip(), HeaderPicture(""), "strip");
        RECT strip = HeaderStrip();
        for (int y = around.top; y < around.bottom; y++)
            for (int x = around.left; x < around.right; x++)
                if (!PtInRect(&strip, POINT{x, y})) {
                    EXPECT_EQ(Pixel(x, y), kMark) << x << "," << y;
                }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Accented capitals reach above their letters into rows 53 and 54; the next
// service without a sub-title leaves none of them behind.
TEST_F(ServiceSelectionTest, NoAccentOfAPreviousSubTitleStaysInTheStrip)
{
    const std::vector<Servico> accented = {
        {"Delta", "\xC9\xC1\xC2\xC3\xC0\xCA\xD3\xD5 \xC9\xC1\xC2\xC3\xC0\xCA\xD3\xD5", '1', "Texto",
         "Contacto"},
        {"Eps", "", '1', "Texto", "Contacto"},
    };
    Enter(accented);
    QueueClickItem(1);
    host_.Then(
        [this] { ExpectRegion(HeaderStrip(), HeaderPicture(""), "strip after the accented sub-title"); });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ServiceSelectionTest, OtherNotificationsOfTheListDoNothing)
{
    Enter(kServices);
    host_.Then([this] {
        ScrollBothPanes();
        // The list's selection moves without telling the window.
        SendMessage(List(), LB_SETCURSEL, 2, 0);
        std::vector<COLORREF> header = Pixels(HeaderStrip());
        const WORD codes[] = {0, LBN_DBLCLK, 3, 4, 5, (WORD)LBN_ERRSPACE};
        for (WORD code : codes) {
            SCOPED_TRACE(code);
            SendMessage(Main(), WM_COMMAND, ID_SERV_LISTA, MAKELPARAM(List(), code));
            EXPECT_EQ(Text(ID_SERV_CONT), kServices[0].cont);
            EXPECT_EQ(Text(ID_SERV_TEXTO), kServices[0].texto);
            EXPECT_EQ(Position(ID_SCR_CONT), 1);
            EXPECT_EQ(Position(ID_SCR_TEXTO), 2);
            EXPECT_TRUE(Pixels(HeaderStrip()) == header);
        }
        // With no selection even a selection change does nothing.
        SendMessage(List(), LB_SETCURSEL, (WPARAM)-1, 0);
        SendMessage(Main(), WM_COMMAND, ID_SERV_LISTA, MAKELPARAM(List(), LBN_SELCHANGE));
        EXPECT_EQ(Text(ID_SERV_CONT), kServices[0].cont);
        EXPECT_EQ(Position(ID_SCR_TEXTO), 2);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ServiceSelectionTest, EachPaneBarMovesOnlyItsOwnPaneAfterASelection)
{
    Enter(kServices);
    QueueClickItem(2);
    host_.Then([this] {
        Scroll(Main(), Control(ID_SCR_TEXTO), SB_LINEDOWN);
        EXPECT_EQ(FirstLine(ID_SERV_TEXTO), 1);
        EXPECT_EQ(FirstLine(ID_SERV_CONT), 0);
        Scroll(Main(), Control(ID_SCR_CONT), SB_BOTTOM);
        EXPECT_EQ(FirstLine(ID_SERV_CONT), Lines(ID_SERV_CONT) - 1);
        EXPECT_EQ(FirstLine(ID_SERV_TEXTO), 1);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

namespace {

// The white lines, then the grey boxes drawn over them where they meet.
const PixelRun kBoxes[] = {
    {25, 303, 98, 98, kWhite},   {25, 303, 199, 199, kWhite}, {25, 303, 236, 236, kWhite},
    {25, 303, 420, 420, kWhite}, {317, 614, 98, 98, kWhite},  {317, 614, 420, 420, kWhite},
    {25, 303, 99, 99, kGrey},    {25, 303, 200, 200, kGrey},  {25, 25, 99, 200, kGrey},
    {303, 303, 99, 200, kGrey},  {25, 303, 237, 237, kGrey},  {25, 303, 421, 421, kGrey},
    {25, 25, 237, 421, kGrey},   {303, 303, 237, 421, kGrey}, {317, 614, 99, 99, kGrey},
    {317, 614, 421, 421, kGrey}, {317, 317, 99, 421, kGrey},  {614, 614, 99, 421, kGrey},
};

}  // namespace

TEST_F(ServiceSelectionTest, APaintDrawsTitleBoxesLabelsAndTheSelectedHeaderLine)
{
    Enter(kServices);
    QueueClickItem(2);
    host_.Then([this] {
        // Whatever the paint leaves out keeps the mark.
        Mark(Main(), RECT{12, 44, 628, 98});
        InvalidateRect(Main(), NULL, TRUE);
        UpdateWindow(Main());

        HBITMAP title = LoadBitmap(hInst, "SER_STR");
        BITMAP bm;
        ASSERT_TRUE(GetObject(title, sizeof(bm), &bm));
        std::vector<COLORREF> picture = Render(bm.bmWidth, bm.bmHeight, [&](HDC hdc) {
            HDC mem = CreateCompatibleDC(hdc);
            HGDIOBJ old = SelectObject(mem, title);
            BitBlt(hdc, 0, 0, bm.bmWidth, bm.bmHeight, mem, 0, 0, SRCCOPY);
            SelectObject(mem, old);
            DeleteDC(mem);
        });
        DeleteObject(title);
        ExpectRegion(RECT{16, 53, 16 + bm.bmWidth, 53 + bm.bmHeight}, picture, "SER_STR");

        std::map<std::pair<int, int>, COLORREF> expected;
        for (const PixelRun& r : kBoxes)
            for (int y = r.y0; y <= r.y1; y++)
                for (int x = r.x0; x <= r.x1; x++)
                    expected[{x, y}] = r.colour;
        int wrong = 0;
        for (auto [at, colour] : expected)
            if (Pixel(at.first, at.second) != colour && wrong++ < 4)
                ADD_FAILURE() << "pixel " << at.first << "," << at.second << " is " << std::hex
                              << Pixel(at.first, at.second) << " instead of " << colour;

        struct Label {
            int x, y;
            std::string text;
        } labels[] = {{31, 84, "Servi\xE7o"}, {31, 221, "Contacto"}, {324, 84, "Descri\xE7\xE3o"}};
        for (const Label& l : labels) {
            HDC screen = GetDC(Main());
            HGDIOBJ old = SelectObject(screen, hFontB);
            int width = LOWORD(GetTextExtent(screen, l.text.c_str(), (int)l.text.size()));
            TEXTMETRIC tm;
            GetTextMetrics(screen, &tm);
            SelectObject(screen, old);
            ReleaseDC(Main(), screen);
            ExpectRegion(RECT{l.x, l.y, l.x + width, l.y + tm.tmHeight},
                         Render(width, tm.tmHeight,
                                [&](HDC hdc) {
                                    SelectObject(hdc, hFontB);
                                    SetBkColor(hdc, kLightGrey);
                                    TextOut(hdc, 0, 0, l.text.c_str(), (int)l.text.size());
                                }),
                         l.text);
        }

        ExpectRegion(HeaderStrip(), HeaderPicture(kServices[2].n2), "header after the paint");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Sub-titles wider than the strip, with short and missing ones between them:
// after each change of selection the rows between the bar and the frame show
// exactly what a fresh paint of the new service shows, up to the window's edge.
TEST_F(ServiceSelectionTest, AfterEachSelectionTheHeaderEqualsAFreshPaintOfTheNewService)
{
    const std::string kWide(80, 'W');
    const std::vector<Servico> kHeaders = {
        {"Larga", kWide, '1', "Texto", "Contacto"},
        {"Sem", "", '1', "Texto", "Contacto"},
        {"Curta", "Curta", '1', "Texto", "Contacto"},
        {"Acentos", std::string(40, '\xC9'), '1', "Texto", "Contacto"},
        {"Larga2", kWide + "M", '1', "Texto", "Contacto"},
    };
    Enter(kHeaders);
    for (int row : {4, 1, 0, 2, 3, 0, 4}) {
        QueueClickItem(row);
        host_.Then([this, row] {
            const RECT rows = {0, 44, 640, 70};
            std::vector<COLORREF> selected = Pixels(rows);
            EXPECT_TRUE(selected == FreshPaint(rows)) << "after item " << row;
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
