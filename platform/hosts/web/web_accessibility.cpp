// The accessible tree for the page.
#include "platform/hosts/web/web_accessibility.h"

#include <cstdio>

// The page's side, in web_host.js.
extern "C" {
// The trees (UTF-8 JSON) and what a reader should say of the change (UTF-8, may be empty).
void quilvar_host_accessible(const char* json, const char* announcement);
}

namespace platform {
namespace {

// The result goes both into a node's "r" and into the middle of its "id", so a changed name here
// changes the ids the page receives as well.
const char* RoleName(AccessibleRole role)
{
    switch (role) {
    case AccessibleRole::Window:
        return "window";
    case AccessibleRole::Dialog:
        return "dialog";
    case AccessibleRole::Alert:
        return "alert";
    case AccessibleRole::Button:
        return "button";
    case AccessibleRole::Text:
        return "text";
    case AccessibleRole::List:
        return "list";
    case AccessibleRole::ListItem:
        return "listitem";
    case AccessibleRole::ScrollBar:
        return "scrollbar";
    case AccessibleRole::Label:
        return "label";
    case AccessibleRole::Picture:
        return "picture";
    case AccessibleRole::Table:
        return "table";
    case AccessibleRole::ColumnHeader:
        return "columnheader";
    case AccessibleRole::Cell:
        return "cell";
    }
    // Reached only by a value that is none of the enumerators; with no default case, a compiler
    // can warn when a new role is left out of the switch.
    return "window";
}

// A JSON string of UTF-8 text: quotes, backslashes and control characters escaped.
void String(const std::string& text, std::string* out)
{
    out->push_back('"');
    // Unsigned, because the bytes of a multi-byte UTF-8 character are 0x80 and above: as negative
    // chars they would pass the test for control characters below and be escaped one by one.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out->push_back('\\');
            out->push_back(static_cast<char>(c));
        } else if (c == '\n') {
            *out += "\\n";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            *out += escaped;
        } else {
            out->push_back(static_cast<char>(c));
        }
    }
    out->push_back('"');
}

// Begins with a comma, so it may only follow a member already written; Node writes "id", "r" and
// "b" first for that reason. The name is not escaped.
void Number(const char* name, int value, std::string* out)
{
    *out += ",\"";
    *out += name;
    *out += "\":";
    *out += std::to_string(value);
}

void Text(const char* name, const std::string& value, std::string* out)
{
    if (value.empty())
        return;
    *out += ",\"";
    *out += name;
    *out += "\":";
    String(value, out);
}

// `origin` is where the node's box is measured from on the screen, `inner`
// where its children's are: a top-level window's own box is on the screen
// already, the boxes in it are in its client area.
void Node(const AccessibleNode& node, POINT origin, POINT inner, std::string* out)
{
    *out += "{\"id\":\"";
    *out += std::to_string(node.key.window) + "." + RoleName(node.key.role) + "." +
            std::to_string(node.key.index);
    *out += "\",\"r\":\"";
    *out += RoleName(node.role);
    *out += "\",\"b\":[";
    *out += std::to_string(node.box.left + origin.x) + "," + std::to_string(node.box.top + origin.y) + "," +
            std::to_string(node.box.right + origin.x) + "," + std::to_string(node.box.bottom + origin.y) +
            "]";
    Text("n", node.name, out);
    Text("t", node.text, out);
    Text("lb", node.label, out);
    if (!node.enabled)
        Number("e", 0, out);
    if (node.focused)
        Number("f", 1, out);
    if (node.selected)
        Number("s", 1, out);
    if (!node.shown)
        Number("h", 1, out);
    if (node.modal)
        Number("m", 1, out);
    if (node.isDefault)
        Number("d", 1, out);
    if (node.level > 0)
        Number("lv", node.level, out);
    // A scroll bar writes its three numbers even when all are zero; for any other role they are
    // left out, whatever the node holds.
    if (node.role == AccessibleRole::ScrollBar)
        *out += ",\"v\":[" + std::to_string(node.value) + "," + std::to_string(node.minimum) + "," +
                std::to_string(node.maximum) + "]";
    // Row and column count from 0, so a negative number stands for none, unlike the level above,
    // where 0 does.
    if (node.row >= 0)
        Number("row", node.row, out);
    if (node.column >= 0)
        Number("col", node.column, out);
    if (!node.children.empty()) {
        *out += ",\"c\":[";
        for (size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0)
                out->push_back(',');
            // Passing `inner` twice measures all deeper nodes from the same client area, not from
            // their parent's box. In a window at (100, 50), a box at (10, 20) is written as (110,
            // 70) at any depth.
            Node(node.children[i], inner, inner, out);
        }
        out->push_back(']');
    }
    out->push_back('}');
}

}  // namespace

std::string AccessibleTreeJson(const std::vector<AccessibleNode>& trees)
{
    std::string out = "[";
    for (size_t i = 0; i < trees.size(); ++i) {
        if (i > 0)
            out.push_back(',');
        Node(trees[i], POINT{0, 0}, POINT{trees[i].box.left, trees[i].box.top}, &out);
    }
    out.push_back(']');
    return out;
}

// Compares the JSON rather than the nodes, so a change that the JSON does not carry tells the page
// nothing.
void AccessibleMirror::Tell()
{
    std::vector<AccessibleNode> trees;
    for (HWND hwnd : DescribedWindows())
        trees.push_back(DescribeWindow(hwnd));
    std::string json = AccessibleTreeJson(trees);
    // `told_` starts empty while the JSON is at least "[]", so the first call tells the page even
    // when there are no windows.
    if (json == told_)
        return;
    std::string said;
    for (const AccessibleNode& tree : trees)
        for (const AccessibleNode& old : trees_)
            if (old.key == tree.key) {
                // Only a window present in both descriptions is compared, the older one first; one
                // that has just appeared or gone adds nothing to `said`.
                std::string news = Announcement(old, tree);
                if (!news.empty())
                    said += (said.empty() ? "" : ", ") + news;
            }
    quilvar_host_accessible(json.c_str(), said.c_str());
    // Moved only after the call above has used the string. Both members are replaced together, so
    // the next comparison and its announcement start from the same state.
    told_ = std::move(json);
    trees_ = std::move(trees);
}

}  // namespace platform
