// Effects and voices: decoded whole into a chunk at their first play on the device, each play
// buffer on a mixer channel of its own.
#include <SDL_mixer.h>

#include <cstdint>

#include "base/log.h"
#include "platform/asset_rwops.h"
#include "platform/sound_parts.h"

namespace platform {

void MixChunkDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

namespace sound {

Mix_Chunk* DecodeChunk(const Sound& sound) {
    SDL_RWops* rw = OpenAssetRWops(sound.path.c_str());
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr || chunk->alen < 4) {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
        base::Log("%s: %s", sound.path.c_str(), chunk == nullptr ? Mix_GetError() : "no sound in the file");
        return nullptr;
    }
    return chunk;
}

void StartEffect(Sound& sound, PlayBuffer& buffer) {
    buffer.tail.reset();
    if (!sound.chunk) sound.chunk.reset(DecodeChunk(sound));
    Mix_Chunk* chunk = sound.chunk.get();
    if (chunk == nullptr) return;
    if (buffer.offsetMs > 0) {
        // The rest of the sound, borrowed from the whole chunk.
        const Uint32 skip = static_cast<Uint32>(static_cast<std::uint64_t>(buffer.offsetMs) * kMixRate / 1000) * 4;
        if (skip >= chunk->alen) return;
        buffer.tail.reset(Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip));
        chunk = buffer.tail.get();
    }
    Mix_Volume(buffer.channel, MixVolume(sound.kind));
    if (chunk != nullptr) Mix_PlayChannel(buffer.channel, chunk, buffer.looping ? -1 : 0);
}

void StopEffect(PlayBuffer& buffer) { Mix_HaltChannel(buffer.channel); }

}  // namespace sound
}  // namespace platform
