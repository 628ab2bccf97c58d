// Text: private font registration, face selection through fontconfig, and cached drawing.
//
// A face name resolves once to a font file (a registered or installed font of that family,
// else the closest fixed-pitch Japanese face); an open font is kept per (file, size), and a
// drawn string is kept as a texture per (font, text) in a bounded least-recently-used cache.
// So the game may switch face and size many times a frame at the cost of a few look-ups.
// Glyphs are drawn white without anti-aliasing and coloured by the texture's colour mod.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

constexpr int DefaultSize = 16;
constexpr std::size_t RenderedCacheLimit = 256;
constexpr int FormattedLimit = 2048;
constexpr const char* FallbackPattern = "monospace:lang=ja";

// A font file and the face inside it.
struct FaceFile {
    std::string path;
    int index = 0;
    bool embolden = false;  // the file's own weight is lighter than the 600 the game asks for
    bool operator<(const FaceFile& other) const {
        return std::tie(path, index, embolden) < std::tie(other.path, other.index, other.embolden);
    }
};

struct Rendered {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

struct TextState {
    std::string face;
    int size = DefaultSize;
    TTF_Font* font = nullptr;                      // the face at the size; null until needed
    std::unordered_map<std::string, FaceFile> faces;  // face name -> file
    std::map<std::pair<FaceFile, int>, TTF_Font*> fonts;
    std::list<std::pair<std::string, Rendered>> rendered;  // most recently used first
    std::unordered_map<std::string, std::list<std::pair<std::string, Rendered>>::iterator> renderedIndex;
    bool fontconfigReady = false;  // FcInit done; FcFini at PlatformEnd drops registrations too
};

TextState text;

bool EnsureFontconfig() {
    if (!text.fontconfigReady) text.fontconfigReady = FcInit() == FcTrue;
    return text.fontconfigReady;
}

std::optional<FaceFile> FaceFromPattern(FcPattern* font) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FaceFile face;
    face.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
    face.embolden = weight < FC_WEIGHT_DEMIBOLD;
    return face;
}

// A font whose family is exactly `name`, preferring upright styles and the weight nearest 600.
std::optional<FaceFile> FindFamily(const std::string& name) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, objects);
    std::optional<FaceFile> best;
    int bestScore = 0;
    for (int i = 0; found != nullptr && i < found->nfont; ++i) {
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetInteger(found->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(found->fonts[i], FC_SLANT, 0, &slant);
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
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FallbackPattern));
    if (pattern == nullptr) return std::nullopt;
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_DEMIBOLD);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<FaceFile> face;
    if (match != nullptr) {
        face = FaceFromPattern(match);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return face;
}

std::optional<FaceFile> ResolveFace(const std::string& name) {
    const auto known = text.faces.find(name);
    if (known != text.faces.end()) return known->second;
    if (!EnsureFontconfig()) return std::nullopt;
    std::optional<FaceFile> face = name.empty() ? std::nullopt : FindFamily(name);
    if (!face) {
        LogMessage("no font bears the face \"%s\"; using the fixed-pitch Japanese face", name.c_str());
        face = FindFallback();
    }
    if (face) text.faces[name] = *face;
    return face;
}

