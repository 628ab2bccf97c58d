// The renderer of both backends: pictures as SDL textures, text through SDL_ttf, on any
// SDL_Renderer (the window's, or a software one drawing into a surface).
//
// The backend makes its SDL_Renderer, hands it to an SdlRenderer for drawing and destroys the
// SdlRenderer before the SDL_Renderer. Drawn lines of text are kept as textures per
// (font, line) in a bounded least-recently-used cache, so steady frames rasterise nothing.
// Glyphs are drawn white without anti-aliasing and coloured by the texture's colour mod.
#pragma once

#include <SDL_render.h>

#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/renderer.h"

struct _TTF_Font;

namespace platform::sdl {

// A surface over the pixels (not a copy): valid while `pixels` is; free with SDL_FreeSurface.
SDL_Surface* SurfaceOver(const Pixels& pixels);

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int CreatePicture(const Pixels& pixels, const std::string& source) override;
    void DestroyPicture(int picture) override;
    void DrawPicture(const PictureDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void DrawField(const FieldDraw& draw) override;
    void DrawLine(const LineDraw& draw) override;
    void Clear() override;

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    using RenderedLines = std::list<std::pair<std::string, Picture>>;  // most recently used first

    const Picture* RenderLine(_TTF_Font* font, const std::string& line);
    void DrawLines(int x, int y, const std::string& utf8, const std::string& face, int size,
                   unsigned int colour, const Paint& paint);
    void FillRect(int x, int y, int width, int height, unsigned int colour, const Paint& paint);

    SDL_Renderer* renderer_;
    std::vector<Picture> pictures_;
    RenderedLines rendered_;
    std::unordered_map<std::string, RenderedLines::iterator> renderedIndex_;
};

}  // namespace platform::sdl
