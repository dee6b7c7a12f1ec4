// GDI: device contexts, drawing objects, lines, rectangles, text, bitmaps.
#pragma once

#include "types.h"

// ---- Stock objects ---------------------------------------------------------
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
HGDIOBJ GetStockObject(int object);

#define PS_SOLID 0
#define PS_DOT 2
#define PS_NULL 5
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, void* buffer);

// ---- Fonts -----------------------------------------------------------------
#define LF_FACESIZE 32
#define FW_DONTCARE 0
#define FW_NORMAL 400
#define FW_BOLD 700
#define ANSI_CHARSET 0

typedef struct tagLOGFONT {
    int16_t lfHeight;
    int16_t lfWidth;
    int16_t lfEscapement;
    int16_t lfOrientation;
    int16_t lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    char lfFaceName[LF_FACESIZE];
} LOGFONT, *LPLOGFONT;

HFONT CreateFontIndirect(const LOGFONT* lf);

typedef struct tagTEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
} TEXTMETRIC, *LPTEXTMETRIC;

BOOL GetTextMetrics(HDC hdc, LPTEXTMETRIC tm);
// Width in the low word, height in the high word.
DWORD GetTextExtent(HDC hdc, LPCSTR text, int count);

// ---- Device context state --------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);

#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);

// Raster operations of lines and fills (binary).
#define R2_BLACK 1
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_COPYPEN 13
#define R2_WHITE 16
int SetROP2(HDC hdc, int mode);

// ---- Clipping --------------------------------------------------------------
// What GetClipBox says of the region that can be drawn in; 0 for no context.
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
// The smallest rectangle around what can be drawn, in logical coordinates.
int GetClipBox(HDC hdc, LPRECT rect);
// Whether any part of the rectangle (logical coordinates) can be drawn.
BOOL RectVisible(HDC hdc, LPCRECT rect);

// ---- Drawing ---------------------------------------------------------------
// The previous position, x in the low word and y in the high word.
DWORD MoveTo(HDC hdc, int x, int y);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count);
#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004
BOOL ExtTextOut(HDC hdc, int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, LPINT dx);
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);

// ---- Bitmaps ---------------------------------------------------------------
typedef struct tagBITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    BYTE bmPlanes;
    BYTE bmBitsPixel;
    void* bmBits;
} BITMAP, *LPBITMAP;

HBITMAP LoadBitmap(HINSTANCE instance, LPCSTR name);
HDC CreateCompatibleDC(HDC hdc);
BOOL DeleteDC(HDC hdc);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);

// Ternary raster operations: the operation index in the high word.
#define SRCCOPY 0x00CC0020L
#define SRCPAINT 0x00EE0086L
#define SRCAND 0x008800C6L
#define SRCINVERT 0x00660046L
#define SRCERASE 0x00440328L
#define NOTSRCCOPY 0x00330008L
#define NOTSRCERASE 0x001100A6L
#define MERGECOPY 0x00C000CAL
#define MERGEPAINT 0x00BB0226L
#define PATCOPY 0x00F00021L
#define PATPAINT 0x00FB0A09L
#define PATINVERT 0x005A0049L
#define DSTINVERT 0x00550009L
#define BLACKNESS 0x00000042L
#define WHITENESS 0x00FF0062L
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
