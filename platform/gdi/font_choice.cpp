/*
 * Ranks fonts by a tuple compared field by field, so weight counts only between fonts equally near
 * in height and on the same side of it. A first pass over the fonts settles whether the face name
 * filters the second.
 */
#include "platform/gdi/font_choice.h"

#include <cstdlib>
#include <tuple>

#include "platform/kernel/ascii_case.h"

namespace platform {
namespace {

bool SameFace(const FontFace& font, const std::string& face)
{
    return SameIgnoringAsciiCase(font.name.c_str(), face.c_str());
}

int Height(const FontFace& font, const FontRequest& request)
{
    const FontMetrics& m = font.metrics;
    return request.cellHeight > 0 ? m.height : m.height - m.internalLeading;
}

// Smaller is better: height distance, then larger rather than smaller,
// then weight distance, then heavier rather than lighter.
std::tuple<int, bool, int, bool> Distance(const FontFace& font, const FontRequest& request)
{
    const int wanted = request.cellHeight > 0 ? request.cellHeight : request.emHeight;
    const int height = Height(font, request);
    const int weight = font.metrics.weight;
    // For a wanted height of 12, fonts of 10 and 14 both give 2; false sorts before true, so the
    // 10 wins whatever the weights.
    return {std::abs(height - wanted), height > wanted, std::abs(weight - request.weight),
            weight > request.weight};
}

}  // namespace

int ChooseFont(std::span<const FontFace> fonts, const FontRequest& request)
{
    bool faceExists = false;
    for (const FontFace& font : fonts)
        faceExists = faceExists || SameFace(font, request.face);

    int best = -1;
    for (size_t i = 0; i < fonts.size(); ++i) {
        if (faceExists && !SameFace(fonts[i], request.face))
            continue;
        // The test for -1 must come first, as it guards the index; the strict comparison keeps the
        // earlier of two equal fonts.
        if (best < 0 || Distance(fonts[i], request) < Distance(fonts[size_t(best)], request))
            best = int(i);
    }
    return best;
}

}  // namespace platform
