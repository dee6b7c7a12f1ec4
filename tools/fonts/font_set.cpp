/*
 * Turns each text-drawn face of a fixed list into the bytes of a raster font file, stopping at the
 * first source that cannot be read.
 */
#include "font_set.h"

#include <fstream>
#include <iterator>

#include "fnt_writer.h"

namespace fontgen {
namespace {

struct SetMember {
    const char* source;
    const char* file;
};

constexpr SetMember kSet[] = {
    {kRegularSource, "quilvar_sans_13.fnt"},
    {kSystemSource, "quilvar_sans_16_bold.fnt"},
};

}  // namespace

GlyphSource LoadGlyphSource(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot be read";
        return {};
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    GlyphSource source = ReadGlyphSource(text, error);
    // The parser's message already starts with the line number, so "12: ..." becomes "PATH:12:
    // ...".
    if (!source.font)
        *error = path + ":" + *error;
    return source;
}

std::vector<FontFileBytes> MakeFontSet(const std::string& folder, std::string* error)
{
    std::vector<FontFileBytes> files;
    for (const SetMember& member : kSet) {
        const GlyphSource source = LoadGlyphSource(folder + "/" + member.source, error);
        // Files already made are dropped too: the caller takes an empty list as failure and so
        // writes no partial set.
        if (!source.font)
            return {};
        const FontLabels labels{source.font->Family(), source.copyright, kDefaultChar};
        files.push_back({member.file, WriteRasterFont(*source.font, labels)});
    }
    return files;
}

}  // namespace fontgen
