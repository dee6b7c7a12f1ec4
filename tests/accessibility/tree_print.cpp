/*
 * Writes an accessible node and all below it as one string, depth first, so a parent's line stands
 * above its children's. PrintTree builds the node's own line from the word RoleName gives, the
 * quoted name and the marks that apply, in a fixed order, then appends what its own calls for the
 * children return.
 */
#include "tree_print.h"

using platform::AccessibleNode;
using platform::AccessibleRole;

std::string RoleName(AccessibleRole role)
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
        return "item";
    case AccessibleRole::ScrollBar:
        return "scrollbar";
    case AccessibleRole::Label:
        return "label";
    case AccessibleRole::Picture:
        return "picture";
    case AccessibleRole::Table:
        return "table";
    case AccessibleRole::ColumnHeader:
        return "head";
    case AccessibleRole::Cell:
        return "cell";
    }
    // Reached by a role without a case above; its node still gets a line.
    return "?";
}

std::string PrintTree(const AccessibleNode& node, int depth)
{
    // Two spaces a level, so depth 3 starts with six. Depth must not be negative, as the cast
    // would make it a huge length.
    std::string line(static_cast<size_t>(depth) * 2, ' ');
    line += RoleName(node.role) + " \"" + node.name + "\"";
    if (!node.enabled)
        line += " disabled";
    if (node.focused)
        line += " focused";
    if (node.selected)
        line += " selected";
    if (node.modal)
        line += " modal";
    if (!node.shown)
        line += " hidden";
    if (node.level > 0)
        line += " level=" + std::to_string(node.level);
    // A range of 0 to 20 standing at 5 prints as 0..20@5.
    if (node.role == AccessibleRole::ScrollBar)
        line += " " + std::to_string(node.minimum) + ".." + std::to_string(node.maximum) + "@" +
                std::to_string(node.value);
    if (node.role == AccessibleRole::Table)
        line += " " + std::to_string(node.rows) + "x" + std::to_string(node.columns);
    if (node.role == AccessibleRole::Text)
        line += " [" + std::to_string(node.text.size()) + " bytes, " + std::to_string(node.lines.size()) +
                " lines]";
    line += "\n";
    for (const AccessibleNode& child : node.children)
        line += PrintTree(child, depth + 1);
    return line;
}
