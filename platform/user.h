// USER: window classes, windows, the message queue, painting, input, focus,
// the standard controls, dialogs and message boxes, system colours.
#pragma once

#include "types.h"

// ---- Messages --------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NCDESTROY 0x0082
#define WM_GETDLGCODE 0x0087
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
// wParam is the control's id; lParam holds its window in the low word and the notification code in
// the high word.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
// wParam has 16 bits here, so a wheel distance and the MK_ flags cannot share it as two words, the
// way Win32 packs them.
#define WM_MOUSEWHEEL 0x020A
#define WHEEL_DELTA 120  // one notch of the wheel
// Control messages count up from here and overlap between classes: WM_USER + 10 is EM_GETLINECOUNT
// to an edit control and LB_GETTEXT to a list box, so the receiver's class decides the meaning.
#define WM_USER 0x0400

// WM_ACTIVATE
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_SYSCOMMAND
#define SC_CLOSE 0xF060

// WM_CTLCOLOR: the control type in the high word of lParam.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Mouse message wParam flags.
#define MK_LBUTTON 0x0001
// These are bits that add up: a left press with Shift held gives 0x0005, so test with & and not
// with ==.
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

typedef struct tagMSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Milliseconds in 32 bits, which wrap after some 49 days. Unsigned subtraction still gives the
    // right interval: 0x00000010 - 0xFFFFFFF0 is 32.
    DWORD time;
    POINT pt;
} MSG, *LPMSG;

// ---- Classes and windows ---------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

typedef struct tagWNDCLASS {
    UINT style;
    platform::WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // As 0 means no brush, a system colour is given as its index plus one; otherwise
    // COLOR_SCROLLBAR, index 0, would read as none.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
} WNDCLASS, *LPWNDCLASS;

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Both bits of WS_BORDER and WS_DLGFRAME together, so a test for a caption must compare the masked
// value with WS_CAPTION; a plain nonzero test also accepts a bare border.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
// The same bits as WS_GROUP and WS_TABSTOP: those apply to controls in a dialog, these to windows
// with a caption. Read them only together with the kind of window.
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
    (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

// With an int of 32 bits this is 32768, not the negative number it is in 16 bits; a value that
// went through a signed 16-bit variable no longer matches.
#define CW_USEDEFAULT ((int)0x8000)

// For a child window `menuOrId` is the control's id, kept in 16 bits, so an id of -1 arrives as
// 65535. `param` reaches WM_CREATE as lpCreateParams.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);

typedef struct tagCREATESTRUCT {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    // Size and position stand in the reverse of CreateWindow's order, so fill them by name rather
    // than by position.
    int cy;
    int cx;
    int y;
    int x;
    // Signed, unlike CreateWindow's argument: a WS_POPUP style reads as a negative number with the
    // same bits.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
} CREATESTRUCT, *LPCREATESTRUCT;

BOOL RegisterClass(const WNDCLASS* wc);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
// Equal to SW_SHOWNORMAL, as SW_MAXIMIZE is to SW_SHOWMAXIMIZED; a switch can have a case for only
// one of each pair.
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOW 5
BOOL ShowWindow(HWND hwnd, int cmdShow);
BOOL IsWindowVisible(HWND hwnd);
void UpdateWindow(HWND hwnd);
void GetClientRect(HWND hwnd, LPRECT rect);
void GetWindowRect(HWND hwnd, LPRECT rect);
// A point of the screen in the window's client coordinates.
void ScreenToClient(HWND hwnd, LPPOINT point);
// Takes a width and a height, whereas GetWindowRect gives edges: left 10 and right 110 make a
// width of 100.
void MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
HWND GetParent(HWND hwnd);
HWND GetDlgItem(HWND parent, int id);
int GetDlgCtrlID(HWND hwnd);
void SetWindowText(HWND hwnd, LPCSTR text);
// `max` counts the ending zero, so a buffer for the whole text needs GetWindowTextLength + 1
// bytes.
int GetWindowText(HWND hwnd, LPSTR buffer, int max);
int GetWindowTextLength(HWND hwnd);

#define GWW_HINSTANCE (-6)
#define GWW_ID (-12)
WORD GetWindowWord(HWND hwnd, int index);
#define GWL_STYLE (-16)
LONG GetWindowLong(HWND hwnd, int index);

// FARPROC is the dialog procedure type here, so such a procedure needs no cast. Free the instance
// only after the dialog using it has closed.
FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);

