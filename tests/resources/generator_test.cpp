// The picture generator still draws exactly the committed files, and every
// picture it draws is one the resource script names.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "artwork.h"
#include "picture_reader.h"
#include "script_parser.h"
#include "symbols.h"

namespace {

const std::string kSource = QUILVAR_SOURCE_DIR;

TEST(Generator, ReproducesTheCommittedFilesByteForByte)
{
    for (const art::Artwork& a : art::DrawAllArtwork()) {
        std::string committed = ReadBinaryFile(kSource + "/resources/" + a.file);
        // Compared inside EXPECT_TRUE so that a failure prints the message below instead of two
        // whole binary files.
        EXPECT_TRUE(art::EncodeArtwork(a) == committed)
            << a.file << " differs from what the generator draws; run quilvar-bitmaps resources/ and review";
    }
}

TEST(Generator, DrawsEveryResourceTheScriptNamesAndNothingElse)
{
    std::string text, path = kSource + "/resources/quilvar.rc";
    ASSERT_TRUE(rc::ReadFile(path, &text));
    rc::ResourceScript script = rc::ParseScript(path, text, {kSource});
    // Pairs of resource name and file name, so the right picture under the wrong name fails too.
    // As sets, they compare equal whatever the order of the script or the drawing.
    std::set<std::pair<std::string, std::string>> named, drawn;
    // The parser's paths are cut to their last part, since an artwork's `file` is relative to the
    // resources directory: x/a.bmp becomes a.bmp.
    for (const auto* list : {&script.bitmaps, &script.icons})
        for (const rc::FileResource& r : *list)
            named.insert({r.name, std::filesystem::path(r.path).filename().string()});
    for (const art::Artwork& a : art::DrawAllArtwork())
        drawn.insert({a.name, a.file});
    EXPECT_EQ(drawn, named);
}

}  // namespace
