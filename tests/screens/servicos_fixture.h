// The services screen on the headless host: a services file of made-up
// records, and what its items, its header line and its panes should show,
// drawn independently in memory contexts and compared pixel by pixel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "program_fixture.h"

struct Servico {
    std::string n1;
    std::string n2;  // the sub-title line; none when empty
    char nivel;      // the level section's first byte
    std::string texto;
    std::string cont;
};

std::string ServicesFile(const std::vector<Servico>& servicos);

// Where level `level` puts the folder and the text, from the item's left.
struct Colunas {
    int folder;
    int text;
};
Colunas ColumnsOf(int level);

class ServicesTest : public ProgramTest {
protected:
    // Writes the services file and enters the screen.
    void Enter(const std::vector<Servico>& servicos);
    HWND List() const { return Control(ID_SERV_LISTA); }

    std::string Text(int id) const;
    int Position(int idBarra) const { return GetScrollPos(Control(idBarra), SB_CTL); }
    int RangeMax(int idBarra) const;
    int Lines(int idPainel) const { return (int)SendMessage(Control(idPainel), EM_GETLINECOUNT, 0, 0); }
    int FirstLine(int idPainel) const
    {
        return (int)SendMessage(Control(idPainel), EM_GETFIRSTVISIBLELINE, 0, 0);
    }

    // A picture of width x height drawn by `draw` in a colour memory context.
    std::vector<COLORREF> Render(int width, int height, const std::function<void(HDC)>& draw) const;
    // Expects the rectangle of the main window to hold the picture, except
    // the pixels that `skip` names; reports the first few that differ.
    void ExpectRegion(const RECT& r, const std::vector<COLORREF>& picture, const std::string& what,
                      const std::function<bool(int, int)>& skip = nullptr) const;

    // What list row `row` shows for an item: its field, its folder with the
    // white taking the field colour, its text, and the focus rectangle.
    std::vector<COLORREF> ItemPicture(const std::string& text, Colunas at, bool selected, bool focused) const;
    RECT RowRect(int row) const;
    void ExpectItem(int row, const std::string& text, Colunas at, bool selected, bool focused) const;

    // The header strip, columns 139 to 627 (the inside of the frame) on rows
    // 53 to 67, as it shows a sub-title (none when empty).
    static RECT HeaderStrip() { return RECT{139, 53, 628, 68}; }
    std::vector<COLORREF> HeaderPicture(const std::string& n2) const;

    // Paints a rectangle of a window kMark, inside a step.
    void Mark(HWND hwnd, const RECT& r) const;
};

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kBlue = RGB(0, 0, 255);
// A palette colour the program never draws on this screen.
constexpr COLORREF kMark = RGB(255, 0, 255);
