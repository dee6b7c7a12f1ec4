// Reads the subset of resource-script syntax the program's resources use:
//
//   #include "header.h"            takes the header's integer #defines
//   #define NAME value
//   NAME BITMAP "file.bmp"
//   NAME ICON "file.ico"
//   NAME DIALOG x, y, cx, cy
//   STYLE flags | ...   CAPTION "text"   FONT points, "face"
//   BEGIN                           (or '{')
//       DEFPUSHBUTTON "text", id, x, y, cx, cy [, style]
//       PUSHBUTTON "text", id, x, y, cx, cy [, style]
//       LISTBOX id, x, y, cx, cy [, style]
//       CONTROL "text", id, "class", style, x, y, cx, cy
//   END                             (or '}')
//
// Every control is a visible child; the button statements add a tab stop and
// their button style, LISTBOX a border and notification. Resources are
// numbered per type in the alphabetical order of their names, from 1.
#pragma once

#include <string>
#include <vector>

#include "script_model.h"

namespace rc {

// Parses `text` read from `file`; #include is looked up beside the script,
// then in `includeDirs`. Throws ScriptError at the first fault.
ResourceScript ParseScript(const std::string& file, const std::string& text,
                           const std::vector<std::string>& includeDirs);

}  // namespace rc
