// Pictures, text and filled rectangles drawn with SDL's renderer; turned pictures on the software
// renderer are rotated_drawing.cpp's, and the lines of text come from text_line_cache.cpp.
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/internal.h"
#include "platform/sdl/sdl_paint.h"

namespace platform::sdl {

SDL_Color Tinted(unsigned int colour, const Paint& paint) {
    const auto channel = [](unsigned int value, int tint) {
        return static_cast<Uint8>(static_cast<int>(value & 0xFF) * tint / 255);
    };
    return SDL_Color{channel(colour >> 16, paint.tintR), channel(colour >> 8, paint.tintG),
                     channel(colour, paint.tintB), static_cast<Uint8>(paint.opacity)};
}

void Apply(SDL_Texture* texture, unsigned int colour, const Paint& paint) {
    const SDL_Color tinted = Tinted(colour, paint);
    SDL_SetTextureColorMod(texture, tinted.r, tinted.g, tinted.b);
    SDL_SetTextureAlphaMod(texture, tinted.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

SDL_Surface* SurfaceOver(const Pixels& pixels) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                              pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
}

SdlRenderer::~SdlRenderer() {
    for (Picture& picture : pictures_) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), turned_(renderer), lines_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

int SdlRenderer::CreatePicture(const Pixels& pixels, const std::string& /*source*/) {
    Picture picture;
    picture.width = pixels.width;
    picture.height = pixels.height;
    if (software_) {
        // In the screen's own layout, which SDL blends on its fast path (an opaque pixel is a
        // copy); streaming, so that RotatedDrawing can read the pixels, which on the software
        // renderer is the same surface, blitted the same way.
        picture.texture = SDL_CreateTexture(renderer_, kScreenLayout, SDL_TEXTUREACCESS_STREAMING, pixels.width,
                                            pixels.height);
        void* to = nullptr;
        int pitch = 0;
        const bool filled = picture.texture != nullptr && SDL_LockTexture(picture.texture, nullptr, &to, &pitch) == 0 &&
                            SDL_ConvertPixels(pixels.width, pixels.height, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                                              pixels.width * 4, kScreenLayout, to, pitch) == 0;
        if (to != nullptr) SDL_UnlockTexture(picture.texture);
        if (!filled && picture.texture != nullptr) {
            SDL_DestroyTexture(picture.texture);
            picture.texture = nullptr;
        }
    } else {
        SDL_Surface* surface = SurfaceOver(pixels);
        picture.texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
        if (surface != nullptr) SDL_FreeSurface(surface);
    }
    return Keep(picture);
}

int SdlRenderer::Keep(const Picture& picture) {
    if (picture.texture == nullptr) return -1;
    pictures_.push_back(picture);
    return static_cast<int>(pictures_.size() - 1);
}

int SdlRenderer::CreateDrawTarget(int width, int height) {
    if (!software_ || width <= 0 || height <= 0) return -1;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, kScreenLayout, SDL_TEXTUREACCESS_TARGET, width, height);
    return Keep(Picture{texture, width, height, true});
}

void SdlRenderer::SetDrawTarget(int picture) {
    const bool known = picture >= 0 && static_cast<std::size_t>(picture) < pictures_.size() &&
                       pictures_[static_cast<std::size_t>(picture)].target;
    if (!known) {
        if (inTarget_) SDL_SetRenderTarget(renderer_, frameTarget_);
        inTarget_ = false;
        return;
    }
    // The frame may itself be a texture (a window smaller than the picture): it is set again after.
    if (!inTarget_) frameTarget_ = SDL_GetRenderTarget(renderer_);
    inTarget_ = SDL_SetRenderTarget(renderer_, pictures_[static_cast<std::size_t>(picture)].texture) == 0;
    if (!inTarget_) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::DestroyPicture(int picture) {
    if (picture < 0 || static_cast<std::size_t>(picture) >= pictures_.size()) return;
    Picture& destroyed = pictures_[static_cast<std::size_t>(picture)];
    if (destroyed.texture != nullptr) SDL_DestroyTexture(destroyed.texture);
    destroyed = Picture{};
}

void SdlRenderer::DrawPicture(const PictureDraw& draw) {
    if (draw.picture < 0 || static_cast<std::size_t>(draw.picture) >= pictures_.size()) return;
    const Picture& picture = pictures_[static_cast<std::size_t>(draw.picture)];
    if (picture.texture == nullptr) return;
    Apply(picture.texture, 0xFFFFFF, draw.paint);
    if (!draw.useAlpha && draw.paint.opacity == 255) SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_NONE);
    if (!draw.rotated) {
        const SDL_Rect target{draw.x, draw.y, picture.width, picture.height};
        SDL_RenderCopy(renderer_, picture.texture, nullptr, &target);
        return;
    }
    // A scaled picture stays SDL's: it scales first, picking its own pixels, which the reference
    // pictures hold, and the game's scaled pictures are small.
    if (software_ && draw.scale == 1.0 && !picture.target) {
        turned_.Draw(picture.texture, picture.width, picture.height, draw);
        return;
    }
    // SDL turns about a point of the target rectangle, clockwise for positive degrees.
    const float s = static_cast<float>(draw.scale);
    const SDL_FPoint anchor{static_cast<float>(draw.cx) * s, static_cast<float>(draw.cy) * s};
    const SDL_FRect target{static_cast<float>(draw.x) - anchor.x, static_cast<float>(draw.y) - anchor.y,
                           static_cast<float>(picture.width) * s, static_cast<float>(picture.height) * s};
    SDL_RenderCopyExF(renderer_, picture.texture, nullptr, &target, draw.angle * 180.0 / M_PI, &anchor,
                      draw.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void SdlRenderer::DrawLine(const LineDraw& draw) {
    // A rectangle around the segment, reaching half the thickness past each end so that
    // the segments of a polyline meet without notches; a zero-length line is a square dot.
    // Pixel centres lie at +0.5, so a line of thickness 1 from (0,5) covers row 5 exactly.
    const float ax = static_cast<float>(draw.x1) + 0.5f, ay = static_cast<float>(draw.y1) + 0.5f;
    const float bx = static_cast<float>(draw.x2) + 0.5f, by = static_cast<float>(draw.y2) + 0.5f;
    const float length = std::hypot(bx - ax, by - ay);
    const float dx = length > 0 ? (bx - ax) / length : 1.0f;
    const float dy = length > 0 ? (by - ay) / length : 0.0f;
    const float half = static_cast<float>(draw.thickness) / 2.0f;
    const float ex = dx * half, ey = dy * half;  // along the segment
    const float nx = -ey, ny = ex;               // across it
    const SDL_Color tinted = Tinted(draw.colour, draw.paint);
    const auto vertex = [&](float x, float y) { return SDL_Vertex{{x, y}, tinted, {0, 0}}; };
    const SDL_Vertex corners[4] = {vertex(ax - ex + nx, ay - ey + ny), vertex(bx + ex + nx, by + ey + ny),
                                   vertex(bx + ex - nx, by + ey - ny), vertex(ax - ex - nx, ay - ey - ny)};
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, triangles, 6);
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    DrawLines(draw.x, draw.y, draw.text, draw.face, draw.size, draw.colour, draw.paint);
}

void SdlRenderer::DrawField(const FieldDraw& draw) {
    DrawLines(draw.x, draw.y, draw.text, draw.face, draw.size, draw.textColour, draw.paint);
    if (draw.selection) {
        const FieldDraw::Selection& selection = *draw.selection;
        FillRect(selection.x, draw.y, selection.width, draw.size, selection.background, draw.paint);
        DrawLines(selection.x, draw.y, selection.text, draw.face, draw.size, selection.colour, draw.paint);
    }
    if (draw.cursorX) FillRect(*draw.cursorX, draw.y, 2, draw.size, draw.cursorColour, draw.paint);
}

void SdlRenderer::Clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

bool SdlRenderer::Presented() {
    const bool forgotCanvas = turned_.Presented();
    const bool forgotLines = lines_.Presented();
    return forgotCanvas || forgotLines;
}

void SdlRenderer::DrawLines(int x, int y, const std::string& utf8, const std::string& face, int size,
                            unsigned int colour, const Paint& paint) {
    int lineSkip = 0;  // asked of the font only for a second line
    std::size_t start = 0;
    for (int line = 0; start < utf8.size(); ++line) {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        if (line > 0 && lineSkip == 0) {
            TTF_Font* font = internal::FontFor(face, size);
            if (font == nullptr) return;
            lineSkip = TTF_FontLineSkip(font);
        }
        const TextLineCache::Line* drawn =
            end > start ? lines_.Find(face, size, colour, utf8.substr(start, end - start)) : nullptr;
        if (drawn != nullptr && drawn->texture != nullptr) {
            // The line is inked in its colour, so only a tint or fade modulates it: the software
            // renderer blends an unmodulated line several times faster.
            Apply(drawn->texture, 0xFFFFFF, paint);
            const SDL_Rect target{x, y + line * lineSkip + drawn->top, drawn->width, drawn->height};
            SDL_RenderCopy(renderer_, drawn->texture, nullptr, &target);
        }
        start = end + 1;
    }
}

void SdlRenderer::FillRect(int x, int y, int width, int height, unsigned int colour, const Paint& paint) {
    if (width <= 0 || height <= 0) return;
    const SDL_Color tinted = Tinted(colour, paint);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, tinted.r, tinted.g, tinted.b, tinted.a);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(renderer_, &rect);
}

}  // namespace platform::sdl