// ---- Messages and the queue ------------------------------------------------
BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last);
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
// The result tells whether a message was there, not whether to go on: unlike GetMessage, which
// returns 0 for WM_QUIT, it leaves that check to the caller's loop.
BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT remove);
// Call it before DispatchMessage: it makes the WM_CHAR that follows a WM_KEYDOWN, without which
// typed characters do not arrive.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Returns before the message is handled, so an address in lParam must stay valid until then.
// SendMessage returns after the handling and may be given a local buffer.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The result has 32 bits while lParam is as wide as a pointer: addresses can go in through lParam
// but do not fit in the result on a 64-bit system.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(platform::WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Timers ----------------------------------------------------------------
// WM_TIMER comes when nothing else waits, at most one per timer however late
// it is; with a procedure, DispatchMessage calls it instead of the window's.
// Setting a timer again restarts it with the new interval.
UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Painting --------------------------------------------------------------
typedef struct tagPAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[16];
} PAINTSTRUCT, *LPPAINTSTRUCT;

// A null rectangle stands for the whole client area.
void InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
void ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
// Marks the update region as painted, so a WM_PAINT handler that skips it is sent the message
// again. Pair it with EndPaint, and GetDC with ReleaseDC.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC hdc);
void ScrollWindow(HWND hwnd, int dx, int dy, LPCRECT scrollRect, LPCRECT clipRect);

// ---- Rectangles and their drawing ------------------------------------------
// A rectangle covers left..right-1, top..bottom-1.
void SetRect(LPRECT rect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rect);
BOOL IsRectEmpty(LPCRECT rect);
// The right and bottom edges are outside: a rectangle of 0, 0, 10, 10 holds the point 9, 9 but not
// 10, 9.
BOOL PtInRect(LPCRECT rect, POINT pt);
BOOL IntersectRect(LPRECT dest, LPCRECT a, LPCRECT b);
// Gives the smallest rectangle around both, gaps included: 0, 0, 10, 10 and 20, 20, 30, 30 make 0,
// 0, 30, 30. An exact union needs a Region.
BOOL UnionRect(LPRECT dest, LPCRECT a, LPCRECT b);
void OffsetRect(LPRECT rect, int dx, int dy);
// Moves each side, so the width changes by twice dx: 10 to 20 inflated by 2 becomes 8 to 22.
// Negative values shrink.
void InflateRect(LPRECT rect, int dx, int dy);

// The brush may be a system colour's index plus one (COLOR_WINDOW + 1).
int FillRect(HDC hdc, LPCRECT rect, HBRUSH brush);
// Drawn by inverting, so a second call with the same rectangle removes it.
void DrawFocusRect(HDC hdc, LPCRECT rect);

// ---- Input and focus -------------------------------------------------------
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
// Key codes are not characters: 0x25 is the left arrow in WM_KEYDOWN but a percent sign in
// WM_CHAR.
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_F1 0x70

// Two presses of the left button this close in time (and in place) are a double click.
UINT GetDoubleClickTime(void);
HWND SetFocus(HWND hwnd);
HWND GetFocus(void);
HWND GetActiveWindow(void);
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);
int GetKeyState(int virtualKey);

HICON LoadIcon(HINSTANCE instance, LPCSTR name);
// Copies the string numbered `id` of the string table into `buffer` (at most
// size - 1 bytes and a zero) and returns its length; 0 when there is none.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
// A number in the place of a pointer, at most 0xFFFF; it must be told apart by value and never
// read as text.
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
HCURSOR SetCursor(HCURSOR cursor);

// ---- System colours (the default colour scheme) ----------------------------
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
COLORREF GetSysColor(int index);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
// The indexes jump from 10 to 20 and from 21 to 36, so a table of metrics cannot be filled by
// position alone.
#define SM_CYVSCROLL 20
#define SM_CXHSCROLL 21
#define SM_CXDOUBLECLK 36
#define SM_CYDOUBLECLK 37
int GetSystemMetrics(int index);

// ---- Owner drawing ---------------------------------------------------------
#define ODT_LISTBOX 2
#define ODT_BUTTON 4

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004

