// How the renderer's paint (tint and opacity, renderer.h) reaches SDL's colours and textures, and
// the pixel layout pictures take on SDL's software renderer. Shared by the renderer's parts:
// sdl_renderer.cpp, rotated_drawing.cpp and text_line_cache.cpp.
#pragma once

#include <SDL_pixels.h>
#include <SDL_render.h>

#include "platform/renderer.h"

namespace platform::sdl {

// The layout of pictures on the software renderer: the window surface's (XRGB) with alpha, and the headless one's.
constexpr Uint32 kScreenLayout = SDL_PIXELFORMAT_ARGB8888;

// The colour (0x00RRGGBB) under the tint, with the opacity in force.
SDL_Color Tinted(unsigned int colour, const Paint& paint);
// Applies colour times tint, and the opacity, to a texture about to be copied.
void Apply(SDL_Texture* texture, unsigned int colour, const Paint& paint);

}  // namespace platform::sdl
