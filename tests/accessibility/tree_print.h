// The accessible tree as lines of text, for test messages.
#pragma once

#include <string>

#include "platform/accessibility/accessible_tree.h"

std::string RoleName(platform::AccessibleRole role);
// One line per node, indented by depth: role, name, states.
std::string PrintTree(const platform::AccessibleNode& node, int depth = 0);
