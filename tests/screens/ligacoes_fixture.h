// The links screen on the headless host: a links file of made-up records,
// the table's pixels, texts as the fonts draw them, and a paint detector.
#pragma once

#include <string>
#include <vector>

#include "program_fixture.h"
#include "screens/ligacoes.h"

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
// A palette colour the program never draws: what is still this colour after
// a step was not painted by it.
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

struct Ligacao {
    std::string pais, nome, num, cod;
};

// Record i of the made-up files.
Ligacao Record(int i);
// A links file of `count` made-up records, or of the records given.
std::string LinksFile(int count);
std::string LinksFile(const std::vector<Ligacao>& records);

class LinksTest : public ProgramTest {
protected:
    void EnterLinks() { QueueClick(ID_LIGACOES); }
    HWND Bar() const { return Control(ID_SCR_LIGA); }
    int Position() const { return GetScrollPos(Bar(), SB_CTL); }
    int RangeMax() const;

    // Puts the table at a position and paints it afresh, inside a step.
    void ShowAt(int pos);
    // The pixels of the table's rows and rules, row by row.
    std::vector<COLORREF> Table() const;
    // Paints the table's rows and rules kUnpainted, inside a step.
    void MarkUnpainted();
    // The rows of the table that are no longer kUnpainted, as [top, bottom);
    // {0, 0} when none. Fails the test when they do not form one band.
    std::pair<int, int> PaintedBand() const;

    // Expects `text` drawn in `font` black on light grey with its cell's
    // top-left at (x, y), its first `shown` columns when that is given.
    void ExpectText(int x, int y, HFONT font, const std::string& text, int shown = -1) const;
    // Expects row r to show record `record`, or nothing when it is -1.
    void ExpectRow(int r, int record) const;
};
