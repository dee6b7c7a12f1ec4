// The accessible tree of each screen of the program, as the platform builds
// it from the windows and from what each screen drew: roles, names, states,
// texts, the list's levels, the links table, the dialogs and the
// announcements of changes.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/hosts/headless/modal_answers.h"
#include "platform/kernel/windows1252.h"
#include "program_fixture.h"
#include "screens/servicos.h"
#include "tree_print.h"

using platform::AccessibleNode;
using platform::AccessibleRole;
using platform::DescribeWindow;

namespace {

// What is looked for in a tree: role and name must both match exactly, so an empty name stands for
// a node without a name, not for any name.
struct Expected {
    AccessibleRole role;
    std::string name;
};

// The nodes of the tree in order, depth first.
void Flatten(const AccessibleNode& node, std::vector<const AccessibleNode*>* out)
{
    // A child is added before its own children, so a parent comes ahead of what it holds. The node
    // passed in is not added itself.
    for (const AccessibleNode& child : node.children) {
        out->push_back(&child);
        Flatten(child, out);
    }
}

// The pointers lead into the tree, which the caller must keep in a variable for as long as they
// are used. The root is not among them.
std::vector<const AccessibleNode*> Nodes(const AccessibleNode& tree)
{
    std::vector<const AccessibleNode*> all;
    Flatten(tree, &all);
    return all;
}

// The first match in depth-first order, or null when there is none. The pointer lives as long as
// the tree does.
const AccessibleNode* Find(const AccessibleNode& tree, AccessibleRole role, const std::string& name)
{
    for (const AccessibleNode* n : Nodes(tree))
        if (n->role == role && n->name == name)
            return n;
    return nullptr;
}

// `expected` appears in the tree in this order, other nodes between them.
void ExpectInOrder(const AccessibleNode& tree, const std::vector<Expected>& expected)
{
    std::vector<const AccessibleNode*> all = Nodes(tree);
    // Where the next search starts. After a match at index 4 it becomes 5, so one node cannot
    // answer two expectations, and a node that comes too early in the tree is not found.
    size_t at = 0;
    for (const Expected& e : expected) {
        auto found =
            std::find_if(all.begin() + static_cast<long>(at), all.end(),
                         [&](const AccessibleNode* n) { return n->role == e.role && n->name == e.name; });
        // A failed ASSERT leaves this helper but not the test that called it, whose later checks
        // still run. The whole tree is printed, since the missing node is often there under
        // another name or place.
        ASSERT_NE(found, all.end()) << RoleName(e.role) << " \"" << e.name << "\" after node " << at
                                    << " in\n"
                                    << PrintTree(tree);
        at = static_cast<size_t>(found - all.begin()) + 1;
    }
}

std::string WholeText(HWND pane)
{
    // Room for 4095 characters and the zero. GetWindowText cuts a longer text, so the sample texts
    // have to fit.
    char text[4096] = "";
    GetWindowText(pane, text, sizeof text);
    std::string kept;
    // The CR of each CR LF pair is dropped and a lone CR is kept: "a\r\nb" becomes "a\nb". Looking
    // one character ahead stays inside the text, as the last character is followed by the zero.
    for (const char* c = text; *c; ++c)
        if (!(c[0] == '\r' && c[1] == '\n'))
            kept += *c;
    // The window's text is in Windows-1252 and the tree's is in UTF-8, so it is converted before
    // the two are compared.
    return platform::Windows1252ToUtf8(kept.c_str());
}

// The bar's buttons in the order they are read, checked on each screen before that screen's own
// nodes.
const std::vector<Expected> kBar = {
    {AccessibleRole::Button, "Principal"},
    {AccessibleRole::Button, "Servi\u00e7os Quilvar"},
    {AccessibleRole::Button, "Liga\u00e7\u00f5es Internacionais"},
    {AccessibleRole::Button, "Bases de Dados"},
    {AccessibleRole::Button, "Ajuda"},
    {AccessibleRole::Button, "Sair"},
};

// The nodes need not be complete: ExpectInOrder lets others stand between them, so a case lists
// those that matter, in order.
struct ScreenCase {
    const char* what;
    int button;  // pressed to enter it; 0 for the main screen at start
    std::vector<Expected> nodes;
};

// The order of the cases counts. One run of the program goes through them all, each entered from
// the one before, and the main screen comes first because it is there at the start without a
// click. The links case gives the heads and the first row; the other rows' cells fall between
// these and the scroll bar.
const ScreenCase kScreens[] = {
    {"main",
     0,
     {{AccessibleRole::Picture, "QUILVAR, Comunica\u00e7\u00f5es de Dados, S.A."},
      {AccessibleRole::Text, ""},
      {AccessibleRole::ScrollBar, ""}}},
    {"databases",
     ID_BASES,
     {{AccessibleRole::Picture, "Bases de Dados"},
      {AccessibleRole::Label, "GUIA QUILVAR"},
      {AccessibleRole::Label, "TODOS OS TEMAS"},
      {AccessibleRole::Label, "1\\43"},
      {AccessibleRole::Button, "Primeira base de dados"},
      {AccessibleRole::Button, "Base de dados anterior"},
      {AccessibleRole::Button, "Lista das bases de dados"},
      {AccessibleRole::Button, "Base de dados seguinte"},
      {AccessibleRole::Button, "\u00daltima base de dados"},
      {AccessibleRole::Button, "Escolher o tema"},
      {AccessibleRole::Label, "Respons\u00e1vel pela Informa\u00e7\u00e3o"},
      {AccessibleRole::Text, "Respons\u00e1vel pela Informa\u00e7\u00e3o"},
      {AccessibleRole::Text, "Morada"},
      {AccessibleRole::Text, "Telefone/Fax"},
      {AccessibleRole::Text, "Servi\u00e7os Quilvar"},
      {AccessibleRole::Text, "Tipo de Acesso"},
      {AccessibleRole::Text, "Acesso/Custo"},
      {AccessibleRole::Text, "Descri\u00e7\u00e3o"},
      {AccessibleRole::Text, "Observa\u00e7\u00f5es"}}},
    {"links",
     ID_LIGACOES,
     {{AccessibleRole::Picture, "Liga\u00e7\u00f5es Internacionais"},
      {AccessibleRole::Table, ""},
      {AccessibleRole::ColumnHeader, "Pa\u00eds"},
      {AccessibleRole::ColumnHeader, "Nome da Rede"},
      {AccessibleRole::ColumnHeader, "DNIC"},
      {AccessibleRole::ColumnHeader, "Zona Tx."},
      {AccessibleRole::Cell, "\u00c1FRICA DO SUL"},
      {AccessibleRole::Cell, "SULDATA"},
      {AccessibleRole::Cell, "6718"},
      {AccessibleRole::Cell, "4"},
      {AccessibleRole::ScrollBar, ""},
      {AccessibleRole::Picture,
       "Pre\u00e7os. Minuto (*): zona 0, 4$50; zona 1, 27$00; zona 2, 52$00; zona 3, "
       "86$00; zona 4, 118$00. KSEGM.: zona 0, 3$20; zona 1, 19$00; zona 2, 31$00; zona "
       "3, 48$00; zona 4, 65$00. (*) Acesso ass\u00edncrono (X.28) pela rede "
       "telef\u00f3nica: ao pre\u00e7o do minuto soma-se o custo da chamada local. "
       "Estabelecimento de chamada: por cada chamada, 10$00. Sobretaxas de velocidade, "
       "sobre o minuto e o KSEGM.: acesso a 2400 bit/s, mais 20%; acesso a 9600 bit/s, "
       "mais 45%."}}},
    {"services",
     ID_SERVICOS,
     {{AccessibleRole::Picture, "Servi\u00e7os Quilvar"},
      {AccessibleRole::Label, "Rede p\u00fablica de dados por comuta\u00e7\u00e3o de pacotes"},
      {AccessibleRole::List, "Servi\u00e7o"},
      {AccessibleRole::ListItem, "Quilvar Dados"},
      {AccessibleRole::ListItem, "Acesso Directo X.25"},
      {AccessibleRole::Text, "Contacto"},
      {AccessibleRole::ScrollBar, ""},
      {AccessibleRole::Text, "Descri\u00e7\u00e3o"},
      {AccessibleRole::ScrollBar, ""}}},
    {"help",
     ID_AJUDA,
     {{AccessibleRole::Picture, "Bot\u00f5es de Navega\u00e7\u00e3o. Na aplica\u00e7\u00e3o: "}}},
};

}  // namespace

