// Bitmaps and icons from resources: the BMP depths, the icon mask, and
// malformed files that must be refused without harm.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "canvas.h"
#include "platform/gdi/icon.h"
#include "platform/resources.h"

using namespace gdi_test;
using Picture = std::vector<std::string>;

namespace {

// Installs one bitmap or icon resource for the length of a test.
class OneResource {
public:
    // The installed entry points into `bytes_` and keeps the name pointer as given, so the bytes
    // are moved into the member first, and the name must outlive this object. The tests pass
    // string literals.
    OneResource(const char* name, platform::ResourceType type, std::vector<unsigned char> bytes)
        : bytes_(std::move(bytes))
    {
        table_[0] = platform::Resource{name, type, bytes_.data(), bytes_.size(), nullptr};
        platform::InstallResources(table_, 1);
    }
    // The destructor's body runs before the members are destroyed, so the table is uninstalled
    // while the bytes it points to still exist.
    ~OneResource() { platform::InstallResources(nullptr, 0); }

private:
    std::vector<unsigned char> bytes_;
    platform::Resource table_[1];
};

// The bitmap's pixels as letters, read through a memory context.
Picture PictureOf(HBITMAP bitmap)
{
    // The canvas takes its size from the bitmap, so a picture decoded with wrong dimensions also
    // fails the comparison of rows.
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    Canvas canvas(info.bmWidth, info.bmHeight);
    HDC memory = CreateCompatibleDC(canvas.dc());
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(canvas.dc(), 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
    // GDI lets a bitmap be selected into one context at a time and does not delete a selected one.
    // Putting the old object back lets the caller go on using the bitmap.
    SelectObject(memory, old);
    DeleteDC(memory);
    return canvas.Picture();
}

int BitsPixel(HBITMAP bitmap)
{
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    return info.bmBitsPixel;
}

// `monochrome` is kept apart from `bitCount` because a one-bit file may hold two colours other
// than black and white, and then must load as a colour bitmap.
struct DepthCase {
    const char* name;
    int bitCount;
    Picture picture;
    bool monochrome;
};

// A failing case is named in the report instead of dumped as bytes.
void PrintTo(const DepthCase& c, std::ostream* os)
{
    *os << c.name;
}

class BmpDepths : public testing::TestWithParam<DepthCase> {};

TEST_P(BmpDepths, DecodeToTheStoredPixels)
{
    const DepthCase& c = GetParam();
    int width = static_cast<int>(c.picture[0].size()), height = static_cast<int>(c.picture.size());
    OneResource resource("PIC", platform::ResourceType::Bitmap,
                         MakeBmp(width, height, c.bitCount, FromPicture(c.picture)));
    // The resource is installed as "PIC" and asked for as "Pic", so the lookup must ignore case.
    HBITMAP bitmap = LoadBitmap(0, "Pic");
    ASSERT_NE(bitmap, 0);
    EXPECT_EQ(PictureOf(bitmap), c.picture);
    EXPECT_EQ(BitsPixel(bitmap) == 1, c.monochrome);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Stored rows are padded to four bytes, and these widths make the padding matter: nine pixels at 1
// bit take two bytes, five at 4 bits take three, three at 8 bits take three, and five at 24 bits
// take fifteen. The lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpDepths,
    testing::Values(DepthCase{"BlackAndWhiteIsMonochrome", 1, {"KWKWKWKWK", "WWKKWWKKW"}, true},
                    DepthCase{"TwoColoursAreColour", 1, {"BYBYB", "YYBBY"}, false},
                    DepthCase{"Sixteen", 4, {"KWGB.", "RYOKW", "G.BYR"}, false},
                    DepthCase{"TwoFiftySix", 8, {"KWG", "B.R", "YOK"}, false},
                    DepthCase{"TrueColour", 24, {"KWGBR", "Y.OKW"}, false}),
    [](const testing::TestParamInfo<DepthCase>& info) { return info.param.name; });

TEST(LoadBitmap, ReadsRowsTopDownWhenTheHeightIsNegative)
{
    std::vector<unsigned char> bmp = MakeBmp(4, 2, 24, FromPicture({"KKKK", "WWWW"}));
    // Flip the stored rows and the sign of the height.
    const size_t offBits = 54, stride = 12;
    // A BMP normally stores its bottom row first. The pixels start after 14 + 40 header bytes, and
    // four pixels of three bytes make a 12-byte row without padding, so exchanging the two stored
    // rows puts the top one first.
    std::vector<unsigned char> first(bmp.begin() + offBits, bmp.begin() + offBits + stride);
    std::copy(bmp.begin() + offBits + stride, bmp.end(), bmp.begin() + offBits);
    std::copy(first.begin(), first.end(), bmp.begin() + offBits + stride);
    int32_t height = -2;
    // The height lies 8 bytes into the info header, which follows the 14-byte file header: 14 + 8
    // = 22. The bytes are copied because that offset is not aligned for a 32-bit write.
    std::memcpy(&bmp[22], &height, 4);
    OneResource resource("PIC", platform::ResourceType::Bitmap, bmp);
    HBITMAP bitmap = LoadBitmap(0, "PIC");
    EXPECT_EQ(PictureOf(bitmap), (Picture{"KKKK", "WWWW"}));
    DeleteObject(bitmap);
}

// A picture is decoded once per installed table: each load is a bitmap of
// its own that drawing into does not change the next load, and a table
// installed after it gives its own picture under the same name.
TEST(LoadBitmap, EachLoadIsAFreshCopyOfTheInstalledTablesPicture)
{
    std::vector<unsigned char> first = MakeBmp(3, 1, 24, FromPicture({"KWG"}));
    {
        OneResource resource("PIC", platform::ResourceType::Bitmap, first);
        HBITMAP drawn = LoadBitmap(0, "PIC");
        ASSERT_NE(drawn, 0);
        Canvas canvas(3, 1);
        HDC memory = CreateCompatibleDC(canvas.dc());
        HGDIOBJ old = SelectObject(memory, drawn);
        // Paints the black pixel white in the loaded bitmap itself, turning KWG into WWG.
        SetPixel(memory, 0, 0, RGB(255, 255, 255));
        SelectObject(memory, old);
        DeleteDC(memory);
        EXPECT_EQ(PictureOf(drawn), (Picture{"WWG"}));
        // The second load happens while the changed bitmap still exists, so a shared handle or
        // shared pixels would show the white here.
        HBITMAP again = LoadBitmap(0, "PIC");
        EXPECT_EQ(PictureOf(again), (Picture{"KWG"}));
        DeleteObject(drawn);
        DeleteObject(again);
    }
    // The first resource has been uninstalled at the end of its block. This picture has another
    // size as well as other colours, so a remembered copy of the old one could not pass.
    OneResource other("PIC", platform::ResourceType::Bitmap, MakeBmp(2, 2, 24, FromPicture({"BY", "RO"})));
    HBITMAP replaced = LoadBitmap(0, "PIC");
    EXPECT_EQ(PictureOf(replaced), (Picture{"BY", "RO"}));
    DeleteObject(replaced);
}

TEST(LoadBitmap, RefusesEveryTruncationOfAFile)
{
    std::vector<unsigned char> whole = MakeBmp(5, 3, 4, FromPicture({"KWGB.", "RYOKW", "G.BYR"}));
    // The full length is left out, since that file would load. Five pixels of 4 bits fill 20 bits
    // of a 32-bit row, so even a file lacking just the last padding byte must be refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        OneResource resource("PIC", platform::ResourceType::Bitmap,
                             std::vector<unsigned char>(whole.begin(), whole.begin() + length));
        EXPECT_EQ(LoadBitmap(0, "PIC"), 0);
    }
}

