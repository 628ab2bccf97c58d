// The desktop's fonts through fontconfig.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>  // after FreeType's own header, which it needs

#include <malloc.h>

#include <cstdlib>
#include <utility>

#include "base/log.h"
#include "platform/font_files.h"

namespace platform {
namespace {

// Asks fontconfig which font file serves a face name, and what a font already opened by FreeType
// calls itself. FindInstalledFace tries an exact family first and then the closest match to this
// pattern, while DescribeFace starts from the open face. Both routes end in FaceFromPattern, which
// reduces a fontconfig pattern to a path, an index and whether to embolden. Each pattern must
// outlive that call, and is destroyed here afterwards.
constexpr const char* kFallbackPattern = "monospace:lang=ja";

std::optional<FaceFile> FaceFromPattern(FcPattern* font) {
    FcChar8* file = nullptr;
    // The string belongs to the pattern and is not freed here. A pattern without a file is no
    // usable face.
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    // Faces lighter than demibold (180) are marked for thickening: regular (80) is, bold (200) is
    // not.
    face.embolden = weight < FC_WEIGHT_DEMIBOLD;
    return face;
}

// A font whose family is exactly `name`, preferring upright styles and the weight nearest 600.
std::optional<FaceFile> FindFamily(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // FcFontList fills in only the properties named here, so whatever FaceFromPattern or the score
    // reads must be listed.
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    std::optional<FaceFile> best;
    int bestScore = 0;
    for (int i = 0; found != nullptr && i < found->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(found->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found->fonts[i], FC_SLANT, 0, &slant);
        // The slant penalty outweighs any weight difference: an upright regular scores 100 and an
        // italic demibold 1000, so the upright one wins. On equal scores the first found stays.
        const int score = std::abs(weight - FC_WEIGHT_DEMIBOLD) + (slant != FC_SLANT_ROMAN ? 1000 : 0);
        std::optional<FaceFile> face = FaceFromPattern(found->fonts[i]);
        if (face && (!best || score < bestScore)) {
            best = face;
            bestScore = score;
        }
    }
    if (found != nullptr) FcFontSetDestroy(found);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return best;
}

std::optional<FaceFile> FindFallback() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFallbackPattern));
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_DEMIBOLD);
    // Both substitutions must come before FcFontMatch, which expects a completed pattern. The
    // weight is added earlier so that they see it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FaceFile> face;
    if (match != nullptr) {
        // FcFontMatch returns the nearest font rather than an exact one, so this can succeed
        // without a Japanese monospace font installed.
        face = FaceFromPattern(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

}  // namespace

base::Result<RegisteredFont> DescribeFace(FT_Face face, const char* path) {
    FcPattern* pattern = FcFreeTypeQueryFace(face, reinterpret_cast<const FcChar8*>(path), 0, nullptr);
    std::optional<FaceFile> file = pattern != nullptr ? FaceFromPattern(pattern) : std::nullopt;
    if (!file) {
        if (pattern != nullptr) FcPatternDestroy(pattern);
        return base::Failure{"fontconfig found no face in it"};
    }
    RegisteredFont described;
    described.file = *file;
    FcChar8* family = nullptr;
    // A font may carry several family names, often one per language. With two names, indexes 0 and
    // 1 match and 2 ends the loop.
    for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        described.families.emplace_back(reinterpret_cast<const char*>(family));
    }
    FcPatternDestroy(pattern);
    return described;
}

std::optional<FaceFile> FindInstalledFace(const std::string& name) {
    if (FcInit() != FcTrue) return std::nullopt;
    // An empty name would match no particular family, so it goes straight to the fallback.
    std::optional<FaceFile> face = name.empty() ? std::nullopt : FindFamily(name);
    if (!face) {
        base::Log("no font bears the face \"%s\"; using the fixed-pitch Japanese face", name.c_str());
        face = FindFallback();
    }
    // The answer is kept, and the game asks fontconfig about one face or two: its
    // configuration and caches, about a megabyte, go back at once rather than stay for the run.
    FcFini();
    // FcFini frees memory only to the allocator; this hands the unused heap pages back to the
    // system.
    malloc_trim(0);
    return face;
}

}  // namespace platform
