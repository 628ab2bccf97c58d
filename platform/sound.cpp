// The sound operations of platform.h: loaded sounds, their play buffers, and the audio device.
//
// Whether a play buffer is playing is decided by the clock alone (it plays from its start for
// the sound's length unless it loops or was stopped), so timing is the same with a device, without
// one, and on the headless backend's virtual clock. With a device the callback mixes the voices.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "platform/audio_decode.h"
#include "platform/audio_mixer.h"
#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/sound_observer.h"
#include "platform/state.h"

namespace platform {
namespace {

constexpr int kMaxPlayBuffers = 10;
constexpr std::uint32_t kWaitStepMs = 5;              // how often mode 0 processes messages
constexpr long long kMaxFileBytes = 64LL * 1024 * 1024;  // larger than any sound file of the game

SoundTable& Table() { return TheState().sounds; }

// Holds the audio callback off while voices change; nothing to hold without a device.
class AudioLock {
public:
    AudioLock() : locked_(Table().deviceOpen) {
        if (locked_) CurrentBackend().LockAudio();
    }
    ~AudioLock() {
        if (locked_) CurrentBackend().UnlockAudio();
    }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    bool locked_;
};

void MixAllSounds(std::int16_t* samples, int frames, void* user) {
    MixVoices(static_cast<SoundTable*>(user)->voices, samples, frames);
}

Sound* Find(int handle) {
    std::vector<std::unique_ptr<Sound>>& sounds = Table().sounds;
    if (handle < 0 || handle >= static_cast<int>(sounds.size())) return nullptr;
    return sounds[handle].get();
}

std::uint32_t ElapsedSince(std::uint32_t startMs) {
    return static_cast<std::uint32_t>(MillisecondsSince(static_cast<int>(startMs)));
}

bool IsBufferPlaying(const Sound& sound, const PlayBuffer& buffer) {
    return buffer.started && (buffer.voice.looping || buffer.offsetMs + ElapsedSince(buffer.startMs) < sound.lengthMs);
}

// Where in the sound a playing buffer is now.
std::uint32_t PositionMs(const Sound& sound, const PlayBuffer& buffer) {
    return (buffer.offsetMs + ElapsedSince(buffer.startMs)) % std::max<std::uint32_t>(sound.lengthMs, 1);
}

// The whole file through the asset file access, or nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeAsset(const char* path) {
    const int file = assets::OpenAssetFile(path);
    if (file == 0) return std::nullopt;
    std::optional<std::vector<std::uint8_t>> bytes;
    long long size = -1;
    if (assets::SeekAssetFile(file, 0, 2) == 0) size = assets::TellAssetFile(file);
    if (size >= 0 && size <= kMaxFileBytes && assets::SeekAssetFile(file, 0, 0) == 0) {
        bytes.emplace(static_cast<std::size_t>(size));
        const long long read = size == 0 ? 0 : assets::ReadAssetFile(bytes->data(), 1, bytes->size(), file);
        if (read < 0) bytes.reset();
        else bytes->resize(static_cast<std::size_t>(read));
    }
    assets::CloseAssetFile(file);
    return bytes;
}

}  // namespace

namespace internal {

void StartSound() {
    SoundTable& table = Table();
    table.deviceOpen = CurrentBackend().OpenAudio(MixAllSounds, &table);
}

void ReleaseSounds() {
    SoundTable& table = Table();
    if (table.deviceOpen) CurrentBackend().CloseAudio();
    table = SoundTable{};
}

}  // namespace internal

int LoadSound(const char* path, int buffers, int /*unused*/) {
    if (path == nullptr) return -1;
    const std::optional<std::vector<std::uint8_t>> bytes = ReadWholeAsset(path);
    if (!bytes) {
        LogMessage("右記のファイルのオープンに失敗しました：%s", path);
        LogMessage("右記の音声ファイルのロードに失敗しました_1：%s", path);
        return -1;
    }
    std::string reason;
    std::optional<Pcm> pcm = DecodeAudio(*bytes, reason);
    if (!pcm) {
        LogMessage("右記の音声ファイルのロードに失敗しました_1：%s", path);
        return -1;
    }

    auto sound = std::make_unique<Sound>();
    sound->path = path;
    sound->pcm = std::move(*pcm);
    sound->lengthMs = static_cast<std::uint32_t>(
        (static_cast<unsigned long long>(sound->pcm.Frames()) * 1000 + kAudioRate - 1) / kAudioRate);
    sound->buffers.resize(std::clamp(buffers, 1, kMaxPlayBuffers));
    for (PlayBuffer& buffer : sound->buffers) {
        buffer.voice.samples = sound->pcm.samples.data();
        buffer.voice.frames = sound->pcm.Frames();
    }

    SoundTable& table = Table();
    AudioLock lock;
    for (PlayBuffer& buffer : sound->buffers) table.voices.push_back(&buffer.voice);
    table.sounds.push_back(std::move(sound));
    return static_cast<int>(table.sounds.size()) - 1;
}

int PlaySound(int handle, int mode, int fromStart) {
    Sound* sound = Find(handle);
    if (sound == nullptr || (mode != 0 && mode != 1 && mode != 3)) return -1;
    PlayBuffer& buffer = sound->buffers[sound->nextBuffer];
    sound->nextBuffer = (sound->nextBuffer + 1) % static_cast<int>(sound->buffers.size());
    {
        AudioLock lock;
        buffer.offsetMs = fromStart != 0 ? 0 : buffer.resumeMs;
        buffer.resumeMs = 0;
        buffer.voice.position = std::min<std::size_t>(
            static_cast<std::size_t>(static_cast<unsigned long long>(buffer.offsetMs) * kAudioRate / 1000),
            buffer.voice.frames);
        buffer.voice.looping = mode == 3;
        buffer.voice.active = true;
        buffer.startMs = static_cast<std::uint32_t>(GetMilliseconds());
        buffer.started = true;
    }
    if (SoundObserver* observer = TheState().soundObserver) observer->Started(sound->path, mode);
    if (mode != 0) return 0;

    // Wait for the end, letting typed characters through; a closed window ends the wait.
    while (IsBufferPlaying(*sound, buffer)) {
        if (!internal::ProcessMessages()) break;
        const std::uint32_t left = sound->lengthMs - buffer.offsetMs - ElapsedSince(buffer.startMs);
        CurrentBackend().Delay(std::clamp<std::uint32_t>(left, 1, kWaitStepMs));
    }
    return 0;
}

int StopSound(int handle) {
    Sound* sound = Find(handle);
    if (sound == nullptr) return -1;
    bool wasPlaying = false;
    {
        AudioLock lock;
        for (PlayBuffer& buffer : sound->buffers) {
            const bool playing = IsBufferPlaying(*sound, buffer);
            buffer.resumeMs = playing ? PositionMs(*sound, buffer) : 0;
            wasPlaying = wasPlaying || playing;
            buffer.started = false;
            buffer.voice.active = false;
        }
    }
    SoundObserver* observer = TheState().soundObserver;
    if (wasPlaying && observer != nullptr) observer->Stopped(sound->path);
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

}  // namespace platform
