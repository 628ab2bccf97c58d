// A PNG decoded into 8-bit RGBA for tests that look at a picture's own pixels.
//
//   std::string error;
//   const testing_support::SurfacePtr letter = testing_support::LoadRgba(path, error);
//   ASSERT_TRUE(letter) << error;
//   const Uint8 alpha = testing_support::PixelAt(*letter, x, y)[3];
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <string>

namespace testing_support {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Decodes a PNG into 8-bit RGBA, or a null pointer with SDL's reason in `error`.
inline SurfacePtr LoadRgba(const std::string& path, std::string& error) {
    SurfacePtr decoded(IMG_Load(path.c_str()), &SDL_FreeSurface);
    if (!decoded) {
        error = IMG_GetError();
        return SurfacePtr(nullptr, &SDL_FreeSurface);
    }
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

// The red, green, blue and alpha bytes of one pixel.
inline const Uint8* PixelAt(const SDL_Surface& surface, int x, int y) {
    return static_cast<const Uint8*>(surface.pixels) + y * surface.pitch + x * 4;
}

}  // namespace testing_support
