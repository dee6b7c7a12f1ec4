// The accessible tree, from the window records, the controls' own messages
// and what GDI noted of each window's painting.
#include "platform/accessibility/accessible_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "platform/accessibility/painted_reading.h"
#include "platform/dialogs/modal_dialog.h"
#include "platform/gdi/device_context.h"
#include "platform/kernel/ascii_case.h"
#include "platform/kernel/windows1252.h"
#include "platform/resources.h"
#include "platform/user/window_list.h"

namespace platform {
namespace {

// The dialog manager's window class.
constexpr char kDialogClassName[] = "DIALOGWINDOW";
// A title is a text or a picture at most this high.
constexpr int kTitleHeight = 24;

// Other stands for a window that is no control: it is described by its child windows and by what
// was drawn into it.
enum class Kind { Button, Edit, ListBox, ScrollBar, Other };

// A record without a class gets the empty name and so ends as Other.
Kind KindOf(const Window& w)
{
    const char* name = w.cls != nullptr ? w.cls->name.c_str() : "";
    if (SameIgnoringAsciiCase(name, "BUTTON"))
        return Kind::Button;
    if (SameIgnoringAsciiCase(name, "EDIT"))
        return Kind::Edit;
    if (SameIgnoringAsciiCase(name, "LISTBOX"))
        return Kind::ListBox;
    if (SameIgnoringAsciiCase(name, "SCROLLBAR"))
        return Kind::ScrollBar;
    return Kind::Other;
}

RECT Moved(const RECT& r, POINT by)
{
    return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// The right and bottom edges are outside: a box from 10 to 20 has its middle at 15 and lies in an
// area from 0 to 16, not in one from 0 to 15. Judging by the middle gives an item that straddles
// an edge to one side only.
bool MiddleIn(const RECT& box, const RECT& area)
{
    int x = (box.left + box.right) / 2, y = (box.top + box.bottom) / 2;
    return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
}

// The window rectangle of a child in its top-level window's framebuffer.
RECT FramebufferBox(const Window& w)
{
    // The client area starts inside the border, so the window's corner is one border width back: a
    // client origin at 24 with a border of 1 gives 23. The size comes from the window rectangle,
    // of which only the differences matter.
    POINT origin = ClientOriginInFramebuffer(w);
    int b = BorderWidth(w);
    return RECT{origin.x - b, origin.y - b, origin.x - b + (w.rect.right - w.rect.left),
                origin.y - b + (w.rect.bottom - w.rect.top)};
}

RECT ClientBox(const Window& w)
{
    RECT client = ClientRectOf(w);
    return Moved(client, ClientOriginInFramebuffer(w));
}

// The text is passed as a C string, so it ends at its first zero byte.
std::string Utf8(const std::string& windows1252)
{
    return Windows1252ToUtf8(windows1252.c_str());
}

// A text as a reader gets it: CR LF becomes \n; `characters`, when given,
// receives for each byte of the original the character it became.
std::string ReadableText(const std::string& text, std::vector<int>* characters = nullptr)
{
    std::string kept;
    // One entry more than there are bytes, so that the end of the text can be looked up like any
    // other position.
    if (characters != nullptr)
        characters->assign(text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        // Noted before a CR is skipped, so the CR and its LF share one index: for "a", CR, LF, "b"
        // the entries are 0, 1, 1, 2 and 3. A CR without an LF is kept. Counting the bytes kept is
        // enough, since each Windows-1252 byte is one character.
        if (characters != nullptr)
            (*characters)[i] = static_cast<int>(kept.size());
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        kept += text[i];
    }
    if (characters != nullptr)
        characters->back() = static_cast<int>(kept.size());
    return Utf8(kept);
}

// The string table's entry of that name (a picture's, or "#id"), empty when none.
std::string StringNamed(const std::string& name)
{
    const Resource* r = FindResource(name.c_str(), ResourceType::String);
    return r != nullptr ? std::string(reinterpret_cast<const char*>(r->data), r->size) : std::string();
}

// A button's face text without its mnemonic marks; else the string with its
// identifier.
std::string ButtonName(const Window& w)
{
    // A mark is dropped and the character after it kept: "S&air" gives "Sair" and "A && B" gives
    // "A & B". An & at the very end has nothing to mark and stays.
    std::string name;
    for (size_t i = 0; i < w.text.size(); ++i) {
        if (w.text[i] == '&' && i + 1 < w.text.size())
            ++i;
        name += w.text[i];
    }
    if (name.empty())
        name = StringNamed("#" + std::to_string(w.id));
    return Utf8(name);
}

// The font's line height and each character's width, as the control draws.
struct Measures {
    // These defaults serve when no device context is to be had: a height of 1 and characters
    // without width.
    int lineHeight = 1;
    int widths[256] = {};
};

Measures MeasureFont(HWND hwnd)
{
    Measures m;
    HDC hdc = GetDC(hwnd);
    if (hdc == 0)
        return m;
    HFONT font = static_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    // A control that reports no font is measured with the one the context already holds.
    HGDIOBJ old = font != 0 ? SelectObject(hdc, font) : 0;
    TEXTMETRIC tm{};
    GetTextMetrics(hdc, &tm);
    m.lineHeight = std::max<int>(1, tm.tmHeight);
    for (int c = 0; c < 256; ++c) {
        char ch = static_cast<char>(c);
        // GetTextExtent packs the width into the low word and the height into the high word.
        m.widths[c] = LOWORD(GetTextExtent(hdc, &ch, 1));
    }
    // The context gets its own font back before it is released.
    if (old != 0)
        SelectObject(hdc, old);
    ReleaseDC(hwnd, hdc);
    return m;
}

// Two counts run side by side here: the control's messages and w.text count bytes, with CR LF as
// two, while the node's text and lines count characters, with it as one. The characters table
// turns the first into the second.
void DescribeEdit(const Window& w, AccessibleNode& node)
{
    node.role = AccessibleRole::Text;
    std::vector<int> characters;
    node.text = ReadableText(w.text, &characters);
    HWND hwnd = w.handle;
    int lines = static_cast<int>(SendMessage(hwnd, EM_GETLINECOUNT, 0, 0));
    int first = static_cast<int>(SendMessage(hwnd, EM_GETFIRSTVISIBLELINE, 0, 0));
    Measures m = MeasureFont(hwnd);
    RECT client = ClientBox(w);
    int height = client.bottom - client.top;
    for (int i = 0; i < lines; ++i) {
        LRESULT start = SendMessage(hwnd, EM_LINEINDEX, static_cast<WPARAM>(i), 0);
        // A line the control does not know, or one beyond the recorded text, ends the walk; the
        // characters table has no entry past the text's end.
        if (start < 0 || static_cast<size_t>(start) > w.text.size())
            break;
        LRESULT length = SendMessage(hwnd, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // Keeps start + length within the table even when the control reports a longer line than
        // the record holds.
        length = std::min<LRESULT>(length, static_cast<LRESULT>(w.text.size()) - start);
        AccessibleLine line;
        // For "ab", CR, LF, "cd" the second line starts at byte 4, which is character 3, and its
        // length is 5 - 3 = 2.
        line.start = characters[static_cast<size_t>(start)];
        line.length = characters[static_cast<size_t>(start + length)] - line.start;
        int y = (i - first) * m.lineHeight;
        // A line cut off at the bottom does not count as shown, except the first visible one,
        // which is shown even in a pane lower than a line. With lines of 13 in a pane of 30, two
        // are shown: the third would end at 39.
        line.shown = i >= first && (y + m.lineHeight <= height || i == first);
        if (line.shown) {
            line.top = client.top + y;
            line.bottom = line.top + m.lineHeight;
            int x = client.left;
            // The edges are one more than the line's characters: from 10, widths of 5 and 6 give
            // 10, 15 and 21.
            line.edges.push_back(x);
            for (LRESULT b = start; b < start + length; ++b) {
                x += m.widths[static_cast<unsigned char>(w.text[static_cast<size_t>(b)])];
                line.edges.push_back(x);
            }
        }
        node.lines.push_back(std::move(line));
    }
}

// What an owner-drawn item shows: its owner draws it once more, into a
// context of its own that draws nowhere, and what it drew is read.
std::vector<PaintedItem> DrawnItem(const Window& list, int index, const RECT& itemBox)
{
    PaintedContent seen;
    HDC screen = GetDC(list.handle);
    HDC hdc = CreateCompatibleDC(screen);
    // At least one pixel each way, so that an empty item box still gives a bitmap to draw on.
    int width = std::max<int>(1, itemBox.right - itemBox.left),
        height = std::max<int>(1, itemBox.bottom - itemBox.top);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    ReleaseDC(list.handle, screen);
    HGDIOBJ old = SelectObject(hdc, bitmap);
    if (gdi::DeviceContext* dc = gdi::FindDC(hdc)) {
        // While this is set, what the owner draws is noted in seen. It points to a local, so it is
        // cleared as soon as the drawing is done.
        dc->painted = &seen;
        // The item state stays zero, so the owner is asked for the plain look, neither selected
        // nor focused.
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = static_cast<UINT>(list.id);
        dis.itemID = static_cast<UINT>(index);
        dis.itemAction = ODA_DRAWENTIRE;
        dis.hwndItem = list.handle;
        dis.hDC = hdc;
        // The item is drawn at the origin, so the boxes read back are relative to the item and
        // their left edge is its indent.
        dis.rcItem = RECT{0, 0, width, height};
        dis.itemData =
            static_cast<DWORD>(SendMessage(list.handle, LB_GETITEMDATA, static_cast<WPARAM>(index), 0));
        SendMessage(list.parent, WM_DRAWITEM, static_cast<WPARAM>(list.id), reinterpret_cast<LPARAM>(&dis));
        dc->painted = nullptr;
    }
    // A bitmap still selected into a context cannot be deleted, so the old one goes back first.
    SelectObject(hdc, old);
    DeleteObject(bitmap);
    DeleteDC(hdc);
    return seen.Items();
}

void DescribeList(const Window& w, AccessibleNode& node)
{
    node.role = AccessibleRole::List;
    HWND hwnd = w.handle;
    int count = static_cast<int>(SendMessage(hwnd, LB_GETCOUNT, 0, 0));
    int selected = static_cast<int>(SendMessage(hwnd, LB_GETCURSEL, 0, 0));
    bool ownerDrawn = (w.style & LBS_OWNERDRAWFIXED) != 0;
    // An owner-drawn list without LBS_HASSTRINGS keeps only item data, and LB_GETTEXT would not
    // give a text; its words have to come from the drawing.
    bool strings = !ownerDrawn || (w.style & LBS_HASSTRINGS) != 0;
    RECT client = ClientBox(w);
    POINT origin = ClientOriginInFramebuffer(w);
    std::vector<int> indents;
    for (int i = 0; i < count; ++i) {
        AccessibleNode item;
        item.key = AccessibleKey{hwnd, AccessibleRole::ListItem, i};
        item.role = AccessibleRole::ListItem;
        RECT box{};
        SendMessage(hwnd, LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&box));
        item.box = Moved(box, origin);
        // An item that is only partly inside the client area still counts as shown, unlike a cut
        // line of an edit.
        item.shown = IsShown(w) && item.box.top < client.bottom && item.box.bottom > client.top;
        item.selected = i == selected;
        item.enabled = node.enabled;
        std::string text;
        if (strings) {
            LRESULT length = SendMessage(hwnd, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
            if (length > 0) {
                // LB_GETTEXTLEN leaves out the closing zero that LB_GETTEXT writes, hence one byte
                // more; the string is cut back to its text afterwards.
                text.resize(static_cast<size_t>(length) + 1);
                SendMessage(hwnd, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
                text.resize(std::strlen(text.c_str()));
            }
        }
        int indent = 0;
        if (ownerDrawn) {
            // The first drawn item with words decides the indent and, where the list holds no
            // strings, the text. Pictures before it are passed over, and an item drawn without
            // words keeps indent 0.
            for (const PaintedItem& p : DrawnItem(w, i, box)) {
                if (p.text.empty())
                    continue;
                indent = p.box.left;
                if (!strings)
                    text = p.text;
                break;
            }
        }
        indents.push_back(indent);
        item.name = Utf8(text);
        item.text = item.name;
        node.children.push_back(std::move(item));
    }
    // Items drawn at different indents are on levels, the least indented first.
    std::vector<int> steps = indents;
    std::sort(steps.begin(), steps.end());
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    // A list with a single indent gets no levels. Otherwise the level is the place of the indent
    // among the distinct ones, from 1: indents of 4, 20 and 4 give levels 1, 2 and 1.
    if (steps.size() > 1)
        for (size_t i = 0; i < node.children.size(); ++i)
            node.children[i].level =
                static_cast<int>(std::lower_bound(steps.begin(), steps.end(), indents[i]) - steps.begin()) +
                1;
}

void DescribeScrollBar(const Window& w, AccessibleNode& node)
{
    node.role = AccessibleRole::ScrollBar;
    GetScrollRange(w.handle, SB_CTL, &node.minimum, &node.maximum);
    node.value = GetScrollPos(w.handle, SB_CTL);
}

// What a drawn item is known by from one tree to the next: its words (or
// its picture) and its place, so that drawing it again in the same place
// keeps it the same node.
int StableIndex(const PaintedItem& item)
{
    uint32_t hash = 2166136261u;
    auto mix = [&](uint32_t byte) { hash = (hash ^ byte) * 16777619u; };
    for (unsigned char c : item.text)
        mix(c);
    // The zero keeps the words apart from the picture's name, so that the text "ab" does not hash
    // like the text "a" with the picture "b".
    mix(0);
    for (unsigned char c : item.picture)
        mix(c);
    // Only the top-left corner takes part; the size of the box does not change the key.
    for (LONG v : {item.box.left, item.box.top})
        for (int shift = 0; shift < 32; shift += 8)
            mix((static_cast<uint32_t>(v) >> shift) & 0xFF);
    // The top bit is cleared to keep the index from being negative: -1 marks the nodes of windows,
    // and Collect tells the two apart by the sign.
    return static_cast<int>(hash & 0x7FFFFFFF);
}

AccessibleNode PaintedNode(HWND top, const std::vector<PaintedItem>& all, size_t index, AccessibleRole role)
{
    const PaintedItem& item = all[index];
    AccessibleNode node;
    node.key = AccessibleKey{top, role, StableIndex(item)};
    node.role = role;
    node.box = item.box;
    node.bold = item.bold;
    // An item without words is a picture, named by its entry in the string table; the name stays
    // empty when there is none, and DescribeContent then drops the node.
    if (item.text.empty()) {
        node.name = Utf8(StringNamed(item.picture));
    } else {
        node.name = Utf8(item.text);
        node.text = node.name;
        AccessibleLine line;
        // Every byte of a Windows-1252 text is one character.
        line.length = static_cast<int>(item.text.size());
        line.shown = true;
        line.top = item.box.top;
        line.bottom = item.box.bottom;
        // The edges are spread evenly over the box, not measured: three characters from 10 to 40
        // give 10, 20, 30 and 40.
        for (int c = 0; c <= line.length; ++c)
            line.edges.push_back(item.box.left +
                                 (item.box.right - item.box.left) * c / std::max(1, line.length));
        node.lines.push_back(std::move(line));
    }
    return node;
}

RECT Union(const RECT& a, const RECT& b)
{
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The table's numbers index the window's own items, and own turns them into indexes of all, so
// PaintedNode always gets own[...]. Every row needs an entry for each column.
AccessibleNode TableNode(HWND top, const std::vector<PaintedItem>& all, const std::vector<size_t>& own,
                         const PaintedTable& table)
{
    AccessibleNode node;
    node.role = AccessibleRole::Table;
    // The first head, or the first cell of a table without heads, gives the table its key and the
    // start of its box. A table without heads therefore needs at least one row.
    size_t first = own[table.heads.empty() ? table.rows[0][0] : table.heads[0]];
    node.key = AccessibleKey{top, AccessibleRole::Table, StableIndex(all[first])};
    node.columns = static_cast<int>(table.columns);
    node.rows = static_cast<int>(table.rows.size());
    node.box = all[first].box;
    for (size_t c = 0; c < table.heads.size(); ++c) {
        AccessibleNode head = PaintedNode(top, all, own[table.heads[c]], AccessibleRole::ColumnHeader);
        head.column = static_cast<int>(c);
        node.box = Union(node.box, head.box);
        node.children.push_back(std::move(head));
    }
    for (size_t r = 0; r < table.rows.size(); ++r) {
        for (size_t c = 0; c < table.columns; ++c) {
            AccessibleNode cell = PaintedNode(top, all, own[table.rows[r][c]], AccessibleRole::Cell);
            cell.row = static_cast<int>(r);
            cell.column = static_cast<int>(c);
            node.box = Union(node.box, cell.box);
            node.children.push_back(std::move(cell));
        }
    }
    return node;
}

// Declared ahead because it and DescribeContent call each other for nested windows.
AccessibleNode DescribeChild(const Window& w);

// A window that is no control: its child windows and what was drawn into it,
// in reading order.
void DescribeContent(const Window& w, AccessibleNode& node)
{
    // What is drawn into child windows is noted with the top-level window, in framebuffer
    // coordinates. The items therefore have to be sorted out by place before they can be given to
    // this window.
    Window* top = TopLevelOf(const_cast<Window*>(&w));
    const std::vector<PaintedItem>& all = top->painted.Items();
    // children and childBoxes grow together: entry k of both is the same window.
    std::vector<AccessibleNode> children;
    std::vector<RECT> childBoxes;
    for (HWND c : w.children) {
        Window* child = FindWindowRecord(c);
        if (child == nullptr || !IsShown(*child))
            continue;
        children.push_back(DescribeChild(*child));
        childBoxes.push_back(FramebufferBox(*child));
    }

    // The items drawn into this window itself, not into a child.
    RECT client = ClientBox(w);
    std::vector<size_t> own;
    std::vector<PaintedItem> items;
    for (size_t i = 0; i < all.size(); ++i) {
        if (!MiddleIn(all[i].box, client))
            continue;
        // An item whose middle lies in a shown child belongs to that child, which describes it
        // itself if it is no control.
        if (std::any_of(childBoxes.begin(), childBoxes.end(),
                        [&](const RECT& b) { return MiddleIn(all[i].box, b); }))
            continue;
        // own and items run in step: items[i] is all[own[i]].
        own.push_back(i);
        items.push_back(all[i]);
    }

    // A text that labels a text or a list names it and is read just before it.
    std::vector<bool> used(items.size(), false);
    std::vector<int> labelOf(children.size(), -1);
    for (size_t k = 0; k < children.size(); ++k) {
        AccessibleNode& child = children[k];
        if (child.role != AccessibleRole::Text && child.role != AccessibleRole::List)
            continue;
        int label = LabelOf(items, childBoxes[k]);
        // A label names one child only; when two would share it, the first in the program's order
        // gets it.
        if (label < 0 || used[static_cast<size_t>(label)])
            continue;
        // Marked as used so that the label is not listed again among the loose texts; it is added
        // just before its child further down.
        used[static_cast<size_t>(label)] = true;
        labelOf[k] = label;
        child.label = Utf8(items[static_cast<size_t>(label)].text);
        child.name = child.label;
    }

    // The rest of what was drawn, as tables, texts and pictures.
    std::vector<AccessibleNode> painted;
    for (const PaintedTable& table : FindTables(items)) {
        for (size_t i : table.heads)
            used[i] = true;
        for (const auto& row : table.rows)
            for (size_t i : row)
                used[i] = true;
        painted.push_back(TableNode(top->handle, all, own, table));
    }
    for (size_t i = 0; i < items.size(); ++i) {
        if (used[i])
            continue;
        bool picture = items[i].text.empty();
        AccessibleNode n =
            PaintedNode(top->handle, all, own[i], picture ? AccessibleRole::Picture : AccessibleRole::Label);
        // A picture with no text is decoration.
        if (!n.name.empty())
            painted.push_back(std::move(n));
    }

    // The child windows in the order the program made them, which is the
    // order it reads in; each drawn thing in reading order, before the first
    // window that it reads before.
    std::vector<RECT> boxes;
    // The painted nodes come first in boxes and the children after them, so child k has index
    // painted.size() + k.
    for (const AccessibleNode& n : painted)
        boxes.push_back(n.box);
    for (const RECT& b : childBoxes)
        boxes.push_back(b);
    std::vector<size_t> rank(boxes.size());
    std::vector<size_t> order = ReadingOrder(boxes);
    // order lists the boxes by reading position and rank is its inverse: an order of 2, 0, 1 gives
    // ranks 1, 2, 0.
    for (size_t r = 0; r < order.size(); ++r)
        rank[order[r]] = r;
    std::vector<size_t> paintedOrder(order.size());
    paintedOrder.clear();
    for (size_t k : order)
        if (k < painted.size())
            paintedOrder.push_back(k);
    size_t next = 0;
    for (size_t k = 0; k < children.size(); ++k) {
        // Children never change places among themselves. If the reading order is A, child 1, B,
        // child 0, both A and B go in before child 0, and child 1 follows.
        while (next < paintedOrder.size() && rank[paintedOrder[next]] < rank[painted.size() + k])
            node.children.push_back(std::move(painted[paintedOrder[next++]]));
        if (labelOf[k] >= 0)
            node.children.push_back(
                PaintedNode(top->handle, all, own[static_cast<size_t>(labelOf[k])], AccessibleRole::Label));
        node.children.push_back(std::move(children[k]));
    }
    // What reads after the last child is still waiting and goes to the end.
    while (next < paintedOrder.size())
        node.children.push_back(std::move(painted[paintedOrder[next++]]));
}

AccessibleNode DescribeChild(const Window& w)
{
    AccessibleNode node;
    node.key = AccessibleKey{w.handle, AccessibleRole::Window, -1};
    node.box = FramebufferBox(w);
    // Set before the switch, because the items of a list copy it from their node.
    node.enabled = (w.style & WS_DISABLED) == 0;
    node.focused = GetFocus() == w.handle;
    switch (KindOf(w)) {
    case Kind::Button:
        node.role = AccessibleRole::Button;
        node.name = ButtonName(w);
        node.focusable = node.enabled;
        // The low four bits of a button's style hold its type.
        node.isDefault = (w.style & 0x0F) == BS_DEFPUSHBUTTON;
        break;
    case Kind::Edit:
        DescribeEdit(w, node);
        // A read-only pane is disabled only to keep the keyboard out; its
        // text is there to be read.
        if (w.style & ES_READONLY)
            node.enabled = true;
        break;
    case Kind::ListBox:
        node.focusable = node.enabled;
        DescribeList(w, node);
        break;
    case Kind::ScrollBar:
        node.focusable = node.enabled;
        DescribeScrollBar(w, node);
        break;
    case Kind::Other:
        node.name = Utf8(w.text);
        DescribeContent(w, node);
        break;
    }
    // The key was made before the kind was known, so its role is filled in last; FindNode compares
    // whole keys.
    node.key.role = node.role;
    return node;
}

// Tells a message box from other dialogs. A window without children does not pass.
bool OnlyButtons(const Window& w)
{
    for (HWND c : w.children) {
        Window* child = FindWindowRecord(c);
        if (child != nullptr && KindOf(*child) != Kind::Button)
            return false;
    }
    return !w.children.empty();
}

}  // namespace

AccessibleNode DescribeWindow(HWND topLevel)
{
    AccessibleNode node;
    Window* w = FindWindowRecord(topLevel);
    // An unknown handle or a child window gives an empty node with default values.
    if (w == nullptr || w->child)
        return node;
    node.key = AccessibleKey{topLevel, AccessibleRole::Window, -1};
    bool dialog = w->cls != nullptr && SameIgnoringAsciiCase(w->cls->name.c_str(), kDialogClassName);
    // A dialog with nothing but buttons for controls is an alert: its message is drawn, not held
    // in a control.
    node.role = !dialog           ? AccessibleRole::Window
                : OnlyButtons(*w) ? AccessibleRole::Alert
                                  : AccessibleRole::Dialog;
    node.key.role = node.role;
    node.name = Utf8(w->text);
    node.box = w->rect;
    node.enabled = (w->style & WS_DISABLED) == 0;
    node.modal = dialog && ActiveModalDialog() == topLevel;
    // The window itself holds the focus when none of its controls does.
    node.focused = GetFocus() == topLevel;
    node.shown = IsShown(*w);
    DescribeContent(*w, node);
    return node;
}

std::vector<HWND> DescribedWindows()
{
    std::vector<HWND> shown;
    for (HWND hwnd : TopLevelWindows()) {
        Window* w = FindWindowRecord(hwnd);
        // A window on its way out can still have a record, but it is no longer described.
        if (w != nullptr && !w->destroying && IsShown(*w))
            shown.push_back(hwnd);
    }
    return shown;
}

// Searches depth first. The pointer leads into the tree passed in and is good only as long as that
// tree is kept unchanged.
const AccessibleNode* FindNode(const AccessibleNode& tree, const AccessibleKey& key)
{
    if (tree.key == key)
        return &tree;
    for (const AccessibleNode& child : tree.children)
        if (const AccessibleNode* found = FindNode(child, key))
            return found;
    return nullptr;
}

// The focus is marked on windows and controls, not on list items: for a list with the focus this
// returns the list itself.
const AccessibleNode* FocusedNode(const AccessibleNode& tree)
{
    if (tree.focused)
        return &tree;
    for (const AccessibleNode& child : tree.children)
        if (const AccessibleNode* found = FocusedNode(child))
            return found;
    return nullptr;
}

namespace {

using Drawn = std::pair<std::string, std::tuple<int, int, int, int>>;

// The box is part of the identity, so a text that only moved counts as newly drawn.
Drawn DrawnOf(const AccessibleNode& n)
{
    return {n.name, {n.box.left, n.box.top, n.box.right, n.box.bottom}};
}

// Goes down only into nodes of windows, known by their negative index. The cells of a table and
// the items of a list are therefore not gathered, and a change in them alone is not announced. The
// root's own handle is not in the set either.
void Collect(const AccessibleNode& tree, std::vector<const AccessibleNode*>* painted, std::set<HWND>* windows)
{
    for (const AccessibleNode& child : tree.children) {
        if (child.key.index < 0)
            windows->insert(child.key.window);
        if (child.role == AccessibleRole::Label || child.role == AccessibleRole::Picture)
            painted->push_back(&child);
        if (child.key.index < 0)
            Collect(child, painted, windows);
    }
}

}  // namespace

// Chooses between two kinds of news. When the set of child windows has changed, a new screen is up
// and its title is enough; otherwise the labels that are new are read out. The result is empty
// when there is nothing to say.
std::string Announcement(const AccessibleNode& before, const AccessibleNode& after)
{
    std::vector<const AccessibleNode*> was, now;
    std::set<HWND> windowsBefore, windowsAfter;
    Collect(before, &was, &windowsBefore);
    Collect(after, &now, &windowsAfter);
    std::set<Drawn> old;
    for (const AccessibleNode* n : was)
        old.insert(DrawnOf(*n));
    std::vector<const AccessibleNode*> fresh;
    for (const AccessibleNode* n : now)
        if (!old.count(DrawnOf(*n)))
            fresh.push_back(n);

    if (windowsBefore != windowsAfter) {
        // The first new picture or bold text, in the tree's order, that is low enough for a title
        // is spoken alone; the rest of the new screen is left for the user to read.
        for (const AccessibleNode* n : fresh) {
            bool heading = n->role == AccessibleRole::Picture || n->bold;
            if (heading && n->box.bottom - n->box.top <= kTitleHeight)
                return n->name;
        }
        return std::string();
    }
    std::string said;
    for (const AccessibleNode* n : fresh) {
        // On an unchanged screen new pictures are passed over. If a label "1/8" gives way to
        // "2/8", just "2/8" is said; several new labels are joined with commas.
        if (n->role != AccessibleRole::Label)
            continue;
        if (!said.empty())
            said += ", ";
        said += n->name;
    }
    return said;
}

}  // namespace platform
