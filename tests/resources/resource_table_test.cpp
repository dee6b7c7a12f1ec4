// Finding resources by name, and the program's table as the build embeds it.
#include <gtest/gtest.h>

#include <string>

#include "picture_reader.h"
#include "platform/resources.h"
#include "platform/win16.h"
#include "resources/identificadores.h"
#include "resources/quilvar_resources.h"
#include "script_parser.h"
#include "symbols.h"

namespace {

// Checks resource lookup on a small hand-made table, then on the table the build embeds, which is
// compared with a fresh parse of the script. The installed table is shared state: InstallResources
// swaps it and FindResource searches whatever was installed last, so each test installs its own
// before looking anything up. The fixture tests compare addresses, which shows exactly which entry
// was found.
const unsigned char kBytes[] = {'B', 'M'};
const platform::DialogTemplate kDialog = {0, 0, 0, 10, 10, "x", nullptr, 0, nullptr, 0};
// The last two names differ only in case and their types differ, so neither name nor type alone
// picks the right entry. Bitmaps carry bytes and a size, while the dialog has null data and points
// to its template.
const platform::Resource kTable[] = {
    {"FACE_N", platform::ResourceType::Bitmap, kBytes, sizeof kBytes, nullptr},
    {"Same", platform::ResourceType::Bitmap, kBytes, 1, nullptr},
    {"SAME", platform::ResourceType::Dialog, nullptr, 0, &kDialog},
};

class SmallTable : public testing::Test {
protected:
    // The count travels apart from the pointer and must match the entries of kTable.
    void SetUp() override { platform::InstallResources(kTable, 3); }
    void TearDown() override { platform::InstallResources(nullptr, 0); }
};

TEST_F(SmallTable, NamesCompareWithoutCase)
{
    EXPECT_EQ(platform::FindResource("face_n", platform::ResourceType::Bitmap), &kTable[0]);
    EXPECT_EQ(platform::FindResource("Face_N", platform::ResourceType::Bitmap), &kTable[0]);
}

TEST_F(SmallTable, TheTypeTellsApartResourcesOfOneName)
{
    EXPECT_EQ(platform::FindResource("same", platform::ResourceType::Bitmap), &kTable[1]);
    EXPECT_EQ(platform::FindResource("same", platform::ResourceType::Dialog), &kTable[2]);
    EXPECT_EQ(platform::FindResource("same", platform::ResourceType::Icon), nullptr);
}

TEST_F(SmallTable, UnknownNullAndNumberedNamesFindNothing)
{
    // "FACE" is the start of "FACE_N", so a lookup that accepted prefixes would fail here.
    EXPECT_EQ(platform::FindResource("FACE", platform::ResourceType::Bitmap), nullptr);
    EXPECT_EQ(platform::FindResource(nullptr, platform::ResourceType::Bitmap), nullptr);
    // MAKEINTRESOURCE(1) is the number 1 cast to a pointer, so the lookup must not read it as
    // text.
    EXPECT_EQ(platform::FindResource(MAKEINTRESOURCE(1), platform::ResourceType::Bitmap), nullptr);
}

TEST_F(SmallTable, InstallingAgainReplacesTheTable)
{
    // Installs only the third entry; FACE_N then disappears, so the new table is not merged with
    // the old one.
    platform::InstallResources(kTable + 2, 1);
    EXPECT_EQ(platform::FindResource("FACE_N", platform::ResourceType::Bitmap), nullptr);
    EXPECT_EQ(platform::FindResource("SAME", platform::ResourceType::Dialog), &kTable[2]);
}

// The embedded table holds each file of the script unchanged and the
// templates with the properties the script gives.
TEST(ProgramTable, EmbedsEveryFileAndTemplateOfTheScript)
{
    const std::string source = QUILVAR_SOURCE_DIR;
    std::string text, path = source + "/resources/quilvar.rc";
    ASSERT_TRUE(rc::ReadFile(path, &text));
    rc::ResourceScript script = rc::ParseScript(path, text, {source});

    InstallQuilvarResources();
    // A failed ASSERT_NE returns from the lambda only, so one missing resource is reported and the
    // loops go on to the next.
    auto checkFile = [](const rc::FileResource& r, platform::ResourceType type) {
        const platform::Resource* found = platform::FindResource(r.name.c_str(), type);
        ASSERT_NE(found, nullptr) << r.name;
        // The explicit size keeps zero bytes, at which a plain C string would end.
        std::string embedded(reinterpret_cast<const char*>(found->data), found->size);
        EXPECT_TRUE(embedded == ReadBinaryFile(r.path)) << r.name << " is not its file";
    };
    for (const rc::FileResource& r : script.bitmaps)
        checkFile(r, platform::ResourceType::Bitmap);
    for (const rc::FileResource& r : script.icons)
        checkFile(r, platform::ResourceType::Icon);
    for (const rc::DialogResource& d : script.dialogs) {
        const platform::Resource* found =
            platform::FindResource(d.name.c_str(), platform::ResourceType::Dialog);
        ASSERT_NE(found, nullptr) << d.name;
        const platform::DialogTemplate& t = *found->dialog;
        EXPECT_EQ(t.style, d.style);
        EXPECT_EQ((std::vector<int>{t.x, t.y, t.cx, t.cy}), (std::vector<int>{d.x, d.y, d.cx, d.cy}));
        EXPECT_EQ(std::string(t.caption), d.caption);
        EXPECT_EQ(std::string(t.fontFace), d.fontFace);
        EXPECT_EQ(t.pointSize, d.pointSize);
        // Must stop the test on a mismatch, because the loop below indexes d.controls up to
        // t.itemCount.
        ASSERT_EQ(t.itemCount, static_cast<int>(d.controls.size()));
        for (int i = 0; i < t.itemCount; ++i) {
            const platform::DialogItemTemplate& item = t.items[i];
            const rc::DialogControl& c = d.controls[i];
            EXPECT_EQ(std::string(item.className), c.className);
            EXPECT_EQ(std::string(item.text), c.text);
            // Comparing vectors checks the five numbers at once and prints both lists on failure.
            EXPECT_EQ((std::vector<int>{item.id, item.x, item.y, item.cx, item.cy}),
                      (std::vector<int>{c.id, c.x, c.y, c.cx, c.cy}));
            EXPECT_EQ(item.style, c.style);
        }
    }
    platform::InstallResources(nullptr, 0);
}

}  // namespace

