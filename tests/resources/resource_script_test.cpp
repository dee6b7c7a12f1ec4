// The program's resource script as the compiler reads it: the name table,
// the files, and every property of the two dialog templates.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/win16.h"
#include "script_parser.h"
#include "symbols.h"

namespace {

const std::string kSource = QUILVAR_SOURCE_DIR;
// Built from kSource, which must stay above it: constants in one file are initialized in the order
// they are written.
const std::string kScriptPath = kSource + "/resources/quilvar.rc";

class ProgramScript : public testing::Test {
protected:
    void SetUp() override
    {
        std::string text;
        ASSERT_TRUE(rc::ReadFile(kScriptPath, &text));
        script = rc::ParseScript(kScriptPath, text, {kSource});
    }

    // Gives the dialog of exactly this name, case included, or nullptr. The pointer leads into
    // `script` and is good only as long as the fixture keeps that unchanged.
    const rc::DialogResource* Dialog(const std::string& name) const
    {
        for (const rc::DialogResource& d : script.dialogs)
            if (d.name == name)
                return &d;
        return nullptr;
    }

    rc::ResourceScript script;
};

TEST_F(ProgramScript, BitmapsAreNumberedAlphabeticallyFromOne)
{
    // The expected numbering: an entry's place plus one is its number, so ABERTO is 1 and TOP_S is
    // 54. A new bitmap goes in at its sorted place, moves the numbers after it up by one, and
    // needs the upper limit below raised.
    const std::vector<std::string> alphabetical = {
        "ABERTO", "AJU_D",   "AJU_F",      "AJU_N", "AJU_S",   "BD_D",      "BD_F",    "BD_N",  "BD_S",
        "BD_STR", "BOT_D",   "BOT_F",      "BOT_N", "BOT_S",   "CONTACTOS", "FECHADO", "HELP",  "LIG_D",
        "LIG_F",  "LIG_N",   "LIG_PRECOS", "LIG_S", "LIG_STR", "LIS_F",     "LIS_N",   "LIS_S", "LOGO",
        "NEX_D",  "NEX_F",   "NEX_N",      "NEX_S", "PRE_D",   "PRE_F",     "PRE_N",   "PRE_S", "PRI_D",
        "PRI_F",  "PRI_N",   "PRI_S",      "SAI_F", "SAI_N",   "SAI_S",     "SER_D",   "SER_F", "SER_N",
        "SER_S",  "SER_STR", "TEM_F",      "TEM_N", "TEM_S",   "TOP_D",     "TOP_F",   "TOP_N", "TOP_S",
    };
    ASSERT_EQ(script.bitmaps.size(), alphabetical.size());
    std::vector<std::string> byNumber(alphabetical.size());
    for (const rc::FileResource& b : script.bitmaps) {
        // Both limits are fatal checks because the number is used as an index straight after them.
        ASSERT_GE(b.number, 1);
        ASSERT_LE(b.number, 54);
        // Two bitmaps with the same number would overwrite one slot and leave another empty. The
        // comparison after the loop then fails, so it proves the numbers unique as well as
        // ordered.
        byNumber[b.number - 1] = b.name;
        EXPECT_TRUE(std::filesystem::is_regular_file(b.path)) << b.name << ": " << b.path;
    }
    EXPECT_EQ(byNumber, alphabetical);
}

// Each resource type is numbered from 1 on its own: the icon and the first dialog are both 1,
// although there is also a bitmap 1.
TEST_F(ProgramScript, OneIconAndTwoDialogsNumberedByName)
{
    ASSERT_EQ(script.icons.size(), 1u);
    EXPECT_EQ(script.icons[0].name, "ICO");
    EXPECT_EQ(script.icons[0].number, 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(script.icons[0].path));
    ASSERT_EQ(script.dialogs.size(), 2u);
    // Fatal, because the number checks below dereference the same lookups.
    ASSERT_NE(Dialog("LST_BD"), nullptr);
    ASSERT_NE(Dialog("LST_TEMAS"), nullptr);
    EXPECT_EQ(Dialog("LST_BD")->number, 1);
    EXPECT_EQ(Dialog("LST_TEMAS")->number, 2);
}

struct ControlPlace {
    int x, y, cx, cy;
};

// What one template should hold, with places and sizes in dialog units, not pixels. The unnamed
// namespace keeps this type apart from the smaller DialogCase of the loading test.
struct DialogCase {
    const char* name;
    const char* caption;
    int x, y, cx, cy;
    ControlPlace ok, cancel, list;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const DialogCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds the parameter to ProgramScript, so each case parses the script afresh before its checks.
class DialogTemplates : public ProgramScript, public testing::WithParamInterface<DialogCase> {};

TEST_P(DialogTemplates, HaveTheirCaptionPlaceStyleFontAndControls)
{
    const DialogCase& c = GetParam();
    const rc::DialogResource* d = Dialog(c.name);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, c.caption);
    // Compared as one vector, so a failure prints all four numbers of both sides.
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{c.x, c.y, c.cx, c.cy}));
    // The whole value is compared, so a style bit too many fails just as a missing one does.
    // DS_SETFONT belongs to a template that carries a font, which the next checks look at.
    EXPECT_EQ(d->style, static_cast<uint32_t>(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU |
                                              DS_MODALFRAME | DS_SETFONT));
    EXPECT_TRUE(d->hasFont);
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->fontFace, "MS Sans Serif");

    // Fatal, since the loop below indexes three controls.
    ASSERT_EQ(d->controls.size(), 3u);
    // The styles all three controls share; each entry below adds its own.
    const uint32_t common = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    struct Expected {
        const char* className;
        const char* text;
        int id;
        ControlPlace at;
        uint32_t style;
    };
    // Matched by position, not by id, so the order of the controls in the script is tested too. In
    // a dialog that order is also the tab order.
    const Expected expected[3] = {
        {"BUTTON", "OK", IDOK, c.ok, common | BS_DEFPUSHBUTTON},
        {"BUTTON", "Cancel", IDCANCEL, c.cancel, common | BS_PUSHBUTTON},
        {"LISTBOX", "", 101, c.list, common | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS},
    };
    for (int i = 0; i < 3; ++i) {
        const rc::DialogControl& got = d->controls[i];
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(got.className, expected[i].className);
        EXPECT_EQ(got.text, expected[i].text);
        EXPECT_EQ(got.id, expected[i].id);
        EXPECT_EQ(
            (std::vector<int>{got.x, got.y, got.cx, got.cy}),
            (std::vector<int>{expected[i].at.x, expected[i].at.y, expected[i].at.cx, expected[i].at.cy}));
        EXPECT_EQ(got.style, expected[i].style);
    }
    // The comparison in the loop already rules out LBS_SORT. This check stays to give the reason,
    // should someone change the expected styles.
    EXPECT_EQ(d->controls[2].style & LBS_SORT, 0u) << "entries keep the order they are added in";
}

// The braces after the dialog's own place and size are the places of the OK button, the Cancel
// button and the list, in that order.
INSTANTIATE_TEST_SUITE_P(Program, DialogTemplates,
                         testing::Values(DialogCase{"LST_BD",
                                                    "Lista das Bases de Dados",
                                                    40,
                                                    62,
                                                    207,
                                                    111,
                                                    {149, 5, 50, 14},
                                                    {149, 23, 50, 14},
                                                    {9, 8, 129, 99}},
                                         DialogCase{"LST_TEMAS",
                                                    "Lista de Temas",
                                                    32,
                                                    53,
                                                    207,
                                                    114,
                                                    {148, 6, 50, 14},
                                                    {148, 24, 50, 14},
                                                    {8, 9, 130, 99}}),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             // The dialog name serves as the test's name, which works because it
                             // has only letters and underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
