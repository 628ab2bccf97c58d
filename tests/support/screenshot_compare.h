// Comparing a screenshot with a reference picture, with a small tolerance.
//
//   SDL_Surface* expected = IMG_Load(path);
//   double share = DifferingShare(headless::Screenshot(), expected, {decorationBox});
//   EXPECT_LE(share, 0.005);
//
// A pixel differs when one of its colour channels is off by more than channelTolerance;
// pixels inside a masked rectangle are left out of the count and of the whole.
#pragma once

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace testing_support {

constexpr int channelTolerance = 24;  // a pixel differs when a channel is off by more

// Share of the unmasked pixels whose colour differs; 1.0 when the sizes differ.
inline double DifferingShare(SDL_Surface* actual, SDL_Surface* expected,
                             const std::vector<SDL_Rect>& masks = {}) {
    SDL_Surface* a = SDL_ConvertSurfaceFormat(actual, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* b = SDL_ConvertSurfaceFormat(expected, SDL_PIXELFORMAT_RGBA32, 0);
    double share = 1.0;
    if (a && b && a->w == b->w && a->h == b->h) {
        long differing = 0;
        long compared = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* rowA = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
            const auto* rowB = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w; ++x) {
                const SDL_Point point{x, y};
                bool masked = false;
                for (const SDL_Rect& mask : masks) masked = masked || SDL_PointInRect(&point, &mask);
                if (masked) continue;
                ++compared;
                for (int channel = 0; channel < 3; ++channel)
                    if (std::abs(rowA[4 * x + channel] - rowB[4 * x + channel]) > channelTolerance) {
                        ++differing;
                        break;
                    }
            }
        }
        share = compared == 0 ? 0.0 : static_cast<double>(differing) / static_cast<double>(compared);
    }
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    return share;
}

}  // namespace testing_support
