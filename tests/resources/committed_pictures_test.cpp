// The committed pictures against the rules of the resource set: sizes,
// colours, how the four states of a face relate, the folders' see-through
// white, the help picture's frame rows and the icon's mask.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "picture_reader.h"

namespace {

using namespace colours;

const std::string kResources = std::string(QUILVAR_SOURCE_DIR) + "/resources/";

// The reader returns its complaint as text, empty on success. A failure is recorded but does not
// stop the caller, because gtest's ASSERT macros work only in functions that return void.
Image LoadBmp(const std::string& name)
{
    Image image;
    std::string file = kResources + name + ".bmp";
    std::string problem = ReadBmp(ReadBinaryFile(file), &image);
    EXPECT_EQ(problem, "") << file;
    return image;
}

std::string Lower(std::string s)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string Describe(Rgb c)
{
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// The expected geometry of one button's pictures. A bitmap may be wider than the face drawn in it:
// PRI is 80 wide and shows 77, so its outline ends at column 76 and columns 77 to 79 are filler.
struct FaceSet {
    const char* prefix;
    int bitmapWidth;
    int shownWidth;
    int height;
    bool hasDisabled;
    std::vector<Rgb> glyphColours;  // beyond black, white and the two greys
};

const std::vector<FaceSet> kFaceSets = {
    {"PRI", 80, 77, 36, true, {}}, {"SER", 68, 66, 36, true, {}},      {"LIG", 98, 97, 36, true, {}},
    {"BD", 72, 71, 36, true, {}},  {"AJU", 86, 84, 36, true, {kBlue}}, {"SAI", 73, 69, 36, false, {kGreen}},
    {"TOP", 32, 32, 31, true, {}}, {"PRE", 28, 28, 31, true, {}},      {"LIS", 44, 44, 31, false, {}},
    {"NEX", 28, 28, 31, true, {}}, {"BOT", 32, 32, 31, true, {}},      {"TEM", 44, 44, 31, false, {}},
};

// gtest finds this by argument-dependent lookup and prints the prefix in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const FaceSet& set, std::ostream* os)
{
    *os << set.prefix;
}

// SAI, LIS and TEM have no disabled picture, so a test that loads one must be given this shorter
// list.
std::vector<FaceSet> SetsWithDisabledFace()
{
    std::vector<FaceSet> sets;
    for (const FaceSet& set : kFaceSets)
        if (set.hasDisabled)
            sets.push_back(set);
    return sets;
}

// The letters are file name suffixes: disabled, focused, normal and selected. SAI yields F, N and
// S, hence sai_f.bmp and so on once lowered.
std::vector<std::string> States(const FaceSet& set)
{
    std::vector<std::string> states;
    if (set.hasDisabled)
        states.push_back("D");
    for (const char* s : {"F", "N", "S"})
        states.push_back(s);
    return states;
}

struct Picture {
    std::string name;
    int width, height;
    std::vector<Rgb> colours;
};

void PrintTo(const Picture& p, std::ostream* os)
{
    *os << p.name;
}

// Expands the twelve face sets into 45 pictures, nine sets with four states and three with three,
// then adds nine single ones. The colours are the permitted ones; a picture need not use them all.
// Each name also becomes a test name, so it must be unique and hold only letters, digits and
// underscores.
std::vector<Picture> AllBitmaps()
{
    std::vector<Picture> all;
    for (const FaceSet& set : kFaceSets) {
        std::vector<Rgb> colours = {kBlack, kWhite, kLightGrey, kGrey};
        colours.insert(colours.end(), set.glyphColours.begin(), set.glyphColours.end());
        for (const std::string& state : States(set))
            all.push_back({std::string(set.prefix) + "_" + state, set.bitmapWidth, set.height, colours});
    }
    const std::vector<Rgb> folder = {kBlack, kWhite, kOlive, kYellow};
    const std::vector<Rgb> title = {kBlack, kLightGrey};
    all.push_back({"ABERTO", 16, 12, folder});
    all.push_back({"FECHADO", 16, 12, folder});
    all.push_back({"BD_STR", 116, 12, title});
    all.push_back({"LIG_STR", 166, 17, title});
    all.push_back({"SER_STR", 120, 16, title});
    all.push_back({"LOGO", 412, 113, {kBlue, kNavy, kWhite, kLightGrey}});
    all.push_back({"CONTACTOS", 191, 360, {kBlack, kLightGrey}});
    all.push_back({"LIG_PRECOS", 596, 114, {kBlack, kGrey, kLightGrey}});
    all.push_back({"HELP",
                   605,
                   364,
                   {kBlack, kWhite, kLightGrey, kGrey, kBlue, kNavy, kGreen, kOlive, kTeal, kYellow}});
    return all;
}

class EveryBitmap : public testing::TestWithParam<Picture> {};

TEST_P(EveryBitmap, HasItsSizeAndOnlyItsColours)
{
    const Picture& p = GetParam();
    Image image = LoadBmp(Lower(p.name));
    // Size is asserted before the pixels, so a picture of the wrong size gives one clear failure.
    // The pixel check also stops at its first miss.
    ASSERT_EQ(image.width, p.width);
    ASSERT_EQ(image.height, p.height);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            ASSERT_NE(std::find(p.colours.begin(), p.colours.end(), image.At(x, y)), p.colours.end())
                << Describe(image.At(x, y)) << " at " << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Resources, EveryBitmap, testing::ValuesIn(AllBitmaps()),
                         [](const testing::TestParamInfo<Picture>& info) { return info.param.name; });

class FaceRules : public testing::TestWithParam<FaceSet> {
protected:
    Image Face(const char* state) const
    {
        return LoadBmp(Lower(std::string(GetParam().prefix) + "_" + state));
    }
    // True for the face without its one-pixel outline and without the filler: for PRI, x from 1 to
    // 75 and y from 1 to 34.
    bool InsideOutline(int x, int y) const
    {
        return x >= 1 && y >= 1 && x < GetParam().shownWidth - 1 && y < GetParam().height - 1;
    }
};

TEST_P(FaceRules, OutlineEndsAtTheShownWidthAndFillerIsGrey)
{
    const FaceSet& set = GetParam();
    for (const std::string& state : States(set)) {
        Image face = Face(state.c_str());
        SCOPED_TRACE(std::string(set.prefix) + "_" + state);
        for (int y = 0; y < set.height; ++y) {
            EXPECT_EQ(face.At(0, y), kBlack) << "row " << y;
            EXPECT_EQ(face.At(set.shownWidth - 1, y), kBlack) << "row " << y;
            // Sets whose two widths are equal, such as TOP, have no filler, and this loop does not
            // run for them.
            for (int x = set.shownWidth; x < set.bitmapWidth; ++x)
                EXPECT_EQ(face.At(x, y), kGrey) << x << "," << y;
        }
        for (int x = 0; x < set.shownWidth; ++x) {
            EXPECT_EQ(face.At(x, 0), kBlack) << "column " << x;
            EXPECT_EQ(face.At(x, set.height - 1), kBlack) << "column " << x;
        }
    }
}

TEST_P(FaceRules, NormalFaceHasARaisedBevelOfThreePixels)
{
    const FaceSet& set = GetParam();
    Image face = Face("N");
    int w = set.shownWidth, h = set.height;
    // Ring 0 is the black outline, so the bevel is rings 1 to 3, sampled at the middle of each
    // side. On PRI the right side is read at columns 75, 74 and 73.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(face.At(w / 2, i), kWhite) << "top ring " << i;
        EXPECT_EQ(face.At(i, h / 2), kWhite) << "left ring " << i;
        EXPECT_EQ(face.At(w / 2, h - 1 - i), kGrey) << "bottom ring " << i;
        EXPECT_EQ(face.At(w - 1 - i, h / 2), kGrey) << "right ring " << i;
    }
    // The first pixels inside the bevel, at two opposite corners, must already be the plain face
    // colour, which keeps the bevel from being thicker than three.
    EXPECT_EQ(face.At(4, 4), kLightGrey);
    EXPECT_EQ(face.At(w - 5, h - 5), kLightGrey);
}

// A separate suite, so that it can be instantiated with just the sets that have a disabled
// picture. The tests of FaceRules are not repeated under it.
class DisabledFace : public FaceRules {};

TEST_P(DisabledFace, IsNormalWashedOutAtOddPositions)
{
    const FaceSet& set = GetParam();
    Image normal = Face("N"), disabled = Face("D");
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.bitmapWidth; ++x) {
            // A checkerboard: (1,2) has an odd sum and turns white, while (1,1) keeps its normal
            // colour. Outline and filler must match the normal face at every position.
            Rgb expected = InsideOutline(x, y) && (x + y) % 2 == 1 ? kWhite : normal.At(x, y);
            ASSERT_EQ(disabled.At(x, y), expected) << x << "," << y;
        }
}

