// Test helpers for reading the headless backend's pixels and writing small pictures.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <functional>

#include "platform/headless.h"
#include "platform/platform.h"

namespace screen_pixels {

struct Rgb {
    int r, g, b;
};

// Clears, runs `draw`, presents with a capture and returns nothing; read with PixelAt.
inline void CaptureFrame(const std::function<void()>& draw) {
    platform::headless::CaptureNextFrame();
    platform::ClearScreen();
    draw();
    platform::FlipScreen();
}

inline Rgb PixelAt(int x, int y) {
    SDL_Surface* shot = platform::headless::Screenshot();
    if (shot == nullptr) return {-1, -1, -1};
    const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
    const Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, shot->format, &r, &g, &b);
    return {r, g, b};
}

// Writes a width x height RGBA PNG whose pixels come from colourAt(x, y) as 0xAARRGGBB.
inline bool WritePng(const std::filesystem::path& file, int width, int height,
                     const std::function<Uint32(int, int)>& colourAt) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < width; ++x) row[x] = colourAt(x, y);
    }
    const bool saved = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace screen_pixels
