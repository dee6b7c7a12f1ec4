// The program on the databases screen, with catalogues made up by each test
// and checks of what the screen shows: the panes, the header line, the
// buttons.
#pragma once

#include <string>
#include <vector>

#include "program_fixture.h"

// The entries of the list of the dialog open.
std::vector<std::string> DialogEntries();

class DatabasesTest : public ProgramTest {
protected:
    // A databases file of one record per name; each field reads as its
    // label and the name, "Resp NAME", "Morada NAME" and so on.
    static std::string Databases(const std::vector<std::string>& names);
    // A themes file: each theme is its header line and its names.
    struct Theme {
        std::string header;
        std::vector<std::string> names;
    };
    static std::string Themes(const std::vector<Theme>& themes);

    // Queued steps: enter the screen; press a button of it.
    void Enter() { QueueClick(ID_BASES); }
    void Press(int id, int times = 1);
    // Queued: open the theme list, pick entry k and confirm.
    void ChooseTheme(int k);

    // Immediate checks, for use inside a step.
    std::string PaneText(int id) const;
    // Every pane shows its own field of the record called name.
    void ExpectRecord(const std::string& name) const;
    void ExpectEmptyPanes() const;
    // The header band, rows 56 to 69 from column 139 to 627, as the lead mark,
    // the name, the selection and the counter drawn there alone would make it,
    // each cut where the next begins.
    void ExpectHeader(const std::string& name, const std::string& selection,
                      const std::string& counter) const;
    // True when some pixel of the rectangle (inclusive) has the colour.
    bool AnyPixel(int x0, int y0, int x1, int y1, COLORREF colour) const;
    // The resource picture drawn unchanged with its top-left corner at (x, y).
    void ExpectPicture(const char* name, int x, int y) const;
    // The text drawn in the font, black on light grey, at (x, y).
    void ExpectLabel(const char* text, int x, int y, HFONT font) const;
    // No catalogue array, database text or theme entry left locked.
    void ExpectNothingLocked() const;
    // Enabled states of first, previous, next and last; list and theme are
    // always enabled.
    void ExpectMoves(bool top, bool pre, bool nex, bool bot) const;
};
