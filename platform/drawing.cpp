// Pictures and the drawing state: the picture table, tint and blend, the back buffer.
//
// Every draw operation is recorded for tests first; the pixels are drawn only while the
// backend wants them, so a headless run that never looks at pixels costs next to nothing.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/core.h"
#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

struct Picture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::string path;
};

std::vector<Picture> pictures;
core::DrawState drawState;

int Clamp255(int value) { return std::clamp(value, 0, 255); }

// The colour (0x00RRGGBB) under the tint, with the opacity in force.
SDL_Color Tinted(unsigned int colour) {
    const auto channel = [](unsigned int value, int tint) {
        return static_cast<Uint8>(static_cast<int>(value & 0xFF) * tint / 255);
    };
    return SDL_Color{channel(colour >> 16, drawState.tintR), channel(colour >> 8, drawState.tintG),
                     channel(colour, drawState.tintB), static_cast<Uint8>(drawState.opacity)};
}

const Picture* FindPicture(int image) {
    if (image < 0 || static_cast<std::size_t>(image) >= pictures.size()) return nullptr;
    const Picture& picture = pictures[static_cast<std::size_t>(image)];
    return picture.texture != nullptr ? &picture : nullptr;
}

void RecordPicture(headless::DrawCall::Kind kind, int x, int y, const Picture& picture, int cx,
                   int cy, double scale, double angle) {
    Backend& backend = CurrentBackend();
    if (!backend.RecordsDraws()) return;
    headless::DrawCall call;
    call.kind = kind;
    call.x = x;
    call.y = y;
    call.path = picture.path;
    call.cx = cx;
    call.cy = cy;
    call.scale = scale;
    call.angle = angle;
    call.tint = drawState.tintR;
    call.opacity = drawState.opacity;
    backend.DrawRecorded(call);
}

void PrepareTexture(SDL_Texture* texture, int transparent) {
    core::ApplyDrawState(texture, 0xFFFFFF);
    if (transparent == 0 && drawState.opacity == 255) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
}

}  // namespace

const core::DrawState& core::CurrentDrawState() { return drawState; }

void core::ResetDrawState() { drawState = DrawState{}; }

