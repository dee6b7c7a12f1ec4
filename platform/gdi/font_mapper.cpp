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

namespace platform {
namespace {

constexpr int kDefaultCellHeight = 12;
// Larger requests are treated as this size: no font is larger, and a box
// font larger than this would only cost memory on a 640 x 480 layout.
constexpr int kLargestSize = 128;

// The readable font resources, read on first use.
std::span<const MappedFont* const> RasterFonts()
{
    static const auto fonts = [] {
        std::vector<std::unique_ptr<MappedFont>> owned;
        for (const FontResource& resource : FontResources()) {
            if (auto font = ReadRasterFont(resource.data, resource.size))
                owned.push_back(std::move(font));
        }
        return owned;
    }();
    static const auto views = [] {
        std::vector<const MappedFont*> list;
        for (const auto& font : fonts)
            list.push_back(font.get());
        return list;
    }();
    return views;
}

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
    if (const MappedFont* font = ChooseFont(RasterFonts(), request))
        return *font;
    return BoxFontFor(request);
}

}  // namespace platform