// The string table: numbered strings through LoadString, a picture's text by
// the picture's name, escapes turned into their Windows-1252 bytes.
TEST(ProgramTable, StringsAreFoundByNumberAndPicturesTextByName)
{
    InstallQuilvarResources();
    char text[64];
    // The 20 counts characters without the closing zero.
    EXPECT_EQ(LoadString(0, ID_BOT, text, sizeof text), 20);
    EXPECT_STREQ(text,
                 "\xDA"
                 "ltima base de dados");
    // A short buffer takes what fits and its zero.
    EXPECT_EQ(LoadString(0, ID_BOT, text, 4), 3);
    EXPECT_STREQ(text,
                 "\xDA"
                 "lt");
    // The buffer still holds three characters from the call above, so the empty result proves that
    // a failed load writes its zero.
    EXPECT_EQ(LoadString(0, 9999, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
    const platform::Resource* logo = platform::FindResource("LOGO", platform::ResourceType::String);
    ASSERT_NE(logo, nullptr);
    // The size leaves out any closing zero. The literal is split after \xF5 because the following
    // "e" is a hex digit and would join the escape.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(logo->data), logo->size),
              "QUILVAR, Comunica\xE7\xF5"
              "es de Dados, S.A.");
    // LOGO names a bitmap as well as a string, and the type keeps them apart.
    EXPECT_EQ(platform::FindResource("LOGO", platform::ResourceType::Bitmap) != nullptr, true);
}
