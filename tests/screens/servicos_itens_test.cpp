// The items of the service list: their height, their pixels by level,
// selection and focus, the focus rectangle toggled by inversion, items drawn
// after the list has scrolled, and what one draw leaves behind.
#include "platform/gdi/gdi_hooks.h"
#include "platform/kernel/memory_hooks.h"
#include "platform/resources.h"
#include "resources/quilvar_resources.h"
#include "screens/servicos.h"
#include "servicos_fixture.h"

namespace {

// Four services of the levels that place the folder differently.
const std::vector<Servico> kLevels = {
    {"Alfa", "", '1', "Texto Alfa", "Contacto Alfa"},
    {"Beta", "", '0', "Texto Beta", "Contacto Beta"},
    {"Gama", "", '2', "Texto Gama", "Contacto Gama"},
    {"Delta", "", '9', "Texto Delta", "Contacto Delta"},
};

std::vector<Servico> Numbered(int count)
{
    static const char levels[] = "1220192122";
    std::vector<Servico> servicos;
    for (int i = 0; i < count; i++)
        servicos.push_back({"Servico " + std::to_string(i), "", levels[i % 10], "T", "C"});
    return servicos;
}

// Shows list items afresh, each drawn entirely.
void Repaint(HWND list)
{
    InvalidateRect(list, NULL, TRUE);
    UpdateWindow(list);
}

}  // namespace

TEST(ServiceMeasureTest, OnlyListBoxesGetTheItemHeight)
{
    struct Case {
        UINT type;
        BOOL answer;
        UINT height;
    } cases[] = {
        {ODT_LISTBOX, TRUE, 16},
        {ODT_BUTTON, FALSE, 7},
        {1, FALSE, 7},
        {3, FALSE, 7},
    };
    for (const Case& c : cases) {
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = c.type;
        mis.itemHeight = 7;
        EXPECT_EQ(MedeItem(&mis), c.answer) << c.type;
        EXPECT_EQ(mis.itemHeight, c.height) << c.type;
    }
}

