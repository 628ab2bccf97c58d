// Text: private font registration, face selection, and the fonts kept open.
//
// A registered font is an asset (a loose file or an archive member), read through the asset
// RWops; the installed fonts (font_files.h) are asked only for faces no registered font bears.
// A face name resolves once to a font file (a registered font of that family, else an installed
// one, else the closest fixed-pitch Japanese face), and a font is kept open per (file, size), so
// the game may switch face and size many times a frame at the cost of a few look-ups. The
// renderer asks FontFor for the font of each line it has not drawn yet; a font no frame asked
// for in a second is closed, since each holds copies of its file's tables (a few hundred KiB).
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/result.h"
#include "base/utf8.h"
#include "platform/asset_rwops.h"
#include "platform/font_files.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {
namespace {

constexpr int kFormattedLimit = 2048;

// FreeType reads the font through the stream as it needs it: a font's names and weight sit in
// a few small tables, so registering a large font reads kilobytes of it, not the whole file.
unsigned long ReadFontStream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* rw = static_cast<SDL_RWops*>(stream->descriptor.pointer);
    if (SDL_RWseek(rw, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return count == 0 ? 1 : 0;
    return count == 0 ? 0 : static_cast<unsigned long>(SDL_RWread(rw, buffer, 1, count));
}

// Every family name and the weight of face 0 of the font in the stream, or why not. Closes the stream.
base::Result<RegisteredFont> DescribeFont(SDL_RWops* rw, const char* path) {
    if (rw == nullptr) return base::Failure{"missing"};
    FT_Library library = nullptr;
    const Sint64 size = SDL_RWsize(rw);
    if (size <= 0 || FT_Init_FreeType(&library) != 0) {
        SDL_RWclose(rw);
        return base::Failure{size <= 0 ? "empty or unreadable" : "FreeType did not start"};
    }
    FT_StreamRec stream{};
    stream.size = static_cast<unsigned long>(size);
    stream.descriptor.pointer = rw;
    stream.read = &ReadFontStream;
    FT_Open_Args open{};
    open.flags = FT_OPEN_STREAM;
    open.stream = &stream;
    base::Result<RegisteredFont> font = base::Failure{"not a font FreeType reads"};
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &open, 0, &face) == 0) {
        font = DescribeFace(face, path);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    SDL_RWclose(rw);
    return font;
}

std::optional<FaceFile> FindRegistered(const std::string& name) {
    for (const RegisteredFont& font : TheState().fonts.registered) {
        for (const std::string& family : font.families) {
            if (family == name) return font.file;
        }
    }
    return std::nullopt;
}

std::optional<FaceFile> ResolveFace(const std::string& name) {
    FontState& text = TheState().fonts;
    const auto known = text.faces.find(name);
    if (known != text.faces.end()) return known->second;
    std::optional<FaceFile> face = FindRegistered(name);
    if (!face) face = FindInstalledFace(name);
    text.faces[name] = face;  // found or not, each face is looked for once
    return face;
}

// The font file at that size, opened afresh (SDL_ttf must be started); null, logged, if it cannot be.
TTF_Font* OpenFaceFile(const FaceFile& face, int size) {
    TTF_Font* font = face.asset ? TTF_OpenFontIndexRW(OpenAssetRWops(face.path.c_str()), 1, size, face.index)
                                : TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (font == nullptr) base::Log("font not opened: %s: %s", face.path.c_str(), TTF_GetError());
    return font;
}

TTF_Font* OpenFontFile(const FaceFile& face, int size) {
    FontState& text = TheState().fonts;
    const auto key = std::make_pair(face, size);
    const auto open = text.fonts.find(key);
    if (open != text.fonts.end()) {
        open->second.lastUsed = text.frames;
        return open->second.font;
    }
    if (TTF_WasInit() == 0) return nullptr;
    TTF_Font* font = OpenFaceFile(face, size);
    if (font == nullptr) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    if (face.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    text.fonts.emplace(key, OpenFont{font, text.frames});
    return font;
}

// Every character of the text has a glyph of its own in the font; text that is not UTF-8 has none.
bool HasEveryGlyph(TTF_Font* font, const std::string& utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(utf8, at);
        if (!character || TTF_GlyphIsProvided32(font, static_cast<Uint32>(character->point)) == 0) return false;
        at += character->length;
    }
    return true;
}

}  // namespace

