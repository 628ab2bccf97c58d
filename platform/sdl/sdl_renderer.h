// The renderer of both backends: pictures as SDL textures, text through SDL_ttf, on any
// SDL_Renderer (the window's, or a software one drawing into a surface).
//
// The backend makes its SDL_Renderer, hands it to an SdlRenderer for drawing and destroys the
// SdlRenderer before the SDL_Renderer. Drawn lines of text come from a cache of textures
// (text_line_cache.h), so steady frames rasterise nothing and need no font. On SDL's software
// renderer a turned (unscaled) picture is worked out pixel by pixel (rotated_drawing.h); and only
// there are draw targets kept, as plain surfaces that nothing can lose, where copying a kept page
// is far cheaper than drawing it again (a GPU draws the page each frame at no cost worth saving).
#pragma once

#include <SDL_render.h>

#include <string>
#include <vector>

#include "platform/renderer.h"
#include "platform/sdl/rotated_drawing.h"
#include "platform/sdl/text_line_cache.h"

namespace platform::sdl {

// A surface over the pixels (not a copy): valid while `pixels` is; free with SDL_FreeSurface.
SDL_Surface* SurfaceOver(const Pixels& pixels);

class SdlRenderer final : public Renderer {
public:
    explicit SdlRenderer(SDL_Renderer* renderer);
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
    int CreateDrawTarget(int width, int height) override;
    void SetDrawTarget(int picture) override;
    bool Presented() override;

private:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool target = false;  // a draw target: SDL's to draw into, never locked
    };
    int Keep(const Picture& picture);  // its number, or -1 without a texture
    void DrawLines(int x, int y, const std::string& utf8, const std::string& face, int size,
                   unsigned int colour, const Paint& paint);
    void FillRect(int x, int y, int width, int height, unsigned int colour, const Paint& paint);

    SDL_Renderer* renderer_;
    bool software_ = false;                // SDL's software renderer: pictures are streaming, turned ones drawn by turned_
    RotatedDrawing turned_;                // turned pictures, software renderer and scale 1 only
    std::vector<Picture> pictures_;
    SDL_Texture* frameTarget_ = nullptr;   // while a draw target is set: where the frame was being drawn
    bool inTarget_ = false;
    TextLineCache lines_;
};

}  // namespace platform::sdl
