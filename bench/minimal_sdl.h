// The baseline of the screen benchmarks: a plain SDL program that draws one recorded frame.
//
// MinimalSdlFrame takes the draw calls the headless backend recorded for a game frame and
// prepares, once, everything they need with bare SDL: its own 1000x600 surface and software
// renderer (as the headless backend rasterises), one texture per picture file, one texture
// per line of text rendered the way the game renders it, the cursor bar of an (empty) answer
// field as a filled rectangle. Draw() then paints the frame with
// nothing but the renderer calls: clear, colour and alpha mods, copies. So a game frame's
// CPU time over Draw()'s is what the game, its screens and the platform layer add to the
// cost of the pictures themselves. Run from the folder that holds source/ (paths are as
// the game loads them). DifferingPixels compares the result with a game screenshot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace bench {

class MinimalSdlFrame {
public:
    // Prepares the textures of `calls`; Ready() tells whether every one could be made.
    explicit MinimalSdlFrame(const std::vector<platform::headless::DrawCall>& calls) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1000, 600, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        ready_ = renderer_ != nullptr && (TTF_WasInit() != 0 || TTF_Init() == 0);
        int fontSize = 16;
        for (const platform::headless::DrawCall& call : calls) {
            if (!ready_) break;
            Copy copy{call, nullptr, 0, 0};
            if (call.kind == platform::headless::DrawCall::Text) {
                fontSize = call.size;
                ready_ = PrepareText(copy);
            } else if (call.kind == platform::headless::DrawCall::InputField) {
                copy.width = 2;  // an empty answer field shows its white cursor bar alone
                copy.height = fontSize;
            } else {
                ready_ = PreparePicture(copy);
            }
            copies_.push_back(copy);
        }
    }
    ~MinimalSdlFrame() {
        for (auto& entry : pictures_) SDL_DestroyTexture(entry.second);
        for (const Copy& copy : copies_) {
            if (copy.call.kind == platform::headless::DrawCall::Text) SDL_DestroyTexture(copy.texture);
        }
        for (auto& entry : fonts_) TTF_CloseFont(entry.second);
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
    }
    MinimalSdlFrame(const MinimalSdlFrame&) = delete;
    MinimalSdlFrame& operator=(const MinimalSdlFrame&) = delete;

    bool Ready() const { return ready_; }  // false: a picture or font was missing

    // Paints the frame: the renderer calls alone.
    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Copy& copy : copies_) {
            const platform::headless::DrawCall& call = copy.call;
            if (call.kind == platform::headless::DrawCall::InputField) {
                const Uint8 white = static_cast<Uint8>(call.tint);
                const SDL_Rect bar{call.x, call.y, copy.width, copy.height};
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, white, white, white, static_cast<Uint8>(call.opacity));
                SDL_RenderFillRect(renderer_, &bar);
                continue;
            }
            const bool text = call.kind == platform::headless::DrawCall::Text;
            const auto channel = [&](int shift) {
                const int value = text ? static_cast<int>(call.colour >> shift & 0xFF) : 255;
                return static_cast<Uint8>(value * call.tint / 255);
            };
            SDL_SetTextureColorMod(copy.texture, channel(16), channel(8), channel(0));
            SDL_SetTextureAlphaMod(copy.texture, static_cast<Uint8>(call.opacity));
            SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
            if (call.kind == platform::headless::DrawCall::RotatedImage) {
                const float s = static_cast<float>(call.scale);
                const SDL_FPoint anchor{static_cast<float>(call.cx) * s, static_cast<float>(call.cy) * s};
                const SDL_FRect target{static_cast<float>(call.x) - anchor.x, static_cast<float>(call.y) - anchor.y,
                                       static_cast<float>(copy.width) * s, static_cast<float>(copy.height) * s};
                SDL_RenderCopyExF(renderer_, copy.texture, nullptr, &target, call.angle * 180.0 / M_PI, &anchor,
                                  SDL_FLIP_NONE);
            } else {
                const SDL_Rect target{call.x, call.y, copy.width, copy.height};
                SDL_RenderCopy(renderer_, copy.texture, nullptr, &target);
            }
        }
    }

    // Pixels of the last Draw() that differ from `screenshot` (same size and format), or -1.
    long DifferingPixels(const SDL_Surface* screenshot) const {
        if (screenshot == nullptr || screenshot->w != surface_->w || screenshot->h != surface_->h ||
            screenshot->format->format != surface_->format->format)
            return -1;
        long differing = 0;
        for (int y = 0; y < surface_->h; ++y) {
            const auto* mine = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(surface_->pixels) +
                                                                      y * surface_->pitch);
            const auto* theirs = reinterpret_cast<const std::uint32_t*>(
                static_cast<const char*>(screenshot->pixels) + y * screenshot->pitch);
            for (int x = 0; x < surface_->w; ++x) differing += (mine[x] & 0xFFFFFF) != (theirs[x] & 0xFFFFFF);
        }
        return differing;
    }