bool RegisteredFaceDraws(const char* face, const char* text) {
    if (face == nullptr || text == nullptr) return false;
    const std::optional<FaceFile> file = FindRegistered(face);
    if (!file) return true;  // no font of the game's to ask: whatever stands in draws the text
    if (internal::Started()) {
        TTF_Font* font = OpenFontFile(*file, kDefaultFontSize);
        return font == nullptr || HasEveryGlyph(font, text);
    }
    // Without a window (a command at a terminal) SDL_ttf is started for this one question.
    const bool startedHere = TTF_WasInit() == 0;
    if (startedHere && TTF_Init() != 0) return true;
    TTF_Font* font = OpenFaceFile(*file, kDefaultFontSize);
    const bool draws = font == nullptr || HasEveryGlyph(font, text);
    if (font != nullptr) TTF_CloseFont(font);
    if (startedHere) TTF_Quit();
    return draws;
}

base::Result<> RegisterPrivateFont(const char* path) {
    if (path == nullptr) return base::Failure{"font file not registered: no path"};
    // The asset files first, so the font may be packed; a loose font beside an archive that
    // stands in for its folder (the way packed run folders have always shipped it) still counts.
    SDL_RWops* stream = OpenAssetRWops(path);
    const bool asset = stream != nullptr;
    if (!asset) stream = SDL_RWFromFile(path, "rb");
    base::Result<RegisteredFont> font = DescribeFont(stream, path);
    if (!font) return base::Failure{"font file not registered: " + std::string(path) + ": " + font.Reason()};
    font->file.asset = asset;
    FontState& text = TheState().fonts;
    text.registered.push_back(std::move(*font));
    text.faces.clear();  // a face that fell back before may exist now
    return base::Done{};
}

int SelectFont(const char* face, Charset /*charset*/) {
    if (face == nullptr) return -1;
    TheState().fonts.face = face;
    return 0;
}

int SetDefaultFontSize(int size) {
    if (size <= 0) return -1;
    TheState().fonts.size = size;
    return 0;
}

int DrawText(int x, int y, unsigned int colour, const char* format, ...) {
    if (format == nullptr || !internal::Started()) return -1;
    char formatted[kFormattedLimit];
    std::va_list args;
    va_start(args, format);
    std::vsnprintf(formatted, sizeof formatted, format, args);
    va_end(args);
    const FontState& fonts = TheState().fonts;
    TextDraw draw;
    draw.x = x;
    draw.y = y;
    draw.text = formatted;
    draw.face = fonts.face;
    draw.size = fonts.size;
    draw.colour = colour;
    draw.paint = internal::CurrentPaint();
    internal::Drawing().DrawText(draw);
    return 0;
}

int GetTextWidth(const char* text) {
    if (text == nullptr || !internal::Started()) return 0;
    return internal::TextWidth(text);
}

namespace internal {

TTF_Font* FontFor(const std::string& name, int size) {
    if (!Started()) return nullptr;
    const std::optional<FaceFile> face = ResolveFace(name);
    return face ? OpenFontFile(*face, size) : nullptr;
}

std::string FontIdentity(const std::string& name, int size) {
    if (!Started()) return {};
    const std::optional<FaceFile> face = ResolveFace(name);
    if (!face) return {};
    std::string identity = face->path;
    for (const int field : {face->asset ? 1 : 0, face->index, face->embolden ? 1 : 0, size}) {
        identity += '\0';
        identity += std::to_string(field);
    }
    return identity;
}

bool CloseIdleFonts() {
    FontState& text = TheState().fonts;
    ++text.frames;
    bool closed = false;
    for (auto entry = text.fonts.begin(); entry != text.fonts.end();) {
        if (text.frames - entry->second.lastUsed <= kFramesKeptIdle) {
            ++entry;
            continue;
        }
        TTF_CloseFont(entry->second.font);
        entry = text.fonts.erase(entry);
        closed = true;
    }
    return closed;
}

void ReleaseFonts() {
    FontState& text = TheState().fonts;
    for (auto& entry : text.fonts) TTF_CloseFont(entry.second.font);
    text.fonts.clear();
    text.faces.clear();
    text.registered.clear();
}

void ResetTextState() {
    FontState& text = TheState().fonts;
    text.face.clear();
    text.size = kDefaultFontSize;
}

int DefaultFontSize() { return TheState().fonts.size; }

int TextWidth(const std::string& utf8) {
    const FontState& text = TheState().fonts;
    TTF_Font* font = FontFor(text.face, text.size);
    int width = 0;
    if (font == nullptr || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &width, nullptr) != 0) return 0;
    return width;
}

}  // namespace internal
}  // namespace platform
