// The asset stream keeps the asset file's handle in the RWops and its size, measured once at
// open: assets do not change while the game runs, and every loader asks for the size.
#include "platform/asset_rwops.h"

#include <cstdint>

#include "assets/asset_file.h"

namespace platform {
namespace {

struct AssetStream {
    int handle = 0;
    Sint64 size = 0;
};

AssetStream& StreamOf(SDL_RWops* rw) { return *static_cast<AssetStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return StreamOf(rw).size; }

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    const AssetStream& stream = StreamOf(rw);
    Sint64 base = 0;
    switch (whence) {
        case RW_SEEK_SET: base = 0; break;
        case RW_SEEK_CUR: base = assets::TellAssetFile(stream.handle); break;
        case RW_SEEK_END: base = stream.size; break;
        default: return SDL_SetError("asset stream: unknown seek origin %d", whence);
    }
    if (base < 0) return SDL_SetError("asset stream: position unknown");
    // Checked before adding, so no offset can overflow the sum.
    if (offset < -base || offset > stream.size - base) return SDL_SetError("asset stream: seek outside the file");
    const Sint64 target = base + offset;
    if (assets::SeekAssetFile(stream.handle, target, 0) != 0) return SDL_SetError("asset stream: seek failed");
    return target;
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
    const long long got = assets::ReadAssetFile(buffer, size, count, StreamOf(rw).handle);
    if (got < 0) {
        SDL_SetError("asset stream: read failed");
        return 0;
    }
    return static_cast<size_t>(got);
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("asset stream: assets are read-only");
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* rw) {
    AssetStream* stream = &StreamOf(rw);
    const int result = assets::CloseAssetFile(stream->handle);
    delete stream;
    SDL_FreeRW(rw);
    return result == 0 ? 0 : SDL_SetError("asset stream: close failed");
}

// The file's size, with the position back at the start; -1 when it cannot be told.
Sint64 MeasureSize(int handle) {
    if (assets::SeekAssetFile(handle, 0, 2) != 0) return -1;
    const long long size = assets::TellAssetFile(handle);
    if (assets::SeekAssetFile(handle, 0, 0) != 0) return -1;
    return size;
}

}  // namespace

SDL_RWops* OpenAssetRWops(const char* path) {
    if (path == nullptr) return nullptr;
    const int handle = assets::OpenAssetFile(path);
    if (handle == 0) return nullptr;
    const Sint64 size = MeasureSize(handle);
    SDL_RWops* rw = size < 0 ? nullptr : SDL_AllocRW();
    if (rw == nullptr) {
        assets::CloseAssetFile(handle);
        return nullptr;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = new AssetStream{handle, size};
    return rw;
}

}  // namespace platform
