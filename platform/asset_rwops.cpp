// The RWops holds the asset's own stream (assets/asset_file.h), so the SDL loaders, and the
// mixer's thread, read it with nothing shared between one RWops and another.
#include "platform/asset_rwops.h"

#include <memory>

#include "assets/asset_file.h"

namespace platform {
namespace {

constexpr int kFromStart = 0;  // the asset stream's seek origin

assets::AssetStream& StreamOf(SDL_RWops* rw) { return *static_cast<assets::AssetStream*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return StreamOf(rw).Size(); }

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    const assets::AssetStream& stream = StreamOf(rw);
    Sint64 base = 0;
    switch (whence) {
        case RW_SEEK_SET: base = 0; break;
        case RW_SEEK_CUR: base = stream.Tell(); break;
        case RW_SEEK_END: base = stream.Size(); break;
        default: return SDL_SetError("asset stream: unknown seek origin %d", whence);
    }
    if (base < 0) return SDL_SetError("asset stream: position unknown");
    // Checked before adding, so no offset can overflow the sum.
    if (offset < -base || offset > stream.Size() - base) return SDL_SetError("asset stream: seek outside the file");
    const Sint64 target = base + offset;
    if (!StreamOf(rw).Seek(target, kFromStart)) return SDL_SetError("asset stream: seek failed");
    return target;
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* buffer, size_t size, size_t count) {
    return StreamOf(rw).ReadElements(buffer, size, count);
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) {
    SDL_SetError("asset stream: assets are read-only");
    return 0;
}

int SDLCALL StreamClose(SDL_RWops* rw) {
    delete &StreamOf(rw);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

SDL_RWops* OpenAssetRWops(const char* path) {
    base::Result<assets::AssetStream> stream = assets::AssetStream::Open(path);
    if (!stream) return nullptr;
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->hidden.unknown.data1 = std::make_unique<assets::AssetStream>(stream.TakeValue()).release();
    return rw;
}

}  // namespace platform
