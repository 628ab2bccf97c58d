// Turned pictures on the software renderer, through a canvas as large as the box they cover.
#include "platform/sdl/rotated_drawing.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/sdl/sdl_paint.h"

namespace platform::sdl {

RotatedDrawing::~RotatedDrawing() { ForgetCanvas(); }

void RotatedDrawing::Draw(SDL_Texture* picture, int pictureWidth, int pictureHeight, const PictureDraw& draw) {
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(renderer_, &width, &height);
    if (width == 0 && SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    // Screen = (x, y) + R(angle) * scale * (picture - (cx, cy)); each screen pixel maps back.
    const double c = std::cos(draw.angle), s = std::sin(draw.angle);
    double left = width, top = height, right = 0, bottom = 0;
    for (const auto& [px, py] : {std::pair{0, 0}, {pictureWidth, 0}, {0, pictureHeight}, {pictureWidth, pictureHeight}}) {
        const double dx = (px - draw.cx) * draw.scale, dy = (py - draw.cy) * draw.scale;
        const double sx = draw.x + dx * c - dy * s, sy = draw.y + dx * s + dy * c;
        left = std::min(left, sx), right = std::max(right, sx), top = std::min(top, sy), bottom = std::max(bottom, sy);
    }
    SDL_Rect box{static_cast<int>(std::max(0.0, std::floor(left))), static_cast<int>(std::max(0.0, std::floor(top))), 0, 0};
    box.w = static_cast<int>(std::min<double>(width, std::ceil(right))) - box.x;
    box.h = static_cast<int>(std::min<double>(height, std::ceil(bottom))) - box.y;
    if (box.w <= 0 || box.h <= 0 || draw.scale <= 0) return;
    // The canvas covers the turned picture's box, not the screen: a small picture turned in a
    // corner of the drill holds a small canvas. It grows to the largest box asked for since it
    // was last let go.
    const int wide = std::max(canvasWidth_, box.w), tall = std::max(canvasHeight_, box.h);
    if (canvas_ != nullptr && (wide != canvasWidth_ || tall != canvasHeight_)) ForgetCanvas();
    if (canvas_ == nullptr) {
        canvas_ = SDL_CreateTexture(renderer_, kScreenLayout, SDL_TEXTUREACCESS_STREAMING, wide, tall);
        if (canvas_ == nullptr) return;
        canvasWidth_ = wide;
        canvasHeight_ = tall;
    }
    canvasUsed_ = true;
    const SDL_Rect area{0, 0, box.w, box.h};  // the canvas's part that this box fills
    void* from = nullptr;
    void* to = nullptr;
    int fromPitch = 0, toPitch = 0;
    if (SDL_LockTexture(picture, nullptr, &from, &fromPitch) != 0) return;
    if (SDL_LockTexture(canvas_, &area, &to, &toPitch) != 0) {
        SDL_UnlockTexture(picture);
        return;
    }
    // The picture position in 16.16 fixed point, stepped along each row: the shift floors it.
    constexpr double kOne = 65536.0;
    const auto fixed = [&](double value) { return static_cast<std::int64_t>(std::floor(value * kOne)); };
    const std::int64_t stepU = fixed(c / draw.scale), stepV = fixed(-s / draw.scale);
    const std::uint32_t opaque = !draw.useAlpha && draw.paint.opacity == 255 ? 0xFF000000u : 0;
    const auto* pixels = static_cast<const std::uint8_t*>(from);
    for (int row = 0; row < box.h; ++row) {
        const double dx = box.x + 0.5 - draw.x, dy = box.y + row + 0.5 - draw.y;
        std::int64_t u = fixed(draw.cx + (dx * c + dy * s) / draw.scale);
        std::int64_t v = fixed(draw.cy + (-dx * s + dy * c) / draw.scale);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to) + static_cast<std::ptrdiff_t>(row) * toPitch);
        for (int column = 0; column < box.w; ++column, u += stepU, v += stepV) {
            const std::int64_t iu = u >> 16, iv = v >> 16;
            if (iu < 0 || iv < 0 || iu >= pictureWidth || iv >= pictureHeight) {
                out[column] = 0;
                continue;
            }
            const auto* line = reinterpret_cast<const std::uint32_t*>(pixels + iv * fromPitch);
            out[column] = opaque | line[draw.mirrored ? pictureWidth - 1 - iu : iu];
        }
    }
    SDL_UnlockTexture(canvas_);
    SDL_UnlockTexture(picture);
    Apply(canvas_, 0xFFFFFF, draw.paint);
    SDL_RenderCopy(renderer_, canvas_, &area, &box);
}

bool RotatedDrawing::Presented() {
    const bool forgot = canvas_ != nullptr && !canvasUsed_;  // no turned picture this frame
    if (forgot) ForgetCanvas();
    canvasUsed_ = false;
    return forgot;
}

void RotatedDrawing::ForgetCanvas() {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasWidth_ = canvasHeight_ = 0;
}

}  // namespace platform::sdl
