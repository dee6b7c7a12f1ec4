// The accessible tree of the shown windows told to the page, which mirrors it
// in HTML elements for screen readers: compact JSON, one object a node.
#pragma once

#include <string>
#include <vector>

#include "platform/accessibility/accessible_tree.h"

namespace platform {

// The trees as a JSON array of nodes. A node has its key as "id"
// ("window.role.index"), its role as "r" (the names of AccessibleRole in
// lower case), its box on the screen as "b" ([left, top, right, bottom]) and,
// where they are not their defaults, "n" name, "t" text, "lb" label,
// "e":0 disabled, "f":1 focused, "s":1 selected, "h":1 not shown, "m":1
// modal, "d":1 default, "lv" level, "v" [value, minimum, maximum], "row" and
// "col", and "c" its children.
std::string AccessibleTreeJson(const std::vector<AccessibleNode>& trees);

// What the page is told of the windows: their trees when they changed since
// it was last told, with what a reader should say of the change.
class AccessibleMirror {
public:
    // Describes the shown windows; tells the page when the description
    // differs from the one it has.
    void Tell();

private:
    std::vector<AccessibleNode> trees_;
    std::string told_;
};

}  // namespace platform