using AccessibleScreensTest = ProgramTest;

// Each screen: the bar first, then the screen's own nodes in reading order,
// the pressed screen's bar button disabled, the focus where the program put it.
TEST_F(AccessibleScreensTest, EachScreenHasItsNodesInOrderWithTheProgramsStates)
{
    // The loop queues the steps and Run() at the end carries them out, so a click and the checks
    // of its screen must be queued in pairs, the click first.
    for (const ScreenCase& screen : kScreens) {
        if (screen.button != 0)
            QueueClick(screen.button);
        // The step runs after the loop has ended. The reference stays good because it is to an
        // element of kScreens, which is static, and not to a local of the loop.
        host_.Then([this, &screen] {
            // Names the screen in the message of a failed check, since all the cases share the
            // same lines.
            SCOPED_TRACE(screen.what);
            AccessibleNode tree = DescribeWindow(Main());
            EXPECT_EQ(tree.role, AccessibleRole::Window);
            EXPECT_EQ(tree.name, "Direct\u00f3rio QUILVAR");
            ExpectInOrder(tree, kBar);
            std::vector<Expected> nodes = screen.nodes;
            // This case gives the beginning of a name, which ExpectInOrder, comparing whole names,
            // would not find. The picture is taken by its place instead, as the last child of the
            // window.
            if (screen.button == ID_AJUDA) {
                // The help picture's text is long: its start is enough.
                const AccessibleNode& last = tree.children.back();
                EXPECT_EQ(last.role, AccessibleRole::Picture);
                // A search backwards from position 0 can match there or nowhere, so 0 means that
                // the name starts with the expected text.
                EXPECT_EQ(last.name.rfind(nodes[0].name, 0), 0u) << last.name;
            } else {
                ExpectInOrder(tree, nodes);
            }
            // The tree is held against the windows themselves: each bar or screen button that has
            // a window must be enabled and focused exactly as USER says it is. Nodes without a
            // window have nothing to be asked and are passed over.
            for (const AccessibleNode& child : tree.children) {
                if (child.role != AccessibleRole::Button || child.key.window == 0)
                    continue;
                EXPECT_EQ(child.enabled, IsWindowEnabled(child.key.window) != 0) << child.name;
                EXPECT_EQ(child.focused, GetFocus() == child.key.window) << child.name;
            }
            const AccessibleNode* pressed =
                Find(tree, AccessibleRole::Button, screen.button == 0 ? "Principal" : "");
            if (pressed != nullptr) {
                EXPECT_FALSE(pressed->enabled);
            }
            const AccessibleNode* focused = platform::FocusedNode(tree);
            // With the focus on the main window or nowhere there is no control to look for.
            // Otherwise the tree must have a focused node, and it must be that of the same window.
            if (GetFocus() != Main() && GetFocus() != 0) {
                ASSERT_NE(focused, nullptr);
                EXPECT_EQ(focused->key.window, GetFocus());
            }
        });
    }
    // Queued last, so the program leaves after the checks of the last screen.
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// A pane's node holds its whole text, not only the lines shown, and where
// each shown line is; the scroll bar beside it tells its range and place.
TEST_F(AccessibleScreensTest, APaneHoldsItsWholeTextAndItsShownLines)
{
    host_.Then([this] {
        AccessibleNode tree = DescribeWindow(Main());
        const AccessibleNode* pane = platform::FindNode(tree, {Control(ID_INICIO), AccessibleRole::Text, -1});
        ASSERT_NE(pane, nullptr);
        // Both sides have line ends of a single LF: WholeText takes the CRs out of the window's
        // text.
        EXPECT_EQ(pane->text, WholeText(Control(ID_INICIO)));
        // The edit control counts the lines as it has wrapped them, so the tree must break the
        // text in the same places. An edit control has one line at least, which makes front() and
        // back() below valid.
        int lines = static_cast<int>(SendMessage(Control(ID_INICIO), EM_GETLINECOUNT, 0, 0));
        ASSERT_EQ(static_cast<int>(pane->lines.size()), lines);
        EXPECT_TRUE(pane->lines.front().shown);
        EXPECT_FALSE(pane->lines.back().shown) << "the sample welcome text is longer than its pane";
        // Each line is the text between its start and its length, and the
        // lines follow one another.
        for (size_t i = 1; i < pane->lines.size(); ++i)
            EXPECT_GE(pane->lines[i].start, pane->lines[i - 1].start + pane->lines[i - 1].length);
        const platform::AccessibleLine& first = pane->lines.front();
        // One edge before each character and one after the last: a line of 5 characters has 6
        // edges. The first is the pane's left side.
        EXPECT_EQ(static_cast<int>(first.edges.size()), first.length + 1);
        EXPECT_EQ(first.edges.front(), pane->box.left);
        const AccessibleNode* bar =
            platform::FindNode(tree, {Control(ID_SCR_INICIO), AccessibleRole::ScrollBar, -1});
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->minimum, 0);
        // The range counts lines from 0, so a pane of 20 lines gives 0 to 19, and the value is the
        // index of the first line shown.
        EXPECT_EQ(bar->maximum, lines - 1);
        EXPECT_EQ(bar->value, 0);
    });
    // Three steps down: the bar's value follows and the first shown line moves.
    for (int i = 0; i < 3; ++i)
        host_.Then(
            [this] { SendMessage(Main(), WM_VSCROLL, SB_LINEDOWN, MAKELONG(0, Control(ID_SCR_INICIO))); });
    host_.Then([this] {
        AccessibleNode tree = DescribeWindow(Main());
        const AccessibleNode* bar =
            platform::FindNode(tree, {Control(ID_SCR_INICIO), AccessibleRole::ScrollBar, -1});
        const AccessibleNode* pane = platform::FindNode(tree, {Control(ID_INICIO), AccessibleRole::Text, -1});
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(bar->value, 3);
        EXPECT_FALSE(pane->lines[2].shown);
        EXPECT_TRUE(pane->lines[3].shown);
        EXPECT_EQ(pane->lines[3].top, pane->box.top);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The services list: every item, the levels the owner's drawing shows (the
// sub-services indented), the selection following the program's.
TEST_F(AccessibleScreensTest, TheServicesListHasItsItemsLevelsAndSelection)
{
    QueueClick(ID_SERVICOS);
    host_.Then([this] {
        HWND list = Control(ID_SERV_LISTA);
        AccessibleNode tree = DescribeWindow(Main());
        const AccessibleNode* node = platform::FindNode(tree, {list, AccessibleRole::List, -1});
        ASSERT_NE(node, nullptr);
        int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
        // Checked first, as the loop uses one index for the list's items and for the tree's
        // children.
        ASSERT_EQ(static_cast<int>(node->children.size()), count);
        for (int i = 0; i < count; ++i) {
            const AccessibleNode& item = node->children[static_cast<size_t>(i)];
            char title[TEXTO_ITEM];
            // The level of the record, by the same function the drawing uses. DesenhaServico puts
            // level 1 at the item's left and any other level 12 pixels further in, and the tree
            // must come to the level the record has. The buffer needs the full TEXTO_ITEM
            // characters, since the title is written too.
            int level = TextoDoServico(i, title);
            EXPECT_EQ(item.level, level) << item.name;
            // EncheServicos leaves item 0 selected.
            EXPECT_EQ(item.selected, i == 0) << item.name;
        }
        EXPECT_TRUE(node->children.front().shown);
        // The frame round the list is 102 pixels high (99 to 201) and an item 16, so six whole
        // items fit at most, and the last one of a longer list is out of sight.
        EXPECT_FALSE(node->children.back().shown);
        SendMessage(list, LB_SETCURSEL, 2, 0);
        // LB_SETCURSEL sends no notification, so the test sends the one a user's choice would
        // cause. The 16-bit packing has the control's id in wParam, and the window and the code in
        // the low and high words of lParam. Without it MudaServico would not run, and the panes
        // and the header would stay as they were.
        SendMessage(Main(), WM_COMMAND, ID_SERV_LISTA, MAKELONG(list, LBN_SELCHANGE));
    });
    host_.Then([this] {
        AccessibleNode tree = DescribeWindow(Main());
        const AccessibleNode* node =
            platform::FindNode(tree, {Control(ID_SERV_LISTA), AccessibleRole::List, -1});
        ASSERT_NE(node, nullptr);
        // Both ends of the change are checked: the old item must lose the mark as the new one gets
        // it.
        EXPECT_FALSE(node->children[0].selected);
        EXPECT_TRUE(node->children[2].selected);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The links table: four heads and ten rows, whose cells follow the rows as
// the table scrolls (its rows move by ScrollWindow, one new row drawn).
TEST_F(AccessibleScreensTest, TheLinksTableFollowsItsScrolling)
{
    // Gives the cells of the first row under the heads, which have a role of their own and are not
    // counted as a row. It checks the table's size on the way, with EXPECT and a test for null,
    // because an ASSERT cannot be used in a function that returns a value.
    auto firstRow = [this] {
        AccessibleNode tree = DescribeWindow(Main());
        std::vector<std::string> row;
        for (const AccessibleNode* n : Nodes(tree))
            if (n->role == AccessibleRole::Cell && n->row == 0)
                row.push_back(n->name);
        const AccessibleNode* table = Find(tree, AccessibleRole::Table, "");
        EXPECT_NE(table, nullptr);
        if (table != nullptr) {
            EXPECT_EQ(table->rows, 10);
            EXPECT_EQ(table->columns, 4);
        }
        return row;
    };
    QueueClick(ID_LIGACOES);
    // The steps hold firstRow by reference. It is a local of the test, still alive while Run()
    // below carries them out.
    host_.Then([&] {
        EXPECT_EQ(firstRow(), (std::vector<std::string>{"\u00c1FRICA DO SUL", "SULDATA", "6718", "4"}));
        // The result is read in the next step. One line down, the second country must have become
        // row 0.
        SendMessage(Main(), WM_VSCROLL, SB_LINEDOWN, MAKELONG(0, Control(ID_SCR_LIGA)));
    });
    host_.Then([&] {
        EXPECT_EQ(firstRow(), (std::vector<std::string>{"ALEMANHA", "HANSANET", "2913", "1"}));
        SendMessage(Main(), WM_VSCROLL, SB_PAGEDOWN, MAKELONG(0, Control(ID_SCR_LIGA)));
    });
    host_.Then([&] {
        AccessibleNode tree = DescribeWindow(Main());
        int cells = 0;
        for (const AccessibleNode* n : Nodes(tree))
            cells += n->role == AccessibleRole::Cell;
        // Ten rows of four cells, after a whole page has moved. Texts left behind by the
        // scrolling, or rows not noted when drawn, would change the count.
        EXPECT_EQ(cells, 40) << PrintTree(tree);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The database list: a modal dialog with its caption, its list and its two
// buttons, the focus in it; the main window disabled under it.
TEST_F(AccessibleScreensTest, TheDatabaseListIsAModalDialog)
{
    // The button that opens the list belongs to the database screen, so that screen is entered
    // first.
    QueueClick(ID_BASES);
    QueueClick(ID_LIS);
    host_.Then([this] {
        HWND dialog = GetActiveWindow();
        // If no dialog had opened, the active window would be the main one and the checks below
        // would be made on the wrong tree.
        ASSERT_NE(dialog, Main());
        AccessibleNode tree = DescribeWindow(dialog);
        EXPECT_EQ(tree.role, AccessibleRole::Dialog);
        EXPECT_EQ(tree.name, "Lista das Bases de Dados");
        EXPECT_TRUE(tree.modal);
        ExpectInOrder(tree, {{AccessibleRole::Button, "OK"}, {AccessibleRole::Button, "Cancel"}});
        const AccessibleNode* list =
            platform::FindNode(tree, {GetDlgItem(dialog, ID_LISTA), AccessibleRole::List, -1});
        ASSERT_NE(list, nullptr);
        // The same 43 that the database screen shows as its total in "1\43".
        EXPECT_EQ(list->children.size(), 43u);
        EXPECT_EQ(list->children.front().name, "GUIA QUILVAR");
        EXPECT_EQ(list->children.front().level, 0) << "a list of one level has none";
        const AccessibleNode* focused = platform::FocusedNode(tree);
        ASSERT_NE(focused, nullptr);
        // The focus starts on the default button, not on the list.
        EXPECT_EQ(focused->name, "OK");
        EXPECT_TRUE(focused->isDefault);
        EXPECT_FALSE(DescribeWindow(Main()).enabled);
        std::vector<HWND> shown = platform::DescribedWindows();
        // The order counts here too: the main window first, then the dialog opened over it.
        EXPECT_EQ(shown, (std::vector<HWND>{Main(), dialog}));
        // Closes the dialog, so that the next step finds the main window enabled again and the
        // exit can be reached.
        platform::ClickDialogButton(IDCANCEL);
    });
    host_.Then([this] { EXPECT_TRUE(DescribeWindow(Main()).enabled); });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The exit question shown as a window: an alert with its text and buttons.
TEST_F(AccessibleScreensTest, TheExitQuestionIsAnAlert)
{
    host_.Then([this] {
        // Set before the close is asked for, so that it applies to the question. With 0 the box
        // stays open as a window, where the next step finds it and presses its button.
        host_.AnswerNextMessageBox(0);
        // Posted, not sent: a sent WM_CLOSE would return only once the question was answered, and
        // the step that answers it comes after this one.
        PostMessage(Main(), WM_CLOSE, 0, 0);
    });
    host_.Then([this] {
        HWND box = GetActiveWindow();
        AccessibleNode tree = DescribeWindow(box);
        EXPECT_EQ(tree.role, AccessibleRole::Alert) << PrintTree(tree);
        EXPECT_TRUE(tree.modal);
        // The wording is left open: any label with some text will do.
        bool hasText = false;
        for (const AccessibleNode* n : Nodes(tree))
            hasText = hasText || (n->role == AccessibleRole::Label && !n->name.empty());
        EXPECT_TRUE(hasText) << PrintTree(tree);
        ExpectInOrder(tree, {{AccessibleRole::Button, "Sim"}, {AccessibleRole::Button, "N\u00e3o"}});
        // Answering yes ends the program, so this test queues no exit of its own.
        platform::ClickDialogButton(IDYES);
    });
    EXPECT_EQ(Run(), 0);
}

// What is said of a change no focus event tells: the new screen's title, a
// database move's name and place, nothing for a change of nothing.
TEST_F(AccessibleScreensTest, ChangesAreAnnouncedByWhatWasDrawnAgain)
{
    // The last tree kept, to which the present one is compared. It is shared because the lambdas
    // are copied into the queue, and each copy must read and write the same tree. said() does not
    // replace it: a step from which the next change is to be measured calls keep() itself.
    auto before = std::make_shared<AccessibleNode>();
    auto keep = [this, before] { *before = DescribeWindow(Main()); };
    auto said = [this, before] { return platform::Announcement(*before, DescribeWindow(Main())); };
    host_.Then(keep);
    QueueClick(ID_BASES);
    host_.Then([&] {
        // For a whole new screen the title is enough: none of its other nodes is announced.
        EXPECT_EQ(said(), "Bases de Dados");
        keep();
    });
    QueueClick(ID_NEX);
    host_.Then([&] {
        std::string text = said();
        // The place after the name: the second of 43. The theme was not drawn anew with another
        // text, so it must not be repeated.
        EXPECT_NE(text.find(", 2\\43"), std::string::npos) << text;
        EXPECT_EQ(text.find("TODOS OS TEMAS"), std::string::npos) << "the selection stayed: " << text;
        keep();
    });
    // Nothing has happened since the last keep(), so nothing is said.
    host_.Then([&] { EXPECT_EQ(said(), ""); });
    // A theme chosen in its dialog: the selection's name and the new place.
    QueueClick(ID_TEM);
    // This step runs while the theme dialog is open. The entry has to be chosen before OK closes
    // it.
    host_.Then([] {
        platform::ClickDialogListEntry(ID_LISTA, 1);
        platform::ClickDialogButton(IDOK);
    });
    host_.Then([&] {
        std::string text = said();
        // A new theme starts at its first database. The total depends on the theme, so the check
        // stops at the separator.
        EXPECT_NE(text.find(", 1\\"), std::string::npos) << text;
        EXPECT_EQ(text.find("TODOS OS TEMAS"), std::string::npos) << text;
        EXPECT_NE(text, "") << "a theme was chosen";
    });
    QueueClick(ID_LIGACOES);
    host_.Then([&] {
        // The step before kept no tree, so this compares with the one kept after the move to the
        // second database. The theme's change is then part of the difference too, but the screen's
        // title alone must be said.
        EXPECT_EQ(said(), "Liga\u00e7\u00f5es Internacionais");
        keep();
    });
    // A service selected: its second title line, drawn again in its strip.
    QueueClick(ID_SERVICOS);
    host_.Then([&] {
        // Kept once the services screen is there, so that what is said next comes from the
        // selection and not from the change of screen.
        keep();
        HWND list = Control(ID_SERV_LISTA);
        SendMessage(list, LB_SETCURSEL, 5, 0);
        // As in the list's test, the notification has to be sent by hand. It makes
        // RedesenhaCabecalho fill the header strip and draw the sixth service's sub-title there.
        SendMessage(Main(), WM_COMMAND, ID_SERV_LISTA, MAKELONG(list, LBN_SELCHANGE));
    });
    host_.Then([&] {
        std::string text = said();
        EXPECT_NE(text, "") << "a service was selected";
        // The fill over the strip must have taken the old sub-title out of the notes before the
        // new one was drawn. Were it still noted, the old line could be read out with the new.
        EXPECT_EQ(text.find("Rede p\u00fablica de dados por comuta\u00e7\u00e3o de pacotes"),
                  std::string::npos)
            << "the first service's line is gone: " << text;
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
