// The databases screen on the headless host: the record at the cursor in the
// panes, the header line at its pixels, the decoration, the record a theme
// entry resolves to, and what the six buttons leave behind.
#include <string>
#include <vector>

#include "bases_fixture.h"
#include "drawing/paleta.h"
#include "platform/hosts/headless/modal_answers.h"

namespace {

const std::vector<std::string> kTen = {"ZERO",  "UM",   "DOIS", "TRES", "QUATRO",
                                       "CINCO", "SEIS", "SETE", "OITO", "NOVE"};

}  // namespace

TEST_F(DatabasesTest, EntryShowsTheFirstRecordAndEachMoveTheNext)
{
    WriteFile("ltbds.txt", Databases(kTen));
    Enter();
    host_.Then([this] {
        ExpectRecord("ZERO");
        ExpectHeader("ZERO", "TODOS OS TEMAS", "1\\10");
        ExpectMoves(false, false, true, true);
    });
    Press(ID_NEX, 3);
    host_.Then([this] {
        ExpectRecord("TRES");
        ExpectHeader("TRES", "TODOS OS TEMAS", "4\\10");
        ExpectMoves(true, true, true, true);
    });
    Press(ID_BOT);
    host_.Then([this] {
        ExpectRecord("NOVE");
        ExpectHeader("NOVE", "TODOS OS TEMAS", "10\\10");
        ExpectMoves(true, true, false, false);
        EXPECT_EQ(GetFocus(), Control(ID_PRE));
    });
    Press(ID_PRE);
    host_.Then([this] {
        ExpectRecord("OITO");
        ExpectMoves(true, true, true, true);
    });
    Press(ID_TOP);
    host_.Then([this] {
        ExpectRecord("ZERO");
        ExpectHeader("ZERO", "TODOS OS TEMAS", "1\\10");
        ExpectMoves(false, false, true, true);
        EXPECT_EQ(GetFocus(), Control(ID_NEX));
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// A catalogue of one database: every move button disabled on entry and
// after each command that could enable one.
TEST_F(DatabasesTest, OneDatabaseLeavesEveryMoveDisabled)
{
    WriteFile("ltbds.txt", Databases({"UNICA"}));
    WriteFile("lstbds.txt", Themes({{"[TEMA]", {"UNICA"}}}));
    Enter();
    host_.Then([this] {
        ExpectMoves(false, false, false, false);
        ExpectHeader("UNICA", "TODOS OS TEMAS", "1\\1");
    });
    QueueClick(ID_LIS);
    host_.Then([] {
        platform::ClickDialogListEntry(ID_LISTA, 0);
        platform::ClickDialogButton(IDOK);
    });
    host_.Then([this] { ExpectMoves(false, false, false, false); });
    ChooseTheme(1);
    host_.Then([this] {
        ExpectMoves(false, false, false, false);
        ExpectHeader("UNICA", "TEMA", "1\\1");
    });
    ChooseTheme(0);
    host_.Then([this] { ExpectMoves(false, false, false, false); });
    QueueClick(ID_SERVICOS);
    Enter();
    host_.Then([this] { ExpectMoves(false, false, false, false); });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(DatabasesTest, LeavingAtTheLastRecordAndComingBackKeepsTheCursor)
{
    WriteFile("ltbds.txt", Databases(kTen));
    WriteFile("lstbds.txt", Themes({{"[PARES]", {"zero", "dois", "quatro"}}}));
    Enter();
    Press(ID_BOT);
    QueueClick(ID_SERVICOS);
    Enter();
    host_.Then([this] {
        ExpectRecord("NOVE");
        ExpectHeader("NOVE", "TODOS OS TEMAS", "10\\10");
        ExpectMoves(true, true, false, false);
        EXPECT_EQ(GetFocus(), Control(ID_AJUDA));
    });
    ChooseTheme(1);
    Press(ID_NEX);
    QueueClick(ID_LIGACOES);
    Enter();
    host_.Then([this] {
        ExpectRecord("DOIS");
        ExpectHeader("DOIS", "PARES", "2\\3");
        ExpectMoves(true, true, true, true);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// A theme entry names its database without regard to letter case, accented
// capitals included; of two databases differing only in case the later one
// wins; an entry that names none shows the first database. A repaint of the
// whole window after each move shows the same.
TEST_F(DatabasesTest, ThemeEntriesResolveWithoutRegardToLetterCase)
{
    WriteFile("ltbds.txt", Databases({"ALFA", "Beta", "GAMA", "beta", "\xC1GUA",
                                      "\xC7"
                                      "EU"}));
    WriteFile("lstbds.txt", Themes({{"[CASOS]",
                                     {"alfa", "BETA", "\xE1gua", "NADA", "gAmA",
                                      "\xE7"
                                      "eu"}}}));
    struct Step {
        const char* shown;  // the record's name, as the databases file writes it
        const char* counter;
    };
    static const Step kSteps[] = {
        {"ALFA", "1\\6"},
        {"beta", "2\\6"},
        {"\xC1GUA", "3\\6"},
        {"ALFA", "4\\6"},
        {"GAMA", "5\\6"},
        {"\xC7"
         "EU",
         "6\\6"},
    };
    Enter();
    ChooseTheme(1);
    for (size_t i = 0; i < std::size(kSteps); i++) {
        if (i > 0)
            Press(ID_NEX);
        host_.Then([this, i] {
            SCOPED_TRACE(::testing::Message() << "theme entry " << i);
            ExpectRecord(kSteps[i].shown);
            ExpectHeader(kSteps[i].shown, "CASOS", kSteps[i].counter);
            InvalidateRect(Main(), NULL, TRUE);
            UpdateWindow(Main());
            ExpectHeader(kSteps[i].shown, "CASOS", kSteps[i].counter);
            ExpectNothingLocked();
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

TEST_F(DatabasesTest, TheSelectionNameIsTheThemeHeaderWithoutItsBrackets)
{
    WriteFile("ltbds.txt", Databases({"ALFA"}));
    // The first line is a theme line whatever it begins with.
    WriteFile("lstbds.txt",
              Themes({{"<X>", {"ALFA"}}, {"[ABC]", {"ALFA"}}, {"[]", {"ALFA"}}, {"[", {"ALFA"}}}));
    struct Case {
        int theme;
        const char* name;
    };
    static const Case kCases[] = {{2, "ABC"}, {3, ""}, {4, ""}, {1, "X"}, {0, "TODOS OS TEMAS"}};
    Enter();
    QueueClick(ID_TEM);
    host_.Then([] {
        EXPECT_EQ(DialogEntries(), (std::vector<std::string>{"TODOS OS TEMAS", "X", "ABC", "", ""}));
        platform::TypeDialogKey(VK_ESCAPE);
    });
    for (const Case& c : kCases) {
        ChooseTheme(c.theme);
        host_.Then([this, &c] {
            SCOPED_TRACE(::testing::Message() << "theme " << c.theme);
            ExpectHeader("ALFA", c.name, "1\\1");
        });
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Act_Bd clears the band with the null-pen rectangle from (139, 56) to
// (629, 71): columns 139 to 627, rows 56 to 69, nothing around them.
TEST_F(DatabasesTest, EachMoveClearsTheHeaderBandAndOnlyIt)
{
    WriteFile("ltbds.txt", Databases({"UMA BASE DE NOME MUITO COMPRIDO", "CURTA"}));
    Enter();
    host_.Then([this] {
        HDC hdc = GetDC(Main());
        for (POINT p : {POINT{139, 56}, POINT{627, 69}, POINT{138, 60}, POINT{628, 60}, POINT{300, 55}})
            SetPixel(hdc, p.x, p.y, PRETO);
        ReleaseDC(Main(), hdc);
    });
    Press(ID_NEX);
    host_.Then([this] {
        ExpectHeader("CURTA", "TODOS OS TEMAS", "2\\2");
        EXPECT_EQ(Pixel(138, 60), PRETO);
        EXPECT_EQ(Pixel(628, 60), PRETO);
        EXPECT_EQ(Pixel(300, 55), PRETO);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// A name that runs past x = 400 is cut there: nothing of it shows after the
// selection name.
TEST_F(DatabasesTest, ALongNameIsCutWhereTheSelectionNameBegins)
{
    const std::string kLong = "BASE DE DADOS DE NOME EXTRAORDINARIAMENTE COMPRIDO E QUE NAO CABE";
    WriteFile("ltbds.txt", Databases({kLong}));
    Enter();
    host_.Then([this, kLong] {
        ExpectHeader(kLong, "TODOS OS TEMAS", "1\\1");
        EXPECT_TRUE(AnyPixel(380, 57, 399, 69, AZUL)) << "the name reaches x = 400";
        EXPECT_FALSE(AnyPixel(500, 56, 600, 69, AZUL)) << "the name shows after the selection";
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Past 9,999 the counter shows every digit, its right edge still at 625.
TEST_F(DatabasesTest, TheCounterShowsSixDigitsRightAlignedAt625)
{
    std::vector<std::string> names;
    for (int i = 0; i < 100000; i++)
        names.push_back("B" + std::to_string(i));
    WriteFile("ltbds.txt", Databases(names));
    Enter();
    host_.Then([this] { ExpectHeader("B0", "TODOS OS TEMAS", "1\\100000"); });
    Press(ID_BOT);
    Press(ID_PRE);
    host_.Then([this] {
        ExpectRecord("B99998");
        ExpectHeader("B99998", "TODOS OS TEMAS", "99999\\100000");
        EXPECT_TRUE(AnyPixel(618, 57, 624, 69, AZUL)) << "the counter ends just before x = 625";
        EXPECT_FALSE(AnyPixel(625, 56, 627, 69, AZUL)) << "nothing of it from x = 625 on";
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// A theme without databases: empty panes and name, "0\0", no move, an
// empty list; leaving and coming back changes nothing.
TEST_F(DatabasesTest, AThemeWithoutDatabasesIsAnEmptySelection)
{
    WriteFile("ltbds.txt", Databases(kTen));
    WriteFile("lstbds.txt", Themes({{"[CHEIO]", {"UM", "DOIS"}}, {"[VAZIO]", {}}}));
    Enter();
    Press(ID_NEX, 2);
    ChooseTheme(2);
    host_.Then([this] {
        ExpectEmptyPanes();
        ExpectHeader("", "VAZIO", "0\\0");
        ExpectMoves(false, false, false, false);
        ExpectNothingLocked();
    });
    QueueClick(ID_LIS);
    host_.Then([] {
        EXPECT_EQ(SendMessage(GetDlgItem(GetActiveWindow(), ID_LISTA), LB_GETCOUNT, 0, 0), 0);
        platform::ClickDialogButton(IDOK);
    });
    QueueClick(ID_PRINCIPAL);
    Enter();
    host_.Then([this] {
        ExpectEmptyPanes();
        ExpectHeader("", "VAZIO", "0\\0");
        ExpectMoves(false, false, false, false);
    });
    ChooseTheme(1);
    host_.Then([this] {
        ExpectRecord("UM");
        ExpectHeader("UM", "CHEIO", "1\\2");
        ExpectMoves(false, false, true, true);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// An empty databases file gives one record without any text block.
TEST_F(DatabasesTest, ARecordWithoutTextsShowsEmptyPanesAndName)
{
    WriteFile("ltbds.txt", "");
    Enter();
    host_.Then([this] {
        ExpectEmptyPanes();
        ExpectHeader("", "TODOS OS TEMAS", "1\\1");
        ExpectMoves(false, false, false, false);
    });
    QueueClick(ID_LIS);
    host_.Then([] {
        HWND list = GetDlgItem(GetActiveWindow(), ID_LISTA);
        EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 1);
        platform::ClickDialogListEntry(ID_LISTA, 0, true);
    });
    host_.Then([this] {
        ExpectHeader("", "TODOS OS TEMAS", "1\\1");
        ExpectNothingLocked();
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

namespace {

// The lines and frames around the panes; the frames' outlines cross the white
// lines at y = 282 and y = 422, which lie inside them.
const PixelRun kDecoration[] = {
    {33, 292, 376, 376, BRANCO},          {33, 292, 377, 377, CINZENTO},
    {303, 614, 93, 93, BRANCO},           {304, 613, 282, 282, BRANCO},
    {303, 614, 312, 312, BRANCO},         {304, 613, 422, 422, BRANCO},
    {303, 614, 94, 94, CINZENTO},         {303, 614, 283, 283, CINZENTO},
    {303, 303, 94, 283, CINZENTO},        {614, 614, 94, 283, CINZENTO},
    {303, 614, 313, 313, CINZENTO},       {303, 614, 423, 423, CINZENTO},
    {303, 303, 313, 423, CINZENTO},       {614, 614, 313, 423, CINZENTO},
    {293, 293, 376, 377, CINZENTO_CLARO}, {615, 615, 93, 284, CINZENTO_CLARO},
    {304, 613, 284, 284, CINZENTO_CLARO}, {615, 615, 312, 424, CINZENTO_CLARO},
    {304, 613, 424, 424, CINZENTO_CLARO}, {32, 32, 376, 377, CINZENTO_CLARO},
};

struct Label {
    const char* text;
    int x, y;
};

const Label kLabels[] = {
    {"Respons\xE1vel pela Informa\xE7\xE3o", 24, 78},
    {"Morada", 24, 140},
    {"Telefone/Fax", 24, 202},
    {"Servi\xE7os Quilvar", 24, 236},
    {"Tipo de Acesso", 24, 270},
    {"Acesso/Custo", 24, 304},
    {"Descri\xE7\xE3o", 304, 78},
    {"Observa\347\365es", 305, 297},
};

}  // namespace

TEST_F(DatabasesTest, TheDecorationTitleLinesFramesAndLabels)
{
    WriteFile("ltbds.txt", Databases(kTen));
    Enter();
    host_.Then([this] {
        ExpectPicture("BD_STR", 15, 56);
        ExpectRuns(kDecoration, std::size(kDecoration));
        for (const Label& l : kLabels)
            ExpectLabel(l.text, l.x, l.y, hFontB);
        ExpectHeader("ZERO", "TODOS OS TEMAS", "1\\10");
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// The faces follow the commands: disabled faces at an end, the focused face
// on the button that takes the focus from the one disabled.
TEST_F(DatabasesTest, TheButtonsShowTheFacesOfTheirStates)
{
    WriteFile("ltbds.txt", Databases(kTen));
    Enter();
    host_.Then([this] {
        ExpectPicture("TOP_D", 43, 391);
        ExpectPicture("PRE_D", 81, 391);
        ExpectPicture("LIS_N", 115, 391);
        ExpectPicture("NEX_N", 165, 391);
        ExpectPicture("BOT_N", 199, 391);
        ExpectPicture("TEM_N", 238, 391);
    });
    Press(ID_BOT);
    host_.Then([this] {
        ExpectPicture("TOP_N", 43, 391);
        ExpectPicture("PRE_F", 81, 391);
        ExpectPicture("NEX_D", 165, 391);
        ExpectPicture("BOT_D", 199, 391);
    });
    Press(ID_TOP);
    host_.Then([this] {
        ExpectPicture("TOP_D", 43, 391);
        ExpectPicture("PRE_D", 81, 391);
        ExpectPicture("NEX_F", 165, 391);
        ExpectPicture("BOT_N", 199, 391);
    });
    QueueExit();
    EXPECT_EQ(Run(), 0);
}

// Names and selections wider than their places on the header line, with
// short ones between them: after each move the rows between the bar and the
// frame show exactly what a fresh paint of the new record shows, up to the
// window's edge.
TEST_F(DatabasesTest, AfterEachMoveTheHeaderEqualsAFreshPaintOfTheNewRecord)
{
    const std::string kWide(60, 'W');
    const std::string kWideTheme(26, 'W');
    WriteFile("ltbds.txt", Databases({kWide, "CURTA", kWide + "M", "B"}));
    WriteFile("lstbds.txt", Themes({{"[" + kWideTheme + "]", {kWide, "CURTA", "B"}}, {"[T]", {"B"}}}));
    Enter();
    auto expectFresh = [this](const char* step) {
        host_.Then([this, step] {
            const RECT rows = {0, 44, 640, 70};
            std::vector<COLORREF> moved = Pixels(rows);
            EXPECT_TRUE(moved == FreshPaint(rows)) << "after " << step;
        });
    };
    const struct {
        int button;  // 0: the theme dialog's entry `theme`
        int theme;
        const char* step;
    } kMoves[] = {
        {ID_NEX, 0, "next to a short name"},
        {ID_NEX, 0, "next to a wide name"},
        {ID_PRE, 0, "previous"},
        {ID_BOT, 0, "last"},
        {ID_TOP, 0, "first"},
        {0, 1, "the wide theme"},
        {ID_NEX, 0, "next in the wide theme"},
        {ID_BOT, 0, "last in the wide theme"},
        {0, 2, "a short theme"},
        {0, 0, "all themes"},
    };
    expectFresh("entering");
    for (const auto& m : kMoves) {
        if (m.button)
            Press(m.button);
        else
            ChooseTheme(m.theme);
        expectFresh(m.step);
    }
    QueueExit();
    EXPECT_EQ(Run(), 0);
}
