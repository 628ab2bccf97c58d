// The long pieces (title, menu and play music): streamed from their file on the mixer's one
// music stream, which holds the file only while the piece plays.
#include <SDL_mixer.h>

#include "base/log.h"
#include "platform/asset_rwops.h"
#include "platform/sound_parts.h"

namespace platform {

void MixMusicDeleter::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

namespace sound {

// Only MP3 and Ogg Vorbis, told by the bytes rather than the name.
bool OpenStream(Sound& sound) {
    // The stream holds its own reader, so the mixer's thread reads it as it plays, a loose
    // file or an archive member alike, sharing no file position with the game's thread.
    SDL_RWops* source = OpenAssetRWops(sound.path.c_str());
    Mix_Music* music = source != nullptr ? Mix_LoadMUS_RW(source, 1) : nullptr;
    if (music != nullptr && Mix_GetMusicType(music) != MUS_MP3 && Mix_GetMusicType(music) != MUS_OGG) {
        Mix_FreeMusic(music);
        SDL_SetError("neither MP3 nor Ogg Vorbis");
        music = nullptr;
    }
    if (source == nullptr) base::Log("右記のファイルのオープンに失敗しました：%s", sound.path.c_str());
    if (source != nullptr && music == nullptr) base::Log("%s: %s", sound.path.c_str(), Mix_GetError());
    sound.music.reset(music);
    return music != nullptr;
}

void StartMusic(Sound& sound, PlayBuffer& buffer) {
    if (!sound.music && !OpenStream(sound)) return;
    Mix_VolumeMusic(MixVolume(sound.kind));
    Mix_PlayMusic(sound.music.get(), buffer.looping ? -1 : 0);
    if (buffer.offsetMs > 0) Mix_SetMusicPosition(buffer.offsetMs / 1000.0);
    Table().playingMusic = &sound;
}

void CloseStream(Sound& sound) {
    SoundTable& table = Table();
    if (table.playingMusic == &sound) {
        Mix_HaltMusic();
        table.playingMusic = nullptr;
    }
    sound.music.reset();
}

void EndOtherMusic(const Sound& starting) {
    Sound* before = Table().playingMusic;
    if (!starting.streamed || before == nullptr || before == &starting) return;
    for (PlayBuffer& buffer : before->buffers) buffer.started = false;
    CloseStream(*before);
}

}  // namespace sound
}  // namespace platform
