// The asset file handle rides in the stream's first user slot; the size is taken once at open,
// since libraries ask for it often and a member's size never changes.
#include "platform/asset_rwops.h"

#include <SDL.h>

#include <cstdint>

#include "assets/asset_file.h"

namespace platform {
namespace {

int HandleOf(SDL_RWops* stream) {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(stream->hidden.unknown.data1));
}

Sint64 AssetSize(SDL_RWops* stream) {
    return static_cast<Sint64>(reinterpret_cast<std::intptr_t>(stream->hidden.unknown.data2));
}

Sint64 AssetSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    int origin = 0;
    if (whence == RW_SEEK_CUR) {
        origin = 1;
    } else if (whence == RW_SEEK_END) {
        origin = 2;
    } else if (whence != RW_SEEK_SET) {
        return SDL_SetError("unknown seek origin %d", whence);
    }
    const int file = HandleOf(stream);
    if (assets::SeekAssetFile(file, offset, origin) != 0) return SDL_SetError("seek failed in an asset file");
    return assets::TellAssetFile(file);
}

size_t AssetRead(SDL_RWops* stream, void* buffer, size_t size, size_t count) {
    if (size == 0 || count == 0) return 0;
    const long long read = assets::ReadAssetFile(buffer, size, count, HandleOf(stream));
    if (read < 0) {
        SDL_SetError("read failed in an asset file");
        return 0;
    }
    return static_cast<size_t>(read);
}

size_t RefuseWrite(SDL_RWops* /*stream*/, const void* /*buffer*/, size_t /*size*/, size_t /*count*/) {
    SDL_SetError("asset files are read-only");
    return 0;
}

int AssetClose(SDL_RWops* stream) {
    const int result = assets::CloseAssetFile(HandleOf(stream));
    SDL_FreeRW(stream);
    return result;
}

}  // namespace

SDL_RWops* OpenAssetRWops(const char* path) {
    if (path == nullptr) return nullptr;
    const int file = assets::OpenAssetFile(path);
    if (file == 0) return nullptr;
    long long size = -1;
    if (assets::SeekAssetFile(file, 0, 2) == 0) size = assets::TellAssetFile(file);
    SDL_RWops* stream = size >= 0 && assets::SeekAssetFile(file, 0, 0) == 0 ? SDL_AllocRW() : nullptr;
    if (stream == nullptr) {
        assets::CloseAssetFile(file);
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->size = AssetSize;
    stream->seek = AssetSeek;
    stream->read = AssetRead;
    stream->write = RefuseWrite;
    stream->close = AssetClose;
    stream->hidden.unknown.data1 = reinterpret_cast<void*>(static_cast<std::intptr_t>(file));
    stream->hidden.unknown.data2 = reinterpret_cast<void*>(static_cast<std::intptr_t>(size));
    return stream;
}

}  // namespace platform
