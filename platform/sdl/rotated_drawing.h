// Turned pictures on SDL's software renderer, worked out pixel by pixel.
//
// SDL_RenderCopyEx on the software renderer turns the whole picture into a new surface on every
// frame, and then blends it from a pixel layout without a fast blit: the title's rays, 1500 x 1500
// about the screen's middle, cost more than the rest of its frame. Here only the screen pixels the
// turned picture covers are worked out, each taking the picture's pixel under its centre (nearest,
// as SDL does), into a canvas the size of the box they cover, copied once. The canvas is kept
// while frames turn a picture and let go after a frame that turns none.
//
//   RotatedDrawing turned(renderer);
//   turned.Draw(texture, width, height, draw);   // a streaming texture in kScreenLayout
//   if (turned.Presented()) ...                  // once a frame: true when the canvas was let go
#pragma once

#include <SDL_render.h>

#include "platform/renderer.h"

namespace platform::sdl {

class RotatedDrawing {
public:
    explicit RotatedDrawing(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~RotatedDrawing();
    RotatedDrawing(const RotatedDrawing&) = delete;
    RotatedDrawing& operator=(const RotatedDrawing&) = delete;

    // The picture (a streaming texture, width x height) turned and scaled as `draw` asks.
    void Draw(SDL_Texture* picture, int width, int height, const PictureDraw& draw);
    // The frame was shown: a canvas no turned picture used in it is let go, and true returned.
    bool Presented();

private:
    void ForgetCanvas();

    SDL_Renderer* renderer_;
    SDL_Texture* canvas_ = nullptr;  // the largest box asked; let go in a frame without one
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool canvasUsed_ = false;        // a turned picture was drawn this frame
};

}  // namespace platform::sdl