TEST(LoadBitmap, RefusesMalformedHeaders)
{
    struct Corruption {
        const char* name;
        size_t offset;
        std::vector<unsigned char> bytes;
    };
    // Offsets 0 and 10 lie in the file header (signature, start of the pixels); 14, 18, 22, 28 and
    // 30 in the info header (its size, width, height, bit count, compression). Values are
    // little-endian: {0xF0, 0xFF, 0, 0} is 65520, far past this small file. The most negative
    // height, -2147483648, has no positive counterpart in 32 bits, so it cannot simply be negated.
    const Corruption table[] = {
        {"NotBM", 0, {'X', 'M'}},
        {"RunLengthCompressed", 30, {2, 0, 0, 0}},
        {"SixteenBits", 28, {16, 0}},
        {"ZeroWidth", 18, {0, 0, 0, 0}},
        {"NegativeWidth", 18, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"HugeHeight", 22, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"MostNegativeHeight", 22, {0, 0, 0, 0x80}},
        {"PixelsPastTheEnd", 10, {0xF0, 0xFF, 0, 0}},
        {"HeaderInsideFileHeader", 10, {4, 0, 0, 0}},
        {"HeaderSizeTooLarge", 14, {0, 1, 0, 0}},
    };
    for (const Corruption& c : table) {
        SCOPED_TRACE(c.name);
        // A fresh file for each round, so that a refusal comes from one damaged field alone.
        std::vector<unsigned char> bmp = MakeBmp(3, 2, 8, FromPicture({"KWG", "B.R"}));
        std::copy(c.bytes.begin(), c.bytes.end(), bmp.begin() + c.offset);
        OneResource resource("PIC", platform::ResourceType::Bitmap, bmp);
        EXPECT_EQ(LoadBitmap(0, "PIC"), 0);
    }
}