TTF_Font* OpenFont(const FaceFile& face, int size) {
    const auto key = std::make_pair(face, size);
    const auto open = text.fonts.find(key);
    if (open != text.fonts.end()) return open->second;
    if (TTF_WasInit() == 0) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (font == nullptr) {
        LogMessage("font not opened: %s: %s", face.path.c_str(), TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    if (face.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    text.fonts.emplace(key, font);
    return font;
}

// The default font, opened on first use after a face or size change.
TTF_Font* CurrentFont() {
    if (text.font == nullptr && internal::Started()) {
        if (std::optional<FaceFile> face = ResolveFace(text.face)) text.font = OpenFont(*face, text.size);
    }
    return text.font;
}

void ForgetRendered() {
    for (auto& entry : text.rendered) SDL_DestroyTexture(entry.second.texture);
    text.rendered.clear();
    text.renderedIndex.clear();
}

// The texture of one line in the font, from the cache or rendered now.
const Rendered* RenderLine(TTF_Font* font, const std::string& line) {
    std::string key(reinterpret_cast<const char*>(&font), sizeof font);
    key += line;
    const auto cached = text.renderedIndex.find(key);
    if (cached != text.renderedIndex.end()) {
        text.rendered.splice(text.rendered.begin(), text.rendered, cached->second);
        return &cached->second->second;
    }
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyphs == nullptr) return nullptr;
    Rendered rendered{SDL_CreateTextureFromSurface(CurrentBackend().Renderer(), glyphs), glyphs->w, glyphs->h};
    SDL_FreeSurface(glyphs);
    if (rendered.texture == nullptr) return nullptr;
    if (text.rendered.size() >= RenderedCacheLimit) {
        SDL_DestroyTexture(text.rendered.back().second.texture);
        text.renderedIndex.erase(text.rendered.back().first);
        text.rendered.pop_back();
    }
    text.rendered.emplace_front(key, rendered);
    text.renderedIndex[key] = text.rendered.begin();
    return &text.rendered.front().second;
}

}  // namespace

bool RegisterPrivateFont(const char* path) {
    if (path == nullptr || !EnsureFontconfig()) return false;
    int faces = 0;
    FcPattern* probe = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path), 0, nullptr, &faces);
    if (probe == nullptr) {
        LogMessage("font file not registered: %s", path);
        return false;
    }
    FcPatternDestroy(probe);
    if (FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(path)) != FcTrue) return false;
    text.faces.clear();  // a face that fell back before may exist now
    text.font = nullptr;
    return true;
}

int SelectFont(const char* face, int /*charset*/) {
    if (face == nullptr) return -1;
    if (face != text.face) {
        text.face = face;
        text.font = nullptr;
    }
    return 0;
}

int SetDefaultFontSize(int size) {
    if (size <= 0) return -1;
    if (size != text.size) {
        text.size = size;
        text.font = nullptr;
    }
    return 0;
}

int DrawText(int x, int y, unsigned int colour, const char* format, ...) {
    if (format == nullptr || !internal::Started()) return -1;
    char formatted[FormattedLimit];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    Backend& backend = CurrentBackend();
    if (backend.RecordsDraws()) {
        headless::DrawCall call;
        call.kind = headless::DrawCall::Text;
        call.x = x;
        call.y = y;
        call.text = formatted;
        call.face = text.face;
        call.size = text.size;
        call.colour = colour;
        call.tint = core::CurrentDrawState().tintR;
        call.opacity = core::CurrentDrawState().opacity;
        backend.DrawRecorded(call);
    }
    internal::DrawUtf8(x, y, colour, formatted);
    return 0;
}

void core::ReleaseFonts() {
    ForgetRendered();
    for (auto& entry : text.fonts) TTF_CloseFont(entry.second);
    text.fonts.clear();
    text.font = nullptr;
    text.faces.clear();
    if (text.fontconfigReady) FcFini();
    text.fontconfigReady = false;
}

void core::ResetTextState() {
    text.face.clear();
    text.size = DefaultSize;
    text.font = nullptr;
}

void internal::DrawUtf8(int x, int y, unsigned int colour, const std::string& utf8) {
    Backend& backend = CurrentBackend();
    if (!Started() || utf8.empty() || !backend.WantsPixels()) return;
    TTF_Font* font = CurrentFont();
    if (font == nullptr) return;
    const int lineHeight = TTF_FontLineSkip(font);
    std::size_t start = 0;
    for (int line = 0; start <= utf8.size(); ++line) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        const Rendered* rendered = end > start ? RenderLine(font, utf8.substr(start, end - start)) : nullptr;
        if (rendered != nullptr) {
            core::ApplyDrawState(rendered->texture, colour);
            const SDL_Rect target{x, y + line * lineHeight, rendered->width, rendered->height};
            SDL_RenderCopy(backend.Renderer(), rendered->texture, nullptr, &target);
        }
        start = end + 1;
    }
}

int internal::DefaultFontSize() { return text.size; }

int internal::TextWidth(const std::string& utf8) {
    TTF_Font* font = CurrentFont();
    int width = 0;
    if (font == nullptr || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

}  // namespace platform