private:
    struct Copy {
        platform::headless::DrawCall call;
        SDL_Texture* texture;
        int width, height;
    };

    bool PreparePicture(Copy& copy) {
        SDL_Texture*& texture = pictures_[copy.call.path];
        if (texture == nullptr) {
            // In the game's pixel format: an RGB picture left as 24-bit blits several times slower.
            SDL_Surface* loaded = IMG_Load(copy.call.path.c_str());
            SDL_Surface* picture = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
            SDL_FreeSurface(loaded);
            if (picture == nullptr) return false;
            texture = SDL_CreateTextureFromSurface(renderer_, picture);
            SDL_FreeSurface(picture);
        }
        copy.texture = texture;
        return texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &copy.width, &copy.height) == 0;
    }

    // One line, white and without anti-aliasing like the game's, coloured by the colour mod.
    bool PrepareText(Copy& copy) {
        TTF_Font* font = Font(copy.call.face, copy.call.size);
        SDL_Surface* glyphs =
            font != nullptr ? TTF_RenderUTF8_Solid(font, copy.call.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        if (glyphs == nullptr) return false;
        copy.texture = SDL_CreateTextureFromSurface(renderer_, glyphs);
        copy.width = glyphs->w;
        copy.height = glyphs->h;
        SDL_FreeSurface(glyphs);
        return copy.texture != nullptr;
    }

    // The face's file as fontconfig finds the family, else the fixed-pitch Japanese face.
    TTF_Font* Font(const std::string& face, int size) {
        TTF_Font*& font = fonts_[{face, size}];
        if (font != nullptr) return font;
        FcInit();
        FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>("source/kokubanB.ttf"));
        std::string file;
        int index = 0, weight = FC_WEIGHT_DEMIBOLD;
        for (const std::string& pattern : {":family=" + face, std::string("monospace:lang=ja")}) {
            FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
            FcPatternAddInteger(wanted, FC_WEIGHT, FC_WEIGHT_DEMIBOLD);
            FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
            FcDefaultSubstitute(wanted);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, wanted, &result);
            FcChar8 *path = nullptr, *family = nullptr;
            if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
                FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                (face == reinterpret_cast<const char*>(family) || pattern[0] != ':')) {
                file = reinterpret_cast<const char*>(path);
                FcPatternGetInteger(match, FC_INDEX, 0, &index);
                FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
            }
            if (match != nullptr) FcPatternDestroy(match);
            FcPatternDestroy(wanted);
            if (!file.empty()) break;
        }
        font = file.empty() ? nullptr : TTF_OpenFontIndex(file.c_str(), size, index);
        if (font == nullptr) return nullptr;
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
        if (weight < FC_WEIGHT_DEMIBOLD) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        return font;
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool ready_ = false;
    std::map<std::string, SDL_Texture*> pictures_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<Copy> copies_;
};

}  // namespace bench