TEST_P(FaceRules, FocusedDiffersFromNormalOnlyByGreyDots)
{
    const FaceSet& set = GetParam();
    Image normal = Face("N"), focused = Face("F");
    int dots = 0;
    for (int y = 0; y < set.height; ++y)
        for (int x = 0; x < set.bitmapWidth; ++x)
            if (!(focused.At(x, y) == normal.At(x, y))) {
                // A dot may replace only the plain face colour, so the focus mark cannot run over
                // a glyph, the bevel or the outline.
                ASSERT_EQ(focused.At(x, y), kGrey) << x << "," << y;
                ASSERT_EQ(normal.At(x, y), kLightGrey) << x << "," << y;
                ++dots;
            }
    // Without a minimum, a focused picture that is a mere copy of the normal one would pass.
    EXPECT_GT(dots, 10);
}

TEST_P(FaceRules, SelectedIsSunkenWithTheFocusedContentTwoPixelsDownRight)
{
    const FaceSet& set = GetParam();
    Image focused = Face("F"), selected = Face("S");
    int w = set.shownWidth, h = set.height;
    // The shadow of the help and exit glyphs turns black when pressed.
    bool blackShadow = !set.glyphColours.empty();
    for (int x = 1; x < w - 1; ++x)
        EXPECT_EQ(selected.At(x, 1), kGrey) << "top line at " << x;
    for (int y = 1; y < h - 1; ++y)
        EXPECT_EQ(selected.At(1, y), kGrey) << "left line at " << y;
    for (int y = 2; y < h - 1; ++y)
        for (int x = 2; x < w - 1; ++x) {
            // Maps back to the focused face: the selected pixel (6,6) must show the focused (4,4).
            // The field leaves out the outline and the bevel, and whatever maps outside it must be
            // light grey. On PRI the last field column, 72, lands on 74, still inside the outline,
            // so the shift cuts nothing off.
            int fx = x - 2, fy = y - 2;
            bool inField = fx >= 4 && fy >= 4 && fx < w - 4 && fy < h - 4;
            Rgb expected = inField ? focused.At(fx, fy) : kLightGrey;
            Rgb got = selected.At(x, y);
            // Checked apart from the expected colour, because copying a white pixel from the
            // focused face would otherwise be accepted.
            ASSERT_NE(got, kWhite) << x << "," << y;
            // Either colour passes where the focused face is grey, but only for the sets with
            // glyph colours of their own, AJU and SAI.
            if (blackShadow && expected == kGrey && got == kBlack)
                continue;
            ASSERT_EQ(got, expected) << x << "," << y;
        }
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceRules, testing::ValuesIn(kFaceSets),
                         [](const testing::TestParamInfo<FaceSet>& info) { return info.param.prefix; });