void core::ApplyDrawState(SDL_Texture* texture, unsigned int colour) {
    const SDL_Color tinted = Tinted(colour);
    SDL_SetTextureColorMod(texture, tinted.r, tinted.g, tinted.b);
    SDL_SetTextureAlphaMod(texture, tinted.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void core::ReleaseImages() {
    for (Picture& picture : pictures) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
    pictures.clear();
}

int LoadImage(const char* path, int /*flags*/) {
    if (path == nullptr || !internal::Started()) return -1;
    SDL_Surface* surface = core::ReadPicture(path);
    if (surface == nullptr) {
        LogMessage("picture not loaded: %s", path);
        return -1;
    }
    Picture picture;
    picture.texture = SDL_CreateTextureFromSurface(CurrentBackend().Renderer(), surface);
    picture.width = surface->w;
    picture.height = surface->h;
    picture.path = path;
    SDL_FreeSurface(surface);
    if (picture.texture == nullptr) {
        LogMessage("picture not made into a texture: %s: %s", path, SDL_GetError());
        return -1;
    }
    pictures.push_back(std::move(picture));
    return static_cast<int>(pictures.size() - 1);
}

int DrawImage(int x, int y, int image, int transparent) {
    const Picture* picture = FindPicture(image);
    if (picture == nullptr) return -1;
    RecordPicture(headless::DrawCall::Image, x, y, *picture, 0, 0, 1.0, 0.0);
    if (!CurrentBackend().WantsPixels()) return 0;
    PrepareTexture(picture->texture, transparent);
    const SDL_Rect target{x, y, picture->width, picture->height};
    SDL_RenderCopy(CurrentBackend().Renderer(), picture->texture, nullptr, &target);
    return 0;
}

int DrawImageRotated(int x, int y, int cx, int cy, double scale, double angle, int image,
                     int transparent, int mirrored) {
    const Picture* picture = FindPicture(image);
    if (picture == nullptr) return -1;
    RecordPicture(headless::DrawCall::RotatedImage, x, y, *picture, cx, cy, scale, angle);
    if (!CurrentBackend().WantsPixels()) return 0;
    PrepareTexture(picture->texture, transparent);
    // SDL turns about a point of the target rectangle, clockwise for positive degrees.
    const float s = static_cast<float>(scale);
    const SDL_FPoint anchor{static_cast<float>(cx) * s, static_cast<float>(cy) * s};
    const SDL_FRect target{static_cast<float>(x) - anchor.x, static_cast<float>(y) - anchor.y,
                           static_cast<float>(picture->width) * s,
                           static_cast<float>(picture->height) * s};
    SDL_RenderCopyExF(CurrentBackend().Renderer(), picture->texture, nullptr, &target,
                      angle * 180.0 / M_PI, &anchor, mirrored != 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    return 0;
}

int SetTint(int r, int g, int b) {
    drawState.tintR = Clamp255(r);
    drawState.tintG = Clamp255(g);
    drawState.tintB = Clamp255(b);
    return 0;
}

int SetBlendMode(int mode, int param) {
    if (mode == 0) {
        drawState.opacity = 255;
    } else if (mode == 1) {
        drawState.opacity = Clamp255(param);
    } else {
        return -1;
    }
    return 0;
}

unsigned int MakeColor(int r, int g, int b) {
    return static_cast<unsigned int>(Clamp255(r) << 16 | Clamp255(g) << 8 | Clamp255(b));
}

int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour, int thickness) {
    if (!internal::Started() || thickness <= 0) return -1;
    Backend& backend = CurrentBackend();
    if (backend.RecordsDraws()) {
        headless::DrawCall call;
        call.kind = headless::DrawCall::Line;
        call.x = x1;
        call.y = y1;
        call.cx = x2;
        call.cy = y2;
        call.colour = colour;
        call.thickness = thickness;
        call.tint = drawState.tintR;
        call.opacity = drawState.opacity;
        backend.DrawRecorded(call);
    }
    if (!backend.WantsPixels()) return 0;

    // A rectangle around the segment, reaching half the thickness past each end so that
    // the segments of a polyline meet without notches; a zero-length line is a square dot.
    // Pixel centres lie at +0.5, so a line of thickness 1 from (0,5) covers row 5 exactly.
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    const float length = std::hypot(bx - ax, by - ay);
    const float dx = length > 0 ? (bx - ax) / length : 1.0f;
    const float dy = length > 0 ? (by - ay) / length : 0.0f;
    const float half = static_cast<float>(thickness) / 2.0f;
    const float ex = dx * half, ey = dy * half;  // along the segment
    const float nx = -ey, ny = ex;               // across it
    const SDL_Color tinted = Tinted(colour);
    const auto vertex = [&](float x, float y) { return SDL_Vertex{{x, y}, tinted, {0, 0}}; };
    const SDL_Vertex corners[4] = {vertex(ax - ex + nx, ay - ey + ny), vertex(bx + ex + nx, by + ey + ny),
                                   vertex(bx + ex - nx, by + ey - ny), vertex(ax - ex - nx, ay - ey - ny)};
    const int triangles[6] = {0, 1, 2, 0, 2, 3};
    SDL_Renderer* renderer = backend.Renderer();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer, nullptr, corners, 4, triangles, 6);
    return 0;
}

int ClearScreen() {
    if (!internal::Started()) return -1;
    Backend& backend = CurrentBackend();
    if (backend.WantsPixels()) {
        SDL_Renderer* renderer = backend.Renderer();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    return 0;
}

int FlipScreen() {
    if (!internal::Started()) return -1;
    CurrentBackend().Present();
    return 0;
}

void internal::FillRect(int x, int y, int width, int height, unsigned int colour) {
    if (!Started() || width <= 0 || height <= 0) return;
    Backend& backend = CurrentBackend();
    if (!backend.WantsPixels()) return;
    SDL_Renderer* renderer = backend.Renderer();
    const SDL_Color tinted = Tinted(colour);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, tinted.r, tinted.g, tinted.b, tinted.a);
    const SDL_Rect rect{x, y, width, height};
    SDL_RenderFillRect(renderer, &rect);
}

}  // namespace platform