// itemState may hold several of these at once, such as 0x0011 for an item both selected and
// focused.
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

typedef struct tagDRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    // Holds 32 bits, too few for a pointer on a 64-bit system; an index or a handle fits.
    DWORD itemData;
} DRAWITEMSTRUCT, *LPDRAWITEMSTRUCT;

typedef struct tagMEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    // Filled in by the receiver of WM_MEASUREITEM, whereas a DRAWITEMSTRUCT is only read.
    UINT itemHeight;
    DWORD itemData;
} MEASUREITEMSTRUCT, *LPMEASUREITEMSTRUCT;

// ---- BUTTON ----------------------------------------------------------------
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
// A number in the low bits, not a flag: 0x0B contains the bit of BS_DEFPUSHBUTTON, so compare the
// whole button type.
#define BS_OWNERDRAW 0x0000000BL
#define BN_CLICKED 0
#define BM_GETSTATE 0x0402
#define BM_SETSTATE 0x0403
#define BM_SETSTYLE 0x0404

// ---- EDIT ------------------------------------------------------------------
#define ES_LEFT 0x00000000L
#define ES_MULTILINE 0x00000004L
#define ES_AUTOVSCROLL 0x00000040L
#define ES_READONLY 0x00000800L
#define EM_GETLINECOUNT (WM_USER + 10)
#define EM_LINESCROLL (WM_USER + 6)
#define EM_GETFIRSTVISIBLELINE (WM_USER + 30)
#define EM_LINEINDEX (WM_USER + 11)   // wParam: a line; the offset of its first character
#define EM_LINELENGTH (WM_USER + 17)  // wParam: an offset; the length of its line

// ---- LISTBOX ---------------------------------------------------------------
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_HASSTRINGS 0x0040L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
// Returns the index the text was given, which with LBS_SORT need not be the last.
#define LB_ADDSTRING (WM_USER + 1)
#define LB_RESETCONTENT (WM_USER + 5)
// The index travels in the 16 bits of wParam: -1 arrives as 65535, and 70000 would become 4464.
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_GETTOPINDEX (WM_USER + 15)
#define LB_SETTOPINDEX (WM_USER + 24)
#define LB_GETITEMDATA (WM_USER + 26)
#define LB_SETITEMDATA (WM_USER + 27)
#define LB_GETITEMRECT (WM_USER + 25)
#define LB_GETITEMHEIGHT (WM_USER + 34)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
// HIWORD yields an unsigned word, so this code reads back as 65534 and equals -2 only after a cast
// to a signed 16-bit type.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// ---- SCROLLBAR -------------------------------------------------------------
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
// From here on the values are scroll actions, not bars, though the prefix is the same: SB_LINEDOWN
// and SB_VERT are both 1.
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, LPINT minPos, LPINT maxPos);
// The parts of a bar's state that fMask asks for, in full 32 bits: the
// range, the position, and the position the thumb is dragged to (for
// SB_THUMBTRACK and SB_THUMBPOSITION, whose WM_VSCROLL carries only 16 bits
// of it; the position itself once that is set again). False when cbSize is
// not the structure's size or the bar is not a SCROLLBAR control.
typedef struct tagSCROLLINFO {
    // To be set to sizeof(SCROLLINFO) before the call.
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    int nPos;
    int nTrackPos;
} SCROLLINFO, *LPSCROLLINFO;
#define SIF_RANGE 0x0001
#define SIF_POS 0x0004
#define SIF_TRACKPOS 0x0010
BOOL GetScrollInfo(HWND hwnd, int bar, LPSCROLLINFO info);

// ---- Dialogs ---------------------------------------------------------------
#define DS_MODALFRAME 0x80L
#define DS_SETFONT 0x40L
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTCHARS 0x0080
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_BUTTON 0x2000
// Returns only once the dialog has ended, with the value given to EndDialog.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, FARPROC dialogProc);
void EndDialog(HWND dialog, int result);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Message boxes ---------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
// Cuts out the button set, which is a number and not a flag: MB_YESNO | MB_ICONQUESTION is 0x0024,
// and the mask leaves 4.
#define MB_TYPEMASK 0x000F
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x0020
// Has the bits of both MB_ICONHAND and MB_ICONQUESTION, so the icon too must be compared as a
// whole field.
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONINFORMATION 0x0040
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style);