INSTANTIATE_TEST_SUITE_P(Faces, DisabledFace, testing::ValuesIn(SetsWithDisabledFace()),
                         [](const testing::TestParamInfo<FaceSet>& info) { return info.param.prefix; });

// Every white pixel of a folder must be reachable from the edge through white:
// white inside the drawing would show the list's background through it.
TEST(Folders, WhiteOnlyAroundTheDrawing)
{
    for (const char* name : {"aberto", "fechado"}) {
        Image folder = LoadBmp(name);
        std::vector<bool> reached(folder.pixels.size(), false);
        std::deque<std::pair<int, int>> queue;
        // Marks a pixel when it is queued, not when it is taken out, so each one enters the queue
        // at most once and the fill ends. The bounds test must come first, as neighbours of edge
        // pixels can have coordinates of -1.
        auto visit = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= folder.width || y >= folder.height)
                return;
            size_t i = static_cast<size_t>(y) * folder.width + x;
            if (reached[i] || !(folder.At(x, y) == kWhite))
                return;
            reached[i] = true;
            queue.emplace_back(x, y);
        };
        // The fill starts from every white pixel on the four edges; corners are visited twice,
        // which the mark makes harmless.
        for (int x = 0; x < folder.width; ++x) {
            visit(x, 0);
            visit(x, folder.height - 1);
        }
        for (int y = 0; y < folder.height; ++y) {
            visit(0, y);
            visit(folder.width - 1, y);
        }
        while (!queue.empty()) {
            auto [x, y] = queue.front();
            queue.pop_front();
            // Only the four direct neighbours count, so white that touches the outside just at a
            // diagonal is still reported as enclosed.
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
        int drawn = 0;
        for (int y = 0; y < folder.height; ++y)
            for (int x = 0; x < folder.width; ++x) {
                if (folder.At(x, y) == kWhite)
                    EXPECT_TRUE(reached[static_cast<size_t>(y) * folder.width + x])
                        << name << " " << x << "," << y;
                else
                    ++drawn;
            }
        // An all-white picture would pass the check above, so a minimum of drawn pixels is
        // required as well.
        EXPECT_GT(drawn, 100) << name;
    }
}

