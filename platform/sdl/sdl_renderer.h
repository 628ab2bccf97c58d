// The renderer of both backends: pictures as SDL textures, text through SDL_ttf, on any
// SDL_Renderer (the window's, or a software one drawing into a surface).
//
// The backend makes its SDL_Renderer, hands it to an SdlRenderer for drawing and destroys the
// SdlRenderer before the SDL_Renderer. Drawn lines of text are kept as textures per
// (font file, size, colour, line) in a bounded least-recently-used cache, so steady frames
// rasterise nothing and need no font; a line no frame drew in a second is let go. Glyphs are
// drawn in their colour without anti-aliasing (a tint or fade modulates the texture), and a
// line's texture holds only the rows its glyphs ink, which is about half of the font's height.
// On SDL's software renderer a turned (unscaled) picture is worked out pixel by pixel into a
// canvas as large as the screen area it covers, which only frames that turn a picture keep; and only there are draw
// targets kept, as plain surfaces that nothing can lose, where copying a kept page is far
// cheaper than drawing it again (a GPU draws the page each frame at no cost worth saving).
#pragma once

#include <SDL_render.h>

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/renderer.h"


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
    // A drawn line: its inked rows, `top` rows below where the line starts (no texture when
    // nothing is inked), and the frame that last drew it.
    struct RenderedLine {
        Picture picture;
        int top = 0;
        std::uint64_t lastDrawn = 0;
    };
    using RenderedLines = std::list<std::pair<std::string, RenderedLine>>;  // most recently used first

    int Keep(const Picture& picture);  // its number, or -1 without a texture
    const RenderedLine* RenderLine(const std::string& face, int size, unsigned int colour, const std::string& line);
    void Forget(RenderedLines::iterator line);
    void DrawLines(int x, int y, const std::string& utf8, const std::string& face, int size,
                   unsigned int colour, const Paint& paint);
    void FillRect(int x, int y, int width, int height, unsigned int colour, const Paint& paint);
    void DrawTurned(const Picture& picture, const PictureDraw& draw);  // software renderer, scale 1: via the canvas
    void ForgetCanvas();


    SDL_Renderer* renderer_;
    bool software_ = false;                // SDL's software renderer: pictures are streaming, turned ones drawn here
    SDL_Texture* canvas_ = nullptr;        // for turned pictures, the largest box asked; let go in a frame without one
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool canvasUsed_ = false;              // a turned picture was drawn this frame
    std::vector<Picture> pictures_;
    SDL_Texture* frameTarget_ = nullptr;   // while a draw target is set: where the frame was being drawn
    bool inTarget_ = false;
    RenderedLines rendered_;
    std::unordered_map<std::string, RenderedLines::iterator> renderedIndex_;
    std::uint64_t frames_ = 0;  // frames shown
};

}  // namespace platform::sdl
