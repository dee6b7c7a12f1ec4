// The accessible tree: what a screen reader is told of a top-level window,
// built from what the platform knows (the windows, their classes, styles,
// texts, places, enabled state and focus, and what GDI drew into them), the
// same for every host. The program adds only what pixels cannot say: the
// string table names a button whose face is a picture (the string with the
// button's identifier) and gives the text of a picture that carries
// lettering (the string keyed by the picture's name).
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

namespace platform {

enum class AccessibleRole {
    Window,  // a top-level window
    Dialog,  // a dialog box
    Alert,   // a message box: a dialog of push buttons and a text
    Button,
    Text,  // a read-only multi-line text
    List,
    ListItem,
    ScrollBar,
    Label,    // a text drawn into a window
    Picture,  // a picture with lettering, named by its text
    Table,    // texts drawn in aligned rows and columns
    ColumnHeader,
    Cell,
};

// What a node is, for the hosts to know it again from one tree to the next:
// the window, what part of it, and which one.
struct AccessibleKey {
    HWND window = 0;
    AccessibleRole role = AccessibleRole::Window;
    // -1 for the window; a list item's place; for a drawn item (a text, a
    // picture, a table, a cell) a number made of its words and its place.
    int index = -1;

    bool operator==(const AccessibleKey&) const = default;
    auto operator<=>(const AccessibleKey&) const = default;
};

// A line of a node's text: its characters, and where each one is while the
// line is shown (the left edge of each and the right edge of the last).
struct AccessibleLine {
    int start = 0;   // characters into the text
    int length = 0;  // characters shown, without the line's end
    bool shown = false;
    int top = 0, bottom = 0;
    std::vector<int> edges;  // length + 1 positions across, when shown
};

struct AccessibleNode {
    AccessibleKey key;
    AccessibleRole role = AccessibleRole::Window;
    std::string name;                   // UTF-8, as the reader says it
    std::string text;                   // UTF-8, lines ending in \n: a text's whole content
    RECT box{};                         // the top-level window's client coordinates; a top-level
                                        // window's own is its client area on the screen
    std::vector<AccessibleLine> lines;  // how `text` is shown, line by line
    bool enabled = true;
    bool focusable = false;
    bool focused = false;
    bool selected = false;
    bool shown = true;                        // on the screen now (a list item scrolled away is not)
    bool modal = false;                       // a dialog that holds the input while it runs
    bool isDefault = false;                   // the button Enter presses
    bool bold = false;                        // a label drawn in a heavier font
    int level = 0;                            // a list item's level, from 1; 0 when the list has none
    int value = 0, minimum = 0, maximum = 0;  // a scroll bar's
    int rows = 0, columns = 0;                // a table's, heads not counted
    int row = -1, column = -1;                // a cell's or a head's place
    std::string label;                        // the label a text or a list has, as shown
    std::vector<AccessibleNode> children;
};

// The tree of a top-level window; a window that is not a live top-level one
// gives a node with no children and no name.
AccessibleNode DescribeWindow(HWND topLevel);

// The live top-level windows a reader can see: shown, in creation order.
std::vector<HWND> DescribedWindows();

// The node with that key in the tree, or null.
const AccessibleNode* FindNode(const AccessibleNode& tree, const AccessibleKey& key);
// The focused node of the tree, or null.
const AccessibleNode* FocusedNode(const AccessibleNode& tree);

// What a reader should say of a change between two trees of the same window
// that no focus or selection event says: a new screen's title (the topmost new
// picture or bold text one line high), or else the texts drawn again in place
// with new words (a header strip), in reading order, joined by ", ". Empty
// when there is nothing to say.
std::string Announcement(const AccessibleNode& before, const AccessibleNode& after);

}  // namespace platform
