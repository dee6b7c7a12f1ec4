// Key state as the program sees it, kept in step with the messages it fetches.
#pragma once

#include "platform/user.h"

namespace platform {

// Updates the key state that GetKeyState reports from a fetched message.
void NoteKeyStateOf(const MSG& msg);
// The state of the keys as the input arrives (for the MK_ flags of mouse messages).
bool IsKeyDownNow(int virtualKey);
void SetKeyDownNow(int virtualKey, bool down);

}  // namespace platform
