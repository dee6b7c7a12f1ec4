#include "platform/gdi/font_mapper.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/box_font.h"
#include "platform/gdi/font_choice.h"
#include "platform/gdi/font_resources.h"
#include "platform/gdi/raster_font.h"
#include "platform/gdi/simulated_bold.h"

namespace platform {
namespace {

constexpr int kDefaultCellHeight = 12;
// Larger requests are treated as this size: no font is larger, and a box
// font larger than this would only cost memory on a 640 x 480 layout.
constexpr int kLargestSize = 128;
// A request this heavy is bold: a lighter font is made bold for it.
constexpr int kBoldWeight = 600;

// The readable font resources: their faces read on first use, each font's
// glyphs only when a request first chooses it.
class RasterFonts {
public:
    static RasterFonts& Instance()
    {
        static RasterFonts fonts;
        return fonts;
    }

    std::span<const FontFace> Faces() const { return faces_; }
    const MappedFont& Font(int index)
    {
        std::unique_ptr<MappedFont>& font = fonts_[size_t(index)];
        if (!font) {
            const FontResource& resource = *resources_[size_t(index)];
            font = ReadRasterFont(resource.data, resource.size);
        }
        return *font;
    }
    // The font made bold, on first use.
    const MappedFont& BoldFont(int index)
    {
        std::unique_ptr<MappedFont>& bold = bold_[index];
        if (!bold)
            bold = SimulateBold(Font(index), FW_BOLD);
        return *bold;
    }

private:
    RasterFonts()
    {
        for (const FontResource& resource : FontResources()) {
            if (std::optional<FontFace> face = ReadRasterFontFace(resource.data, resource.size)) {
                faces_.push_back(std::move(*face));
                resources_.push_back(&resource);
            }
        }
        fonts_.resize(faces_.size());
    }

    std::vector<FontFace> faces_;
    std::vector<const FontResource*> resources_;
    std::vector<std::unique_ptr<MappedFont>> fonts_;
    std::map<int, std::unique_ptr<MappedFont>> bold_;
};

// The face name ends at a NUL or at the end of lfFaceName.
std::string FaceNameOf(const LOGFONT& lf)
{
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

FontRequest RequestOf(const LOGFONT& lf)
{
    FontRequest request{FaceNameOf(lf), 0, 0, lf.lfWeight > 0 ? int(lf.lfWeight) : FW_NORMAL};
    if (lf.lfHeight == 0)
        request.cellHeight = kDefaultCellHeight;
    else if (lf.lfHeight > 0)
        request.cellHeight = std::min(int(lf.lfHeight), kLargestSize);
    else
        request.emHeight = std::min(-int(lf.lfHeight), kLargestSize);
    return request;
}

// The last resort, one per size and weight.
const MappedFont& BoxFontFor(const FontRequest& request)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<MappedFont>> cache;
    // A cell about a sixth taller than the em, as sans faces have.
    const int em = request.emHeight;
    const int cell = request.cellHeight > 0 ? request.cellHeight : em + (em + 5) / 6;
    const bool bold = request.weight >= 600;
    auto& font = cache[{cell, bold}];
    if (!font)
        font = MakeBoxFont(cell, bold);
    return *font;
}

}  // namespace

const MappedFont& MapFont(const LOGFONT& lf)
{
    const FontRequest request = RequestOf(lf);
    RasterFonts& fonts = RasterFonts::Instance();
    const int chosen = ChooseFont(fonts.Faces(), request);
    if (chosen < 0)
        return BoxFontFor(request);
    if (request.weight >= kBoldWeight && fonts.Faces()[size_t(chosen)].metrics.weight < kBoldWeight)
        return fonts.BoldFont(chosen);
    return fonts.Font(chosen);
}

}  // namespace platform
