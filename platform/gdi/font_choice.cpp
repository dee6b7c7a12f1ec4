#include "platform/gdi/font_choice.h"

#include <strings.h>
#include <cstdlib>
#include <tuple>

namespace platform {
namespace {

bool SameFace(const MappedFont& font, const std::string& face)
{
    return strcasecmp(font.Family().c_str(), face.c_str()) == 0;
}

int Height(const MappedFont& font, const FontRequest& request)
{
    const FontMetrics& m = font.Metrics();
    return request.cellHeight > 0 ? m.height : m.height - m.internalLeading;
}

// Smaller is better: height distance, then larger rather than smaller,
// then weight distance, then heavier rather than lighter.
std::tuple<int, bool, int, bool> Distance(const MappedFont& font, const FontRequest& request)
{
    const int wanted = request.cellHeight > 0 ? request.cellHeight : request.emHeight;
    const int height = Height(font, request);
    const int weight = font.Metrics().weight;
    return {std::abs(height - wanted), height > wanted, std::abs(weight - request.weight),
            weight > request.weight};
}

}  // namespace

const MappedFont* ChooseFont(std::span<const MappedFont* const> fonts, const FontRequest& request)
{
    bool faceExists = false;
    for (const MappedFont* font : fonts)
        faceExists = faceExists || SameFace(*font, request.face);

    const MappedFont* best = nullptr;
    for (const MappedFont* font : fonts) {
        if (faceExists && !SameFace(*font, request.face))
            continue;
        if (!best || Distance(*font, request) < Distance(*best, request))
            best = font;
    }
    return best;
}

}  // namespace platform
