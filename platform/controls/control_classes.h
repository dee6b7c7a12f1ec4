// The standard control classes: BUTTON, EDIT, LISTBOX and SCROLLBAR.
#pragma once

namespace platform {

// Registers the four classes through RegisterClass. Safe to call more than
// once: only the first call registers.
void RegisterControlClasses();

}  // namespace platform
