// What tests need to see of the files: how many are open, how many reads
// were made, and a way to make one read fail.
#pragma once

#include "platform/types.h"

namespace platform {

// Files opened with OpenFile and not yet closed.
int OpenFileCount();

// The _lread calls made so far.
DWORD ReadCount();

// Makes the n-th _lread call from now (1 = the next one) return -1, once.
// 0 disarms it.
void FailRead(DWORD n);

}  // namespace platform
