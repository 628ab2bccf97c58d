// What the core's own files (platform.cpp, drawing.cpp, picture_file.cpp, text.cpp, random.cpp)
// share.
//
// platform.cpp runs the lifetime and calls the Start/Release pairs below; drawing.cpp keeps
// the picture table and the tint and blend in force, which text.cpp applies to glyphs too.
// Tests may include this header to seed the generator of RandomUpTo.
#pragma once

#include <cstddef>
#include <cstdint>

struct SDL_Surface;
struct SDL_Texture;

namespace platform::core {

// The colour multiplier and opacity in force, already clamped to 0..255.
struct DrawState {
    int tintR = 255, tintG = 255, tintB = 255;
    int opacity = 255;
};
const DrawState& CurrentDrawState();
void ResetDrawState();                      // tint 255,255,255, opaque
// Applies colour (0x00RRGGBB) times tint, and the opacity, to a texture about to be copied.
void ApplyDrawState(SDL_Texture* texture, unsigned int colour);

SDL_Surface* DecodePng(const unsigned char* bytes, std::size_t size);  // RGBA, or null if not a whole PNG
SDL_Surface* ReadPicture(const char* path);  // a PNG through the asset file access, or null

void ReleaseImages();                       // at PlatformEnd: every picture handle
void ReleaseFonts();                        // at PlatformEnd: fonts, cached text, registrations
void ResetTextState();                      // at PlatformInit: default face and size

void SeedRandomUpTo(std::uint32_t seed);    // at PlatformInit from the clock; tests pick a seed

}  // namespace platform::core