TEST(LoadBitmap, FindsNothingForAnUnknownNameOrAnotherType)
{
    // The bytes are a valid bitmap file under the right name, so nothing but the resource type can
    // make the first load fail.
    OneResource resource("PIC", platform::ResourceType::Icon, MakeBmp(1, 1, 24, FromPicture({"K"})));
    EXPECT_EQ(LoadBitmap(0, "PIC"), 0);
    EXPECT_EQ(LoadBitmap(0, "OTHER"), 0);
    // MAKEINTRESOURCE packs a number into the pointer, so the lookup must not read it as a string.
    EXPECT_EQ(LoadBitmap(0, MAKEINTRESOURCE(1)), 0);
}

// An .ico file with one 4-bit image; `mask` rows use 'x' where the
// background shows through.
std::vector<unsigned char> MakeIco(const Picture& colour, const Picture& mask)
{
    int width = static_cast<int>(colour[0].size()), height = static_cast<int>(colour.size());
    std::vector<unsigned char> bmp = MakeBmp(width, height, 4, FromPicture(colour));
    // An icon holds its image without the 14-byte file header, so the copy starts at the info
    // header.
    std::vector<unsigned char> dib(bmp.begin() + 14, bmp.end());
    // The height stored in an icon's image counts the colour rows and the mask rows together: 8
    // for a four-row icon.
    int32_t doubled = 2 * height;
    std::memcpy(&dib[8], &doubled, 4);
    // Mask rows use one bit per pixel, rounded up to 32 bits: width 4 gives 35 / 32 * 4 = 4 bytes,
    // and width 33 gives 8.
    size_t maskStride = (static_cast<size_t>(width) + 31) / 32 * 4;
    // Mask rows go in from the bottom up, like the colour rows. The leftmost pixel is the highest
    // bit, so "x..x" becomes 0x80 | 0x10 = 0x90.
    for (int y = height - 1; y >= 0; --y) {
        std::vector<unsigned char> row(maskStride, 0);
        for (int x = 0; x < width; ++x)
            if (mask[y][x] == 'x')
                row[x / 8] |= 0x80 >> (x % 8);
        dib.insert(dib.end(), row.begin(), row.end());
    }
    std::vector<unsigned char> ico;
    ico.reserve(6 + 16 + dib.size());
    // Three little-endian words: reserved 0, type 1 for an icon, and one image.
    for (unsigned char b : {0, 0, 1, 0, 1, 0})
        ico.push_back(b);
    // Width and height take one byte each, so this suits pictures narrower and lower than 256. The
    // last eight bytes start as zero and receive the image's length and its offset, 22, just past
    // the header and this entry.
    unsigned char entry[16] = {
        static_cast<unsigned char>(width), static_cast<unsigned char>(height), 16, 0, 1, 0, 4, 0};
    uint32_t length = static_cast<uint32_t>(dib.size()), offset = 6 + 16;
    std::memcpy(entry + 8, &length, 4);
    std::memcpy(entry + 12, &offset, 4);
    ico.insert(ico.end(), entry, entry + 16);
    ico.insert(ico.end(), dib.begin(), dib.end());
    return ico;
}

// The black corners lie under set mask pixels, so a mask that was ignored would show as black
// corners on the canvas.
const Picture kIconColour = {"KBBK", "BYYB", "BYYB", "KBBK"};
const Picture kIconMask = {"x..x", "....", "....", "x..x"};

TEST(DrawIcon, ShowsTheBackgroundWhereTheMaskIsSet)
{
    OneResource resource("ICO", platform::ResourceType::Icon, MakeIco(kIconColour, kIconMask));
    HICON icon = LoadIcon(0, "ico");
    ASSERT_NE(icon, 0);
    Canvas canvas(6, 5);
    // Drawn at (1, 1), the 4 by 4 icon leaves a border of untouched canvas on all sides, and its
    // masked corners show the same light grey.
    EXPECT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
    EXPECT_EQ(canvas.Picture(), (Picture{"......", "..BB..", ".BYYB.", ".BYYB.", "..BB.."}));
}