TEST(HelpPicture, RowsSeventeenAndEighteenContinueTheFrame)
{
    // Rows count from zero at the top, and both must be a single colour across the full width,
    // first and last columns included.
    Image help = LoadBmp("help");
    for (int x = 0; x < help.width; ++x) {
        ASSERT_EQ(help.At(x, 17), kWhite) << "column " << x;
        ASSERT_EQ(help.At(x, 18), kGrey) << "column " << x;
    }
}

TEST(Icon, ThirtyTwoSquareDiscWithItsMask)
{
    Image icon;
    ASSERT_EQ(ReadIco(ReadBinaryFile(kResources + "quilvar.ico"), &icon), "");
    ASSERT_EQ(icon.width, 32);
    ASSERT_EQ(icon.height, 32);
    // The corners must be see-through, while the centre and points one pixel in from the top, left
    // and right edges must be opaque, so the disc nearly fills the square.
    for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}})
        EXPECT_TRUE(icon.Clear(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{16, 16}, {16, 1}, {1, 16}, {30, 16}})
        EXPECT_FALSE(icon.Clear(x, y)) << x << "," << y;
    const std::vector<Rgb> allowed = {kBlue, kWhite, kNavy};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Windows combines an icon's colours with the screen by XOR where the mask is clear,
            // so anything but black there would tint the background. Black is not among the opaque
            // colours, so a black pixel the mask fails to cover is reported too.
            if (icon.Clear(x, y))
                EXPECT_EQ(icon.At(x, y), kBlack) << "see-through pixels are stored black, " << x << "," << y;
            else
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), icon.At(x, y)), allowed.end())
                    << x << "," << y;
        }
}

}  // namespace