TEST_F(ServicesTest, SixItemsOfSixteenPixelsShowAtATime)
{
    Enter(Numbered(10));
    host_.Then([this] {
        RECT client;
        GetClientRect(List(), &client);
        EXPECT_EQ(SendMessage(List(), LB_GETITEMHEIGHT, 0, 0), 16);
        EXPECT_EQ(client.bottom, 96);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ServicesTest, EachItemShowsItsFieldFolderAndTextByLevelSelectionAndFocus)
{
    struct Case {
        int record;
        Colunas at;
    } cases[] = {
        {0, {2, 20}},   // level 1, flush left
        {1, {14, 32}},  // level 0
        {2, {14, 32}},  // level 2
        {3, {14, 32}},  // level 9
    };
    Enter(kLevels);
    host_.Then([&] {
        for (const Case& c : cases)
            for (bool selected : {false, true})
                for (bool focused : {false, true}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "record " << c.record << (selected ? " selected" : "")
                                 << (focused ? " focused" : ""));
                    // The caret follows the selection; taking the selection
                    // away leaves the caret, hence the focus, on the item.
                    SendMessage(List(), LB_SETCURSEL, c.record, 0);
                    if (!selected)
                        SendMessage(List(), LB_SETCURSEL, (WPARAM)-1, 0);
                    SetFocus(focused ? List() : Control(ID_LIGACOES));
                    Repaint(List());
                    ExpectItem(c.record, kLevels[c.record].n1, c.at, selected, focused);
                }
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Four rows: the focus rectangle alone goes and comes back; the item itself
// (marked where no rectangle passes) is not drawn again until it is redrawn.
TEST_F(ServicesTest, AFocusOnlyNotificationTogglesTheRectangleAndARedrawBringsItBack)
{
    Enter(kLevels);
    host_.Then([this] {
        RECT row = RowRect(0);
        RECT mark = {row.left + 150, row.top + 5, row.left + 160, row.top + 10};
        auto marked = [&](int x, int y) { return PtInRect(&mark, POINT{x, y}); };
        std::vector<COLORREF> focused = ItemPicture("Alfa", {2, 20}, true, true);
        std::vector<COLORREF> plain = ItemPicture("Alfa", {2, 20}, true, false);

        SetFocus(List());
        ExpectRegion(row, focused, "focus taken");
        OffsetRect(&mark, -27, -101);
        Mark(List(), mark);
        OffsetRect(&mark, 27, 101);

        SetFocus(Control(ID_LIGACOES));
        ExpectRegion(row, plain, "focus gone", marked);
        EXPECT_EQ(Pixel(mark.left, mark.top), kMark) << "the item was drawn again";

        SetFocus(List());
        ExpectRegion(row, focused, "focus back", marked);
        EXPECT_EQ(Pixel(mark.left, mark.top), kMark) << "the item was drawn again";

        Repaint(List());
        ExpectRegion(row, focused, "redrawn with the focus");

        // A key moves the selection and the focus together.
        SendMessage(List(), WM_KEYDOWN, VK_DOWN, 0);
        ExpectItem(0, "Alfa", {2, 20}, false, false);
        ExpectItem(1, "Beta", {14, 32}, true, true);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ServicesTest, ItemsDrawnAfterTheListScrollsKeepTheirLevelAndFolder)
{
    std::vector<Servico> servicos = Numbered(10);
    auto expectRows = [&](int top, int selected, int caret) {
        for (int row = 0; row < 6; row++) {
            int record = top + row;
            ExpectItem(row, servicos[record].n1, ColumnsOf(servicos[record].nivel - '0'), record == selected,
                       record == caret);
        }
    };
    Enter(servicos);
    // The list's own down arrow, at the bottom of its bar, three times.
    for (int i = 0; i < 3; i++) {
        host_.Then([this] {
            RECT client;
            GetClientRect(List(), &client);
            platform::HeadlessHost::SendMouse(List(), WM_LBUTTONDOWN, client.right - 8, client.bottom - 4);
            platform::HeadlessHost::SendMouse(List(), WM_LBUTTONUP, client.right - 8, client.bottom - 4);
        });
        host_.Wait(1000);
    }
    host_.Then([&] {
        EXPECT_EQ(SendMessage(List(), LB_GETTOPINDEX, 0, 0), 3);
        expectRows(3, 0, -1);

        // The last item, chosen by key, scrolls into view with the open folder.
        SetFocus(List());
        SendMessage(List(), WM_KEYDOWN, VK_END, 0);
        UpdateWindow(List());
        EXPECT_EQ(SendMessage(List(), LB_GETTOPINDEX, 0, 0), 4);
        expectRows(4, 9, 9);
        EXPECT_EQ(Text(ID_SERV_CONT), "C");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Each draw makes three memory contexts, two bitmaps and a brush and loads a
// folder; none of it may stay, with the folders or without them.
TEST_F(ServicesTest, TenThousandItemDrawsLeaveNoObjectAndNoBlock)
{
    Enter(kLevels);
    host_.Then([this] {
        HDC hdc = GetDC(List());
        HGDIOBJ oldFont = SelectObject(hdc, hFont);
        const UINT actions[] = {ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS, ODA_DRAWENTIRE | ODA_FOCUS};
        const UINT states[] = {0, ODS_SELECTED, ODS_FOCUS, ODS_SELECTED | ODS_FOCUS};
        auto drawMany = [&](int count) {
            DWORD objects = platform::LiveObjectCount();
            DWORD blocks = platform::LiveBlockCount();
            for (int i = 0; i < count; i++) {
                DRAWITEMSTRUCT dis = {};
                dis.CtlType = ODT_LISTBOX;
                dis.CtlID = ID_SERV_LISTA;
                dis.itemID = i % 4;
                dis.itemAction = actions[i % 4];
                dis.itemState = states[(i / 4) % 4];
                dis.hwndItem = List();
                dis.hDC = hdc;
                SendMessage(List(), LB_GETITEMRECT, dis.itemID, (LPARAM)&dis.rcItem);
                dis.itemData = (DWORD)SendMessage(List(), LB_GETITEMDATA, dis.itemID, 0);
                DesenhaServico(&dis);
            }
            EXPECT_EQ(platform::LiveObjectCount(), objects);
            EXPECT_EQ(platform::LiveBlockCount(), blocks);
        };
        drawMany(10000);

        // Without the folders an item still gets its field and its text, and
        // leaves the context as it found it.
        platform::InstallResources(nullptr, 0);
        drawMany(1000);
        DRAWITEMSTRUCT dis = {};
        dis.itemID = 2;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = ODS_SELECTED;
        dis.hwndItem = List();
        dis.hDC = hdc;
        dis.itemData = 2;
        SendMessage(List(), LB_GETITEMRECT, 2, (LPARAM)&dis.rcItem);
        DesenhaServico(&dis);
        InstallQuilvarResources();
        EXPECT_EQ(GetTextColor(hdc), kBlack);
        EXPECT_EQ(GetBkColor(hdc), kWhite);
        // Where the folder would start, the field alone.
        for (int y = 2; y < 14; y++)
            for (int x : {14, 15})
                EXPECT_EQ(Pixel(27 + x, 101 + 32 + y), GetSysColor(COLOR_HIGHLIGHT)) << x << "," << y;

        SelectObject(hdc, oldFont);
        ReleaseDC(List(), hdc);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(ServicesTest, AListTextLongerThan256CharactersIsCutThere)
{
    std::string longTitle;
    for (int i = 0; i < 300; i++)
        longTitle += (char)('a' + i % 26);
    Enter({{longTitle, "", '1', "T", "C"}, {std::string(256, 'x'), "", '2', "T", "C"}});
    host_.Then([&] {
        char text[TEXTO_ITEM + 64];
        EXPECT_EQ(SendMessage(List(), LB_GETTEXTLEN, 0, 0), 256);
        SendMessage(List(), LB_GETTEXT, 0, (LPARAM)text);
        EXPECT_EQ(std::string(text), longTitle.substr(0, 256));
        EXPECT_EQ(SendMessage(List(), LB_GETTEXTLEN, 1, 0), 256);
        ExpectItem(0, longTitle.substr(0, 256), {2, 20}, true, false);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// An empty file leaves one record without any text block.
TEST_F(ServicesTest, AnEmptyServicesFileShowsOneEmptyItemAndEmptyPanes)
{
    WriteFile("serv.txt", "");
    QueueClick(ID_SERVICOS);
    host_.Then([this] {
        EXPECT_EQ(SendMessage(List(), LB_GETCOUNT, 0, 0), 1);
        EXPECT_EQ(SendMessage(List(), LB_GETTEXTLEN, 0, 0), 0);
        ExpectItem(0, "", {14, 32}, true, false);
        EXPECT_EQ(Text(ID_SERV_CONT), "");
        EXPECT_EQ(Text(ID_SERV_TEXTO), "");
        EXPECT_EQ(RangeMax(ID_SCR_CONT), 0);
        EXPECT_EQ(RangeMax(ID_SCR_TEXTO), 0);
        ExpectRegion(HeaderStrip(), HeaderPicture(""), "header strip");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Past 65,535 services, every item still shows its own text at its own
// level, at the top of the list and at its end: no index of an item goes
// through a 16-bit value on its way from the record to the row.
class ManyServicesTest : public ServicesTest, public ::testing::WithParamInterface<int> {};

TEST_P(ManyServicesTest, ItemsPastTheSixteenBitIndicesKeepTheirTextAndLevel)
{
    const int count = GetParam();
    std::vector<Servico> servicos = Numbered(count);
    auto expectRows = [&](int top, int selected) {
        for (int row = 0; row < 6; row++) {
            int record = top + row;
            ExpectItem(row, servicos[record].n1, ColumnsOf(servicos[record].nivel - '0'), record == selected,
                       record == selected);
        }
    };
    Enter(servicos);
    host_.Then([&] {
        SetFocus(List());
        Repaint(List());
        expectRows(0, 0);
        SendMessage(List(), WM_KEYDOWN, VK_END, 0);
        UpdateWindow(List());
        EXPECT_EQ(SendMessage(List(), LB_GETCURSEL, 0, 0), count - 1);
        expectRows(count - 6, count - 1);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ManyServicesTest, ::testing::Values(65536, 200000));
