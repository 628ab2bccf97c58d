// Lines of text rendered once with SDL_ttf and kept as textures of their inked rows.
#include "platform/sdl/text_line_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

#include "platform/internal.h"
#include "platform/sdl/sdl_paint.h"

namespace platform::sdl {
namespace {

// Counts entries, blank lines without a texture included.
constexpr std::size_t kKeptLinesLimit = 256;

}  // namespace

TextLineCache::~TextLineCache() {
    for (auto& entry : kept_) {
        if (entry.second.line.texture != nullptr) SDL_DestroyTexture(entry.second.line.texture);
    }
}

bool TextLineCache::Presented() {
    ++frames_;
    bool forgot = false;
    // Find moves each line it returns to the front, so the back is the one longest undrawn and the
    // loop can stop at the first line still fresh.
    while (!kept_.empty() && frames_ - kept_.back().second.lastDrawn > internal::kFramesKeptIdle) {
        Forget(std::prev(kept_.end()));
        forgot = true;
    }
    return forgot;
}

// The index entry goes first, because its key is read from the list node that the last step
// destroys.
void TextLineCache::Forget(KeptLines::iterator line) {
    if (line->second.line.texture != nullptr) SDL_DestroyTexture(line->second.line.texture);
    index_.erase(line->first);
    kept_.erase(line);
}

// The pointer returned stays good until its line is forgotten, which a later Find or Presented may
// do.
const TextLineCache::Line* TextLineCache::Find(const std::string& face, int size, unsigned int colour,
                                               const std::string& line) {
    // Keyed by the font file the face stands for now: registering a font may change it.
    std::string key = internal::FontIdentity(face, size);
    if (key.empty()) return nullptr;
    // The separators keep the parts apart: without them colour 1 with line "23" and colour 12 with
    // line "3" would share a key.
    key += '\0';
    key += std::to_string(colour & 0xFFFFFF);
    key += '\0';
    key += line;
    const auto cached = index_.find(key);
    if (cached != index_.end()) {
        // Splicing relinks the node without moving it, so the iterator in index_ and earlier
        // pointers to the line stay valid.
        kept_.splice(kept_.begin(), kept_, cached->second);
        cached->second->second.lastDrawn = frames_;
        return &cached->second->second.line;
    }
    TTF_Font* font = internal::FontFor(face, size);
    SDL_Surface* glyphs = font != nullptr ? TTF_RenderUTF8_Solid(font, line.c_str(), Tinted(colour, Paint{})) : nullptr;
    // A failure is not kept, so the next call tries again.
    if (glyphs == nullptr) return nullptr;
    // The rows with ink; the 8-bit surface's key colour, 0, is the background.
    int top = glyphs->h, bottom = 0;
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(y) * glyphs->pitch;
        if (std::any_of(row, row + glyphs->w, [](Uint8 index) { return index != 0; })) {
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    Kept rendered{{nullptr, glyphs->w, 0, 0}, frames_};
    // With ink in rows 5 to 17, top is 5, bottom 18 and the texture 13 rows high. Without ink the
    // line is kept with its width and no texture.
    if (bottom > top) {
        // This surface borrows the pixels of glyphs, so glyphs must outlive it.
        SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(top) * glyphs->pitch, glyphs->w,
            bottom - top, 8, glyphs->pitch, glyphs->format->format);
        if (inked != nullptr && SDL_SetSurfacePalette(inked, glyphs->format->palette) == 0 &&
            SDL_SetColorKey(inked, SDL_TRUE, 0) == 0) {
            rendered.line = Line{SDL_CreateTextureFromSurface(renderer_, inked), glyphs->w, bottom - top, top};
        }
        SDL_FreeSurface(inked);
        if (rendered.line.texture == nullptr) {
            SDL_FreeSurface(glyphs);
            return nullptr;
        }
    }
    SDL_FreeSurface(glyphs);
    // Making room before the insertion keeps the new line from being the one dropped.
    if (kept_.size() >= kKeptLinesLimit) Forget(std::prev(kept_.end()));
    kept_.emplace_front(key, rendered);
    index_[key] = kept_.begin();
    return &kept_.front().second.line;
}

}  // namespace platform::sdl
