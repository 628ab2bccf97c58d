// Stands in for the desktop's renderer choice (sdl/renderer_choice.cpp) in a browser tab: SDL's
// software renderer, into the canvas as a picture. It draws exactly the desktop's pixels, keeps
// the still pages' draw targets, and in headless Chromium, whose WebGL is itself software, a menu
// frame costs a tenth of WebGL's main-thread time (scripts/bench). No vsync flag: the browser's
// own frames pace the game.
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return renderer != nullptr ? renderer : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
}

}  // namespace platform::sdl
