// PNG pictures read through the asset file access and decoded with libpng's simplified API,
// which reports a broken file in its result instead of printing anything.
#include <SDL.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "assets/asset_file.h"
#include "platform/core.h"

namespace platform::core {
namespace {

// The whole asset file, or nothing when it cannot be opened or read completely.
std::vector<unsigned char> ReadWholeAsset(const char* path) {
    std::vector<unsigned char> bytes;
    const int file = assets::OpenAssetFile(path);
    if (file == 0) return bytes;
    if (assets::SeekAssetFile(file, 0, 2) == 0) {
        const long long size = assets::TellAssetFile(file);
        if (size > 0 && assets::SeekAssetFile(file, 0, 0) == 0) {
            bytes.resize(static_cast<std::size_t>(size));
            if (assets::ReadAssetFile(bytes.data(), 1, bytes.size(), file) != size) bytes.clear();
        }
    }
    assets::CloseAssetFile(file);
    return bytes;
}

}  // namespace

SDL_Surface* DecodePng(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                          static_cast<int>(image.height), 32,
                                                          SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        png_image_free(&image);
        return nullptr;
    }
    if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

SDL_Surface* ReadPicture(const char* path) {
    const std::vector<unsigned char> bytes = ReadWholeAsset(path);
    return DecodePng(bytes.data(), bytes.size());
}

}  // namespace platform::core
