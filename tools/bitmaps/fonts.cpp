/*
 * Builds each lettering on first use and keeps it in a function-level static, so the returned
 * references stay good for later calls. Letterings refer to faces they do not own, which is why
 * Face caches these as well.
 */
#include "fonts.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "platform/gdi/simulated_bold.h"
#include "tools/fonts/font_set.h"

namespace art {

namespace {

const platform::MappedFont& Face(const char* source)
{
    static std::map<std::string, fontgen::GlyphSource> faces;
    fontgen::GlyphSource& face = faces[source];
    // A failed load leaves this entry without a font, so a later call for the same source tries
    // again.
    if (!face.font) {
        std::string error;
        face = fontgen::LoadGlyphSource(std::string(QUILVAR_FONT_SOURCES) + "/" + source, &error);
        if (!face.font)
            throw std::runtime_error(error);
    }
    return *face.font;
}

}  // namespace

const Lettering& CaptionFont()
{
    // Declared before the lettering that refers to it, and so destroyed after it.
    static const std::unique_ptr<platform::MappedFont> bold =
        platform::SimulateBold(Face(fontgen::kRegularSource), FW_BOLD);
    static const Lettering font(*bold);
    return font;
}

const Lettering& TextFont()
{
    static const Lettering font(Face(fontgen::kRegularSource));
    return font;
}

const Lettering& TitleFont()
{
    static const Lettering font(Face(fontgen::kSystemSource));
    return font;
}

const Lettering& LargeFont(int scale)
{
    static std::map<int, std::unique_ptr<Lettering>> fonts;
    std::unique_ptr<Lettering>& font = fonts[scale];
    if (!font)
        font = std::make_unique<Lettering>(Face(fontgen::kSystemSource), scale);
    return *font;
}

}  // namespace art
