/*
 * Asks fontconfig for the files of a family and keeps those that really belong to it. The request
 * pattern is sorted against the installed fonts, each result is merged with the request, and
 * Candidate turns it into a FontFile. The patterns and the font set are owned here and destroyed
 * before returning, so a FontFile holds copies of their strings.
 */
#include "font_matching.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace fontgen {
namespace {

// Enough alternatives to survive a few unreadable files; the rest of the
// sorted list would only be tried if these all failed.
constexpr size_t kMaxCandidates = 8;

// Loads fontconfig's configuration once; it is released at exit so that
// nothing fontconfig holds outlives the process's own memory checks.
bool FontconfigReady()
{
    // The outcome is kept for the life of the process: a failed start is not tried again.
    static const bool ready = [] {
        if (!FcInit())
            return false;
        std::atexit(FcFini);
        return true;
    }();
    return ready;
}

const FcChar8* Utf8(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

// The caller destroys the pattern. Both substitutions have to be done before it is used for
// sorting.
FcPattern* RequestPattern(const std::string& family, bool bold)
{
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, Utf8(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

bool Candidate(FcPattern* font, bool bold, FontFile* file)
{
    FcBool outline = FcFalse;
    FcChar8* path = nullptr;
    if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
        return false;
    if (FcPatternGetString(font, FC_FILE, 0, &path) != FcResultMatch)
        return false;

    // These properties may be absent; a lookup that fails leaves the default set here.
    int index = 0;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcChar8* family = nullptr;
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    FcBool embolden = FcFalse;
    FcPatternGetBool(font, FC_EMBOLDEN, 0, &embolden);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);

    file->family = family ? reinterpret_cast<const char*>(family) : "";
    file->path = reinterpret_cast<const char*>(path);
    file->index = index;
    // A regular face found for a bold request is thickened, while one of demibold weight or more
    // is left alone unless fontconfig itself asks for it.
    file->embolden = bold && (embolden || weight < FC_WEIGHT_DEMIBOLD);
    return true;
}

}  // namespace

std::vector<FontFile> MatchFontFiles(const std::string& family, bool bold)
{
    std::vector<FontFile> files;
    if (!FontconfigReady())
        return files;

    FcPattern* pattern = RequestPattern(family, bold);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off; trimming would drop files that add no new characters, and those
    // are wanted as alternatives.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    if (sorted) {
        for (int i = 0; i < sorted->nfont && files.size() < kMaxCandidates; ++i) {
            FcPattern* font = FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]);
            if (!font)
                continue;
            FontFile file;
            // The sorted list also holds other families as fallbacks, so the name must match
            // exactly. The limit counts accepted files, not those looked at.
            if (Candidate(font, bold, &file) && file.family == family)
                files.push_back(std::move(file));
            FcPatternDestroy(font);
        }
        FcFontSetDestroy(sorted);
    }
    FcPatternDestroy(pattern);
    return files;
}

}  // namespace fontgen