TEST(IconImage, GivesTheColourPixelsAndTheMask)
{
    OneResource resource("ICO", platform::ResourceType::Icon, MakeIco(kIconColour, kIconMask));
    HICON icon = LoadIcon(0, "ICO");
    platform::Surface colour;
    std::vector<uint8_t> mask;
    ASSERT_TRUE(platform::IconImage(icon, &colour, &mask));
    ASSERT_EQ(colour.width, 4);
    ASSERT_EQ(colour.height, 4);
    EXPECT_EQ(colour.At(1, 1), kYellow);
    // The colour is handed out even where the mask hides it; combining the two is left to whoever
    // draws.
    EXPECT_EQ(colour.At(0, 0), kBlack);
    EXPECT_EQ(mask, (std::vector<uint8_t>{1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1}));
    EXPECT_FALSE(platform::IconImage(0, &colour, &mask));
}

TEST(LoadIcon, RefusesEveryTruncationOfAnIconFile)
{
    std::vector<unsigned char> whole = MakeIco(kIconColour, kIconMask);
    // The file ends with the mask, whose four pixels need one byte of a four-byte row, so the
    // longest truncations cut nothing but padding and must still be refused.
    for (size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        OneResource resource("ICO", platform::ResourceType::Icon,
                             std::vector<unsigned char>(whole.begin(), whole.begin() + length));
        EXPECT_EQ(LoadIcon(0, "ICO"), 0);
    }
}

TEST(LoadIcon, ProvidesTheSystemStopAndQuestionIcons)
{
    // No resource table is installed here, so these icons must come from the platform itself. A
    // repeated load must return the same handle, unlike a bitmap load, which makes a new copy.
    for (LPCSTR id : {IDI_HAND, IDI_QUESTION}) {
        HICON icon = LoadIcon(0, id);
        platform::Surface colour;
        std::vector<uint8_t> mask;
        ASSERT_TRUE(platform::IconImage(icon, &colour, &mask));
        EXPECT_EQ(colour.width, 32);
        EXPECT_EQ(mask[0], 1);             // a corner is transparent
        EXPECT_EQ(mask[16 * 32 + 16], 0);  // the middle is drawn
        EXPECT_EQ(LoadIcon(0, id), icon);
    }
}

TEST(LoadingPictures, SurvivesRandomlyCorruptedFiles)
{
    // Whatever the damage, loading either fails or gives a picture within
    // the limits, and drawing it stays inside the target.
    std::mt19937 random(2024);
    const std::vector<unsigned char> bmp =
        MakeBmp(6, 5, 4, FromPicture({"KWGB.R", "RYOKWG", "G.BYRK", "KWGB.R", "RYOKWG"}));
    const std::vector<unsigned char> ico = MakeIco(kIconColour, kIconMask);
    for (int round = 0; round < 3000; ++round) {
        bool icon = round % 2;
        std::vector<unsigned char> bytes = icon ? ico : bmp;
        // One to four bytes are overwritten. A hit may land on pixel data or write the value
        // already there, so a file that still loads is no failure.
        for (int hits = 1 + random() % 4; hits > 0; --hits)
            bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
        OneResource resource("PIC", icon ? platform::ResourceType::Icon : platform::ResourceType::Bitmap,
                             bytes);
        Canvas canvas(8, 8);
        if (icon) {
            if (HICON loaded = LoadIcon(0, "PIC")) {
                DrawIcon(canvas.dc(), 1, 1, loaded);
                DeleteObject(loaded);
            }
        } else if (HBITMAP loaded = LoadBitmap(0, "PIC")) {
            BITMAP info{};
            GetObject(loaded, sizeof info, &info);
            ASSERT_GT(info.bmWidth, 0);
            ASSERT_GT(info.bmHeight, 0);
            HDC memory = CreateCompatibleDC(canvas.dc());
            HGDIOBJ old = SelectObject(memory, loaded);
            // The blit asks for the bitmap's full size, whatever the damaged header made of it, so
            // clipping to the 8 by 8 canvas is put to work.
            BitBlt(canvas.dc(), 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
            SelectObject(memory, old);
            DeleteDC(memory);
            DeleteObject(loaded);
        }
    }
}

}  // namespace
