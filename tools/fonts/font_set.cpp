/*
 * Renders the table of sizes and weights into named font files, all or nothing. For each row a
 * source file is matched and rasterized, and the resulting font is written out as bytes; the
 * result keeps the table's order.
 */
#include "font_set.h"

#include "fnt_writer.h"
#include "font_matching.h"
#include "glyph_rasterizer.h"

namespace fontgen {
namespace {

struct SetMember {
    const char* file;
    int cellHeight;
    bool bold;
};

constexpr SetMember kSet[] = {
    {"quilvar_sans_12.fnt", 12, false}, {"quilvar_sans_12_bold.fnt", 12, true},
    {"quilvar_sans_13.fnt", 13, false}, {"quilvar_sans_13_bold.fnt", 13, true},
    {"quilvar_sans_16.fnt", 16, false}, {"quilvar_sans_16_bold.fnt", 16, true},
};

constexpr const char* kCopyright = "Copyright (C) 2007 Red Hat, Inc.; GPL-2 with exceptions";
// A byte the code page leaves undefined: its glyph is the face's default.
constexpr int kDefaultChar = 0x81;

std::unique_ptr<MappedFont> Render(const SetMember& member)
{
    for (const FontFile& file : MatchFontFiles(kSourceFamily, member.bold)) {
        // The em height of 0 leaves the em to be worked out from the cell height. A file that
        // fails gives way to the next best.
        if (auto font = RasterizeFont(file, FontSize{member.cellHeight, 0}, member.bold))
            return font;
    }
    return nullptr;
}

}  // namespace

std::vector<FontFileBytes> RenderFontSet(std::string* error)
{
    std::vector<FontFileBytes> files;
    for (const SetMember& member : kSet) {
        std::unique_ptr<MappedFont> font = Render(member);
        if (!font) {
            *error = std::string(kSourceFamily) + (member.bold ? " Bold" : " Regular") +
                     " is not installed or cannot be rendered";
            // Fonts already made are dropped, because the caller recognises failure by an empty
            // result.
            return {};
        }
        files.push_back({member.file, WriteRasterFont(*font, {kFaceName, kCopyright, kDefaultChar})});
    }
    return files;
}

}  // namespace fontgen
