// Drawn lines of text, kept as textures so that steady frames rasterise nothing and need no font.
//
// A line is kept per (font file, size, colour, line) in a bounded least-recently-used cache; a
// line no frame drew in a second (internal::kFramesKeptIdle frames) is let go. Glyphs are drawn
// in their colour without anti-aliasing (a tint or fade modulates the texture), and a line's
// texture holds only the rows its glyphs ink, which is about half of the font's height.
//
//   TextLineCache lines(renderer);
//   const TextLineCache::Line* line = lines.Find(face, size, colour, "3 + 4 =");
//   if (line != nullptr && line->texture != nullptr) ... copy it `line->top` rows below the line's start
//   lines.Presented();   // once a frame: true when a line was let go
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

namespace platform::sdl {

class TextLineCache {
public:
    // A drawn line: its inked rows, `top` rows below where the line starts (no texture when
    // nothing is inked).
    struct Line {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int top = 0;
    };

    explicit TextLineCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextLineCache();
    TextLineCache(const TextLineCache&) = delete;
    TextLineCache& operator=(const TextLineCache&) = delete;

    // One line in the face, size and colour, from the cache or rendered now; null if it cannot be.
    const Line* Find(const std::string& face, int size, unsigned int colour, const std::string& line);
    // The frame was shown: lines idle too long are let go, and true returned if any was.
    bool Presented();

private:
    struct Kept {
        Line line;
        std::uint64_t lastDrawn = 0;  // the frame that last drew it
    };
    using KeptLines = std::list<std::pair<std::string, Kept>>;  // most recently used first

    void Forget(KeptLines::iterator line);

    SDL_Renderer* renderer_;
    KeptLines kept_;
    std::unordered_map<std::string, KeptLines::iterator> index_;
    std::uint64_t frames_ = 0;  // frames shown
};

}  // namespace platform::sdl
