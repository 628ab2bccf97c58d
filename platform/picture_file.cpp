// PNG pictures through the asset RWops, decoded by SDL_image into RGBA pixels.
//
// Loading a picture only checks its frame (the PNG signature at the start and the IEND chunk at
// the end), so a handle comes back without decoding; the decode happens when the picture is
// first drawn. SDL_image's PNG decoder writes libpng's complaints about a broken file straight
// to stderr; the game keeps its terminal quiet and logs one reason of its own instead, so the
// decode runs with stderr pointed at /dev/null.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.h"
#include "base/result.h"
#include "platform/asset_rwops.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace platform::internal {
namespace {

// No picture of the game comes near this; a bigger one is refused rather than kept in memory.
constexpr int kMaxSide = 16384;

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The empty IEND chunk every whole PNG ends with: length 0, the type, its CRC.
constexpr unsigned char kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

// stderr goes to /dev/null for the life of the object; the audio thread prints nothing.
class QuietStderr {
public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

bool ReadAt(SDL_RWops* stream, Sint64 offset, int whence, unsigned char* bytes, size_t size) {
    return SDL_RWseek(stream, offset, whence) >= 0 && SDL_RWread(stream, bytes, 1, size) == size;
}

// Takes the stream; the pixels of a whole picture of a sane size, or why not.
base::Result<Pixels> Decode(SDL_RWops* stream) {
    if (stream == nullptr) return base::Failure{"missing"};
    SDL_Surface* loaded = nullptr;
    {
        QuietStderr quiet;
        loaded = IMG_Load_RW(stream, 1);
    }
    if (loaded == nullptr) return base::Failure{IMG_GetError()};
    if (loaded->w > kMaxSide || loaded->h > kMaxSide) {
        const std::string size = std::to_string(loaded->w) + " x " + std::to_string(loaded->h);
        SDL_FreeSurface(loaded);
        return base::Failure{size + " pixels is larger than any picture of the game"};
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return base::Failure{SDL_GetError()};
    Pixels pixels;
    pixels.width = rgba->w;
    pixels.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(pixels.width) * 4;
    pixels.rgba.resize(row * static_cast<std::size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y) {
        std::memcpy(pixels.rgba.data() + row * static_cast<std::size_t>(y),
                    static_cast<const unsigned char*>(rgba->pixels) + static_cast<std::size_t>(rgba->pitch) * y, row);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

}  // namespace

base::Result<Pixels> DecodePng(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX)) {
        return base::Failure{"no bytes, or more than a picture holds"};
    }
    return Decode(SDL_RWFromConstMem(bytes, static_cast<int>(size)));
}

base::Result<> LooksLikePicture(const char* path) {
    SDL_RWops* stream = OpenAssetRWops(path);
    if (stream == nullptr) return base::Failure{"missing"};
    unsigned char start[sizeof kSignature], end[sizeof kEnd];
    const bool framed = SDL_RWsize(stream) >= static_cast<Sint64>(sizeof kSignature + sizeof kEnd) &&
                        ReadAt(stream, 0, RW_SEEK_SET, start, sizeof start) &&
                        ReadAt(stream, -static_cast<Sint64>(sizeof end), RW_SEEK_END, end, sizeof end) &&
                        std::memcmp(start, kSignature, sizeof start) == 0 && std::memcmp(end, kEnd, sizeof end) == 0;
    SDL_RWclose(stream);
    if (!framed) return base::Failure{"not a whole PNG"};
    return base::Done{};
}

base::Result<Pixels> ReadPicture(const char* path) {
    base::Result<Pixels> pixels = Decode(OpenAssetRWops(path));
    if (!pixels) base::Log("picture not loaded: %s: %s", path, pixels.Reason().c_str());
    return pixels;
}

}  // namespace platform::internal
