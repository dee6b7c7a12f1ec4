// Basic types of the Win16-style layer: integer widths, handles, packing macros.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int BOOL;
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef unsigned int UINT;
typedef int32_t LONG;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef BYTE* LPBYTE;
typedef int* LPINT;

// wParam keeps its 16 bits. Handles and notification codes are packed into the
// two low words of lParam (MAKELPARAM, LOWORD, HIWORD); lParam is as wide as a
// pointer so that the messages that carry a record or a string (WM_CREATE,
// WM_DRAWITEM, WM_SETTEXT, LB_ADDSTRING ...) pass its address directly.
typedef uint16_t WPARAM;
typedef intptr_t LPARAM;
typedef int32_t LRESULT;

// Window, instance and drawing-object handles are 16 bits, 0 meaning none.
typedef uint16_t HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HBITMAP;
typedef HANDLE HICON;
typedef HANDLE HCURSOR;
typedef HANDLE HMENU;

// Memory handles are 32 bits so that a catalogue may hold more than 65,535 blocks.
typedef uint32_t HGLOBAL;

typedef int HFILE;

typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL 0
#endif

#define FAR
#define NEAR
#define PASCAL
#define CALLBACK
#define WINAPI
#define _export

#define LOWORD(l) ((WORD)((DWORD)(l)&0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w)&0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKEINTRESOURCE(i) ((LPCSTR)(uintptr_t)((WORD)(i)))

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)(c))
#define GetGValue(c) ((BYTE)(((WORD)(c)) >> 8))
#define GetBValue(c) ((BYTE)((c) >> 16))

typedef struct tagPOINT {
    int x;
    int y;
} POINT, *LPPOINT;

typedef struct tagRECT {
    int left;
    int top;
    int right;
    int bottom;
} RECT, *LPRECT;
typedef const RECT* LPCRECT;

// The procedure types keep their Win16 names inside the platform's namespace,
// so that a program may name its own window procedure WNDPROC.
namespace platform {
typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);
}  // namespace platform
typedef void (*TIMERPROC)(HWND, UINT, UINT, DWORD);
// A callable instance of a dialog procedure.
typedef platform::DLGPROC FARPROC;
