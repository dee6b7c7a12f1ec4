// KERNEL: movable memory blocks, files by name, strings.
#pragma once

#include "types.h"

// Movable memory. Blocks are addressed by handle; 0 means no block.
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes);
HGLOBAL GlobalReAlloc(HGLOBAL block, DWORD bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// 0 when freed, the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL block);
// The size last asked for, 0 for a handle that names no block.
DWORD GlobalSize(HGLOBAL block);
// Additions of this platform. GlobalAllocCopy: a block of `bytes` whose first
// `count` bytes are copied from `source` and the rest are zero, as
// GlobalAlloc, lock, copy and unlock would give; it is meant for texts and
// other bytes, and its address need not be aligned for any larger type.
// GlobalTrim: gives back the room a block keeps behind its size to grow
// into; its size and content stay.
HGLOBAL GlobalAllocCopy(UINT flags, DWORD bytes, const void* source, DWORD count);
void GlobalTrim(HGLOBAL block);

// Files, opened by name relative to the current directory.
#define OF_READ 0x0000
#define HFILE_ERROR ((HFILE)-1)
#define OFS_MAXPATHNAME 128

typedef struct tagOFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    WORD nErrCode;
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
} OFSTRUCT, *LPOFSTRUCT;

HFILE OpenFile(LPCSTR name, LPOFSTRUCT info, UINT mode);
// The bytes read, 0 at the end of the file, -1 on error.
int _lread(HFILE file, void* buffer, UINT bytes);
// Origin 0 the start, 1 the current position, 2 the end; the new position or -1.
LONG _llseek(HFILE file, LONG offset, int origin);
HFILE _lclose(HFILE file);

// Writes a Windows-1252 text to standard error, as it stands.
void OutputDebugString(LPCSTR text);
// Addition of this platform: the name the program was started by (its file
// name, without the folder), which every message it writes to standard error
// starts with. The platform's own messages start with it too.
LPCSTR GetProgramName(void);

// Strings of Windows-1252 bytes.
LPSTR lstrcpy(LPSTR dest, LPCSTR src);
LPSTR lstrcpyn(LPSTR dest, LPCSTR src, int count);
LPSTR lstrcat(LPSTR dest, LPCSTR src);
int lstrlen(LPCSTR s);
int lstrcmpi(LPCSTR a, LPCSTR b);
// Makes the cb bytes at s small letters in place, as lstrcmpi compares them:
// two texts compare equal under lstrcmpi exactly when their small forms are
// the same bytes, and lstrcmpi orders them as their small forms' bytes. cb.
UINT AnsiLowerBuff(LPSTR s, UINT cb);
