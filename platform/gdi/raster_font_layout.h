// The raster font file layout the platform's fonts are stored in: the
// version 3.0 font file of the Win16 system, little-endian, with ABC glyph
// entries so that a glyph's ink may start before its pen position or reach
// past its advance. docs/fonts.md describes it field by field.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::fnt {

constexpr uint16_t kVersion3 = 0x0300;

// Byte offsets of the header fields that are read or written; the others
// are 0 in our files.
constexpr size_t kVersion = 0;    // WORD
constexpr size_t kSize = 2;       // DWORD, the whole file
constexpr size_t kCopyright = 6;  // 60 chars
constexpr size_t kCopyrightLength = 60;
constexpr size_t kType = 66;             // WORD, 0 = raster
constexpr size_t kPoints = 68;           // WORD
constexpr size_t kVertRes = 70;          // WORD, dots per inch
constexpr size_t kHorizRes = 72;         // WORD
constexpr size_t kAscent = 74;           // WORD
constexpr size_t kInternalLeading = 76;  // WORD
constexpr size_t kExternalLeading = 78;  // WORD
constexpr size_t kWeight = 83;           // WORD
constexpr size_t kCharSet = 85;          // BYTE
constexpr size_t kPixWidth = 86;         // WORD, 0 = variable pitch
constexpr size_t kPixHeight = 88;        // WORD, the cell height
constexpr size_t kPitchAndFamily = 90;   // BYTE
constexpr size_t kAvgWidth = 91;         // WORD
constexpr size_t kMaxWidth = 93;         // WORD
constexpr size_t kFirstChar = 95;        // BYTE
constexpr size_t kLastChar = 96;         // BYTE
constexpr size_t kDefaultChar = 97;      // BYTE, relative to kFirstChar
constexpr size_t kBreakChar = 98;        // BYTE, relative to kFirstChar
constexpr size_t kWidthBytes = 99;       // WORD
constexpr size_t kFace = 105;            // DWORD, offset of the face name
constexpr size_t kBitsOffset = 113;      // DWORD, offset of the first glyph's bits
constexpr size_t kFlags = 118;           // DWORD
constexpr size_t kHeaderSize = 148;      // the glyph table follows

constexpr uint32_t kFlagAbcProportional = 0x0008;
constexpr uint32_t kFlag1Color = 0x0010;
constexpr uint8_t kVariablePitch = 0x01;
constexpr uint8_t kFamilySwiss = 0x20;

// One glyph table entry: WORD width of the bitmap, DWORD offset of its bits,
// then the A, B and C spaces as 16.16 fixed-point DWORDs (A: pen to the
// bitmap's left edge, B: the bitmap's width, C: the bitmap's right edge to
// the next pen position). The table has one entry past the last character.
constexpr size_t kEntrySize = 18;
constexpr size_t kEntryWidth = 0;
constexpr size_t kEntryOffset = 2;
constexpr size_t kEntryA = 6;
constexpr size_t kEntryB = 10;
constexpr size_t kEntryC = 14;

// A glyph's bits: columns of 8 pixels, left to right; each column is one
// byte per cell row, top to bottom, the leftmost pixel in the high bit.
inline size_t GlyphBytes(int width, int cellHeight)
{
    return size_t((width + 7) / 8) * size_t(cellHeight);
}

}  // namespace platform::fnt
