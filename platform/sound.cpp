// The sound operations of platform.h on SDL_mixer: the table of sounds, the mixer, and when a
// play buffer plays. Effects and voices (sound_effects.cpp) are decoded whole into chunks, one
// mixer channel per play buffer; the long music (music.cpp) is streamed from its file.
//
// Loading only checks that the file opens and starts like MP3 or Ogg; the decode waits for the
// first play, or for a frame with time to spare (FlipScreen), so start-up pays for none of it.
// The mixer, too, opens with the first decode.
//
// Whether a play buffer is playing is decided by the clock alone (it plays from its start for
// the sound's length unless it loops or was stopped), so timing is the same with a device, without
// one, and on the headless backend's virtual clock. Without a device the mixer still opens, on
// SDL's silent driver, so that the decoders can tell each sound's length; nothing is played there.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/log.h"
#include "platform/asset_rwops.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sound_observer.h"
#include "platform/sound_parts.h"
#include "platform/state.h"

namespace platform {

SoundTable& sound::Table() { return TheState().sounds; }

int sound::MixVolume(SoundKind kind) {
    return Table().volumes[static_cast<std::size_t>(kind)] * MIX_MAX_VOLUME / kFullVolume;
}

namespace {

using sound::CloseStream;
using sound::DecodeChunk;
using sound::EndOtherMusic;
using sound::kMixRate;
using sound::OpenStream;
using sound::Table;

constexpr int kMaxPlayBuffers = 10;
constexpr std::uint32_t kWaitStepMs = 5;  // how often PlayMode::WaitToEnd processes messages
constexpr int kMixFrames = 1024;          // per device callback: about 23 ms
// A sound longer than this is streamed rather than decoded whole: the title, menu and play music.
// The game plays one such piece at a time, which is all the mixer's one music stream allows.
constexpr double kStreamLongerThanSeconds = 10.0;
constexpr Sint64 kMaxFileBytes = 64LL * 1024 * 1024;  // larger than any sound file of the game

Sound* Find(int handle) {
    std::vector<std::unique_ptr<Sound>>& sounds = Table().sounds;
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return nullptr;
    return sounds[handle].get();
}

std::uint32_t ElapsedSince(std::uint32_t startMs) {
    return static_cast<std::uint32_t>(MillisecondsSince(static_cast<int>(startMs)));
}

bool IsBufferPlaying(const Sound& sound, const PlayBuffer& buffer) {
    return buffer.started && (buffer.looping || buffer.offsetMs + ElapsedSince(buffer.startMs) < sound.lengthMs);
}

// Where in the sound a playing buffer is now.
std::uint32_t PositionMs(const Sound& sound, const PlayBuffer& buffer) {
    return (buffer.offsetMs + ElapsedSince(buffer.startMs)) % std::max<std::uint32_t>(sound.lengthMs, 1);
}

// Opens the mixer on the machine's device, or on SDL's silent driver when `silent`.
bool OpenMixer(bool silent) {
    if (silent) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    const bool initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (silent) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!initialised) return false;
    // No changes allowed: SDL converts to this format, so a chunk's length is its bytes / 4.
    if (Mix_OpenAudioDevice(kMixRate, AUDIO_S16SYS, 2, kMixFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(0);  // each play buffer of an effect adds its own channel
    return true;
}

std::uint32_t CeilMs(double seconds) { return static_cast<std::uint32_t>(std::ceil(seconds * 1000.0 - 1e-6)); }

// Fills in the sound's length. A long piece is streamed: its file is opened again when it
// plays, so it holds memory only while it plays. An effect's or a voice's length is told by
// decoding it whole; the samples are dropped and decoded again at its first play on the
// device, so a sound that is never heard (or heard only on a later screen) holds nothing.
bool Decode(Sound& sound) {
    if (!OpenStream(sound)) return false;
    const double seconds = Mix_MusicDuration(sound.music.get());
    sound.music.reset();
    if (seconds > kStreamLongerThanSeconds) {
        sound.streamed = true;
        sound.lengthMs = CeilMs(seconds);
        return true;
    }
    Mix_Chunk* chunk = DecodeChunk(sound);
    if (chunk == nullptr) return false;
    sound.lengthMs = CeilMs(static_cast<double>(chunk->alen / 4) / kMixRate);
    Mix_FreeChunk(chunk);
    return true;
}

// Whether the file's first bytes are an ID3 tag, an MPEG audio frame's sync or an Ogg page.
bool StartsLikeSound(const unsigned char* bytes, std::size_t size) {
    if (size >= 4 && std::memcmp(bytes, "OggS", 4) == 0) return true;
    if (size >= 3 && std::memcmp(bytes, "ID3", 3) == 0) return true;
    return size >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

// The file opens, is no larger than any sound of the game, and starts like one; else the reason logged.
bool LooksLikeSound(const char* path) {
    SDL_RWops* rw = OpenAssetRWops(path);
    if (rw == nullptr) {
        base::Log("右記のファイルのオープンに失敗しました：%s", path);
        return false;
    }
    unsigned char start[4] = {};
    const Sint64 size = SDL_RWsize(rw);
    const std::size_t got = size > 0 && size <= kMaxFileBytes ? SDL_RWread(rw, start, 1, sizeof start) : 0;
    SDL_RWclose(rw);
    if (!StartsLikeSound(start, got)) {
        base::Log("%s: empty, too large, or neither MP3 nor Ogg Vorbis", path);
        return false;
    }
    return true;
}

// Opens the mixer once, on the machine's device when the backend has one, else on SDL's
// silent driver so that the decoders still tell each sound's length.
void OpenMixerOnce() {
    SoundTable& table = Table();
    if (table.mixerTried) return;
    table.mixerTried = true;
    const bool wanted = CurrentBackend().HasAudioDevice();
    table.heard = wanted && OpenMixer(false);
    // The one line a player without a sound card sees; the game goes on with the same timing.
    if (wanted && !table.heard) base::LogAlways("no sound device; the game plays silently");
    table.mixerOpen = table.heard || OpenMixer(true);
    if (!table.mixerOpen) base::Log("no audio: %s", SDL_GetError());
}

// Decodes a pending sound and gives it its play buffers; one that fails is logged once.
void DecodePending(Sound& sound) {
    sound.pending = false;
    OpenMixerOnce();
    SoundTable& table = Table();
    if (!table.mixerOpen || !Decode(sound)) {
        sound.failed = true;
        base::Log("右記の音声ファイルのロードに失敗しました_1：%s", sound.path.c_str());
        return;
    }
    // A stream plays once at a time, so it has one buffer; an effect has a channel per buffer.
    sound.buffers.resize(sound.streamed ? 1 : static_cast<std::size_t>(sound.wantedBuffers));
    if (!sound.streamed) {
        for (PlayBuffer& buffer : sound.buffers) buffer.channel = table.channels++;
        Mix_AllocateChannels(table.channels);
    }
}

// A sound ready to play, decoded now if need be; null for a bad handle or a failed decode.
Sound* Ready(int handle) {
    Sound* sound = Find(handle);
    if (sound != nullptr && sound->pending) DecodePending(*sound);
    return sound == nullptr || sound->failed ? nullptr : sound;
}

// Starts the buffer's play on the mixer from `offsetMs`; only called when the device is heard.
void StartOnMixer(Sound& sound, PlayBuffer& buffer) {
    if (sound.streamed) {
        sound::StartMusic(sound, buffer);
    } else {
        sound::StartEffect(sound, buffer);
    }
}

void StopOnMixer(Sound& sound, PlayBuffer& buffer) {
    if (sound.streamed) {
        CloseStream(sound);
    } else {
        sound::StopEffect(buffer);
    }
}

}  // namespace

namespace internal {

bool DecodeNextSound() {
    SoundTable& table = Table();
    // Sounds are only added, and a decoded one stays decoded, so the scan never goes back.
    for (; table.aheadFrom < table.sounds.size(); ++table.aheadFrom) {
        Sound& sound = *table.sounds[table.aheadFrom];
        if (!sound.pending) continue;
        DecodePending(sound);
        return true;
    }
    return false;
}

void ReleaseSounds() {
    SoundTable& table = Table();
    table.sounds.clear();  // halts and frees every chunk and stream while the mixer is open
    if (table.mixerOpen) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    table = SoundTable{};
}

}  // namespace internal

int LoadSound(const char* path, int buffers, int /*unused*/) {
    if (path == nullptr || !internal::Started()) return -1;
    if (!LooksLikeSound(path)) {
        base::Log("右記の音声ファイルのロードに失敗しました_1：%s", path);
        return -1;
    }
    SoundTable& table = Table();
    auto sound = std::make_unique<Sound>();
    sound->path = path;
    sound->wantedBuffers = std::clamp(buffers, 1, kMaxPlayBuffers);
    table.sounds.push_back(std::move(sound));
    return static_cast<int>(table.sounds.size()) - 1;
}

int PlaySound(int handle, PlayMode mode, PlayFrom from) {
    Sound* sound = Ready(handle);
    if (sound == nullptr || (mode != PlayMode::WaitToEnd && mode != PlayMode::Background && mode != PlayMode::Loop)) {
        return -1;
    }
    EndOtherMusic(*sound);
    PlayBuffer& buffer = sound->buffers[sound->nextBuffer];
    sound->nextBuffer = (sound->nextBuffer + 1) % static_cast<int>(sound->buffers.size());
    buffer.looping = mode == PlayMode::Loop;
    // A looped effect repeats the whole chunk, so it starts over rather than going on.
    buffer.offsetMs = from != PlayFrom::WhereItStopped || (buffer.looping && !sound->streamed) ? 0 : buffer.resumeMs;
    buffer.resumeMs = 0;
    buffer.startMs = static_cast<std::uint32_t>(GetMilliseconds());
    buffer.started = true;
    if (Table().heard) StartOnMixer(*sound, buffer);
    // A kind turned off starts nothing heard, so nobody is told of it.
    if (SoundObserver* observer = TheState().soundObserver; observer != nullptr && sound::MixVolume(sound->kind) > 0) {
        observer->Started(sound->path, mode);
    }
    if (mode != PlayMode::WaitToEnd) return 0;
    if (!CurrentBackend().Abilities().mayHoldThread) {
        // A browser tab cannot be held: the frames after this one wait instead (SoundPlayedToItsEndPlays).
        Table().heldUntilMs = buffer.startMs + sound->lengthMs - buffer.offsetMs;
        return 0;
    }

    // Wait for the end, letting typed characters through. A closed window or a held Escape ends
    // the wait, so that the frame loop can quit at once instead of after the sound.
    while (IsBufferPlaying(*sound, buffer)) {
        if (!internal::ProcessMessages() || IsKeyDown(KeyEscape) == KeyState::Held) break;
        const std::uint32_t left = sound->lengthMs - buffer.offsetMs - ElapsedSince(buffer.startMs);
        CurrentBackend().Delay(std::clamp<std::uint32_t>(left, 1, kWaitStepMs));
    }
    return 0;
}

int StopSound(int handle) {
    Sound* sound = Find(handle);
    if (sound == nullptr) return -1;
    bool wasPlaying = false;
    for (PlayBuffer& buffer : sound->buffers) {
        const bool playing = IsBufferPlaying(*sound, buffer);
        buffer.resumeMs = playing ? PositionMs(*sound, buffer) : 0;
        wasPlaying = wasPlaying || playing;
        buffer.started = false;
        if (Table().heard) StopOnMixer(*sound, buffer);
    }
    SoundObserver* observer = TheState().soundObserver;
    if (wasPlaying && observer != nullptr) observer->Stopped(sound->path);
    return 0;
}

int SetSoundKind(int handle, SoundKind kind) {
    Sound* sound = Find(handle);
    if (sound == nullptr) return -1;
    sound->kind = kind;
    return 0;
}

int SetSoundVolume(SoundKind kind, int volume) {
    const auto index = static_cast<std::size_t>(kind);
    SoundTable& table = Table();
    if (index >= table.volumes.size()) return -1;
    table.volumes[index] = std::clamp(volume, 0, kFullVolume);
    if (!table.heard) return 0;
    // What plays now follows at once, so a change is heard while the music goes on.
    for (const std::unique_ptr<Sound>& sound : table.sounds) {
        if (sound->kind != kind) continue;
        for (const PlayBuffer& buffer : sound->buffers)
            if (buffer.channel >= 0) Mix_Volume(buffer.channel, sound::MixVolume(kind));
        if (table.playingMusic == sound.get()) Mix_VolumeMusic(sound::MixVolume(kind));
    }
    return 0;
}

int IsSoundPlaying(int handle) {
    const Sound* sound = Find(handle);
    if (sound == nullptr) return 0;
    return std::any_of(sound->buffers.begin(), sound->buffers.end(),
                       [&](const PlayBuffer& buffer) { return IsBufferPlaying(*sound, buffer); })
               ? 1
               : 0;
}

bool SoundPlayedToItsEndPlays() {
    return static_cast<std::int32_t>(Table().heldUntilMs - static_cast<std::uint32_t>(GetMilliseconds())) > 0;
}

}  // namespace platform
