// PNG pictures read through the asset file access and decoded with libpng's simplified API,
// which reports a broken file in its result instead of printing anything.
#include <png.h>

#include <cstring>
#include <optional>
#include <vector>

#include "assets/asset_file.h"
#include "platform/internal.h"

namespace platform::internal {
namespace {

// No picture of the game comes near this; a header claiming more is not trusted with memory.
constexpr png_uint_32 kMaxSide = 16384;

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

std::optional<Pixels> DecodePng(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) return std::nullopt;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes, size) == 0) return std::nullopt;
    if (image.width > kMaxSide || image.height > kMaxSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Pixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr) == 0) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

std::optional<Pixels> ReadPicture(const char* path) {
    const std::vector<unsigned char> bytes = ReadWholeAsset(path);
    return DecodePng(bytes.data(), bytes.size());
}

}  // namespace platform::internal
