// Pictures, text and filled rectangles drawn with SDL's renderer.
#include "platform/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/internal.h"

namespace platform::sdl {
namespace {

constexpr std::size_t kRenderedCacheLimit = 256;
// The layout of pictures on the software renderer: the window surface's (XRGB) with alpha, and the headless one's.
constexpr Uint32 kScreenLayout = SDL_PIXELFORMAT_ARGB8888;

// The colour (0x00RRGGBB) under the tint, with the opacity in force.
SDL_Color Tinted(unsigned int colour, const Paint& paint) {
    const auto channel = [](unsigned int value, int tint) {
        return static_cast<Uint8>(static_cast<int>(value & 0xFF) * tint / 255);
    };
    return SDL_Color{channel(colour >> 16, paint.tintR), channel(colour >> 8, paint.tintG),
                     channel(colour, paint.tintB), static_cast<Uint8>(paint.opacity)};
}

// Applies colour times tint, and the opacity, to a texture about to be copied.
void Apply(SDL_Texture* texture, unsigned int colour, const Paint& paint) {
    const SDL_Color tinted = Tinted(colour, paint);
    SDL_SetTextureColorMod(texture, tinted.r, tinted.g, tinted.b);
    SDL_SetTextureAlphaMod(texture, tinted.a);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

}  // namespace

SDL_Surface* SurfaceOver(const Pixels& pixels) {
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.rgba.data()), pixels.width,
                                              pixels.height, 32, pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
}

SdlRenderer::~SdlRenderer() {
    for (Picture& picture : pictures_) {
        if (picture.texture != nullptr) SDL_DestroyTexture(picture.texture);
    }
    for (auto& entry : rendered_) {
        if (entry.second.picture.texture != nullptr) SDL_DestroyTexture(entry.second.picture.texture);
    }
    ForgetCanvas();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

int SdlRenderer::CreatePicture(const Pixels& pixels, const std::string& /*source*/) {
    Picture picture;
    picture.width = pixels.width;
    picture.height = pixels.height;
    if (software_) {
        // In the screen's own layout, which SDL blends on its fast path (an opaque pixel is a
        // copy); streaming, so that DrawTurned can read the pixels, which on the software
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
        DrawTurned(picture, draw);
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

// SDL_RenderCopyEx on the software renderer turns the whole picture into a new surface on every
// frame, and then blends it from a pixel layout without a fast blit: the title's rays, 1500 x 1500
// about the screen's middle, cost more than the rest of its frame. Here only the screen pixels the
// turned picture covers are worked out, each taking the picture's pixel under its centre (nearest,
// as SDL does), into a canvas the size of the box they cover, copied once.
void SdlRenderer::DrawTurned(const Picture& picture, const PictureDraw& draw) {
    int width = 0, height = 0;
    SDL_RenderGetLogicalSize(renderer_, &width, &height);
    if (width == 0 && SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
    // Screen = (x, y) + R(angle) * scale * (picture - (cx, cy)); each screen pixel maps back.
    const double c = std::cos(draw.angle), s = std::sin(draw.angle);
    double left = width, top = height, right = 0, bottom = 0;
    for (const auto& [px, py] : {std::pair{0, 0}, {picture.width, 0}, {0, picture.height}, {picture.width, picture.height}}) {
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
    if (SDL_LockTexture(picture.texture, nullptr, &from, &fromPitch) != 0) return;
    if (SDL_LockTexture(canvas_, &area, &to, &toPitch) != 0) {
        SDL_UnlockTexture(picture.texture);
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
            if (iu < 0 || iv < 0 || iu >= picture.width || iv >= picture.height) {
                out[column] = 0;
                continue;
            }
            const auto* line = reinterpret_cast<const std::uint32_t*>(pixels + iv * fromPitch);
            out[column] = opaque | line[draw.mirrored ? picture.width - 1 - iu : iu];
        }
    }
    SDL_UnlockTexture(canvas_);
    SDL_UnlockTexture(picture.texture);
    Apply(canvas_, 0xFFFFFF, draw.paint);
    SDL_RenderCopy(renderer_, canvas_, &area, &box);
}

void SdlRenderer::ForgetCanvas() {
    if (canvas_ != nullptr) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    canvasWidth_ = canvasHeight_ = 0;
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
    ++frames_;
    bool forgot = canvas_ != nullptr && !canvasUsed_;  // no turned picture this frame
    if (forgot) ForgetCanvas();
    canvasUsed_ = false;
    while (!rendered_.empty() && frames_ - rendered_.back().second.lastDrawn > internal::kFramesKeptIdle) {
        Forget(std::prev(rendered_.end()));
        forgot = true;
    }
    return forgot;
}

void SdlRenderer::Forget(RenderedLines::iterator line) {
    if (line->second.picture.texture != nullptr) SDL_DestroyTexture(line->second.picture.texture);
    renderedIndex_.erase(line->first);
    rendered_.erase(line);
}

// One line in the face, size and colour, from the cache or rendered now.
const SdlRenderer::RenderedLine* SdlRenderer::RenderLine(const std::string& face, int size, unsigned int colour,
                                                         const std::string& line) {
    // Keyed by the font file the face stands for now: registering a font may change it.
    std::string key = internal::FontIdentity(face, size);
    if (key.empty()) return nullptr;
    key += '\0';
    key += std::to_string(colour & 0xFFFFFF);
    key += '\0';
    key += line;
    const auto cached = renderedIndex_.find(key);
    if (cached != renderedIndex_.end()) {
        rendered_.splice(rendered_.begin(), rendered_, cached->second);
        cached->second->second.lastDrawn = frames_;
        return &cached->second->second;
    }
    TTF_Font* font = internal::FontFor(face, size);
    SDL_Surface* glyphs = font != nullptr ? TTF_RenderUTF8_Solid(font, line.c_str(), Tinted(colour, Paint{})) : nullptr;
    if (glyphs == nullptr) return nullptr;
    // The rows with ink; the 8-bit surface's key colour, 0, is the background.
    int top = glyphs->h, bottom = 0;
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(y) * glyphs->pitch;
        if (std::any_of(row, row + glyphs->w, [](Uint8 index) { return index != 0; })) {
            top = std::min(top, y);
            bottom = y + 1;
        }
    }
    RenderedLine rendered{{nullptr, glyphs->w, 0}, 0, frames_};
    if (bottom > top) {
        SDL_Surface* inked = SDL_CreateRGBSurfaceWithFormatFrom(
            static_cast<Uint8*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(top) * glyphs->pitch, glyphs->w,
            bottom - top, 8, glyphs->pitch, glyphs->format->format);
        if (inked != nullptr && SDL_SetSurfacePalette(inked, glyphs->format->palette) == 0 &&
            SDL_SetColorKey(inked, SDL_TRUE, 0) == 0) {
            rendered.picture = Picture{SDL_CreateTextureFromSurface(renderer_, inked), glyphs->w, bottom - top};
            rendered.top = top;
        }
        SDL_FreeSurface(inked);
        if (rendered.picture.texture == nullptr) {
            SDL_FreeSurface(glyphs);
            return nullptr;
        }
    }
    SDL_FreeSurface(glyphs);
    if (rendered_.size() >= kRenderedCacheLimit) Forget(std::prev(rendered_.end()));
    rendered_.emplace_front(key, rendered);
    renderedIndex_[key] = rendered_.begin();
    return &rendered_.front().second;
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
        const RenderedLine* rendered =
            end > start ? RenderLine(face, size, colour, utf8.substr(start, end - start)) : nullptr;
        if (rendered != nullptr && rendered->picture.texture != nullptr) {
            // The line is inked in its colour, so only a tint or fade modulates it: the software
            // renderer blends an unmodulated line several times faster.
            Apply(rendered->picture.texture, 0xFFFFFF, paint);
            const SDL_Rect target{x, y + line * lineSkip + rendered->top, rendered->picture.width, rendered->picture.height};
            SDL_RenderCopy(renderer_, rendered->picture.texture, nullptr, &target);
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
