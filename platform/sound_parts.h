// What sound.cpp shares with the two kinds of sound it plays: sound_effects.cpp decodes effects
// and voices whole and plays each buffer on a mixer channel; music.cpp streams the long pieces
// on the mixer's one music stream. sound.cpp keeps the table, the mixer and the clock that
// tells whether a buffer plays, and hands each start and stop to the one or the other.
#pragma once

#include "platform/state.h"

struct Mix_Chunk;

namespace platform::sound {

constexpr int kMixRate = 44100;  // the mixer's rate: a chunk's length is its bytes / 4 at this rate

SoundTable& Table();  // the platform's sounds
int MixVolume(SoundKind kind);  // the mixer's volume (0..MIX_MAX_VOLUME) of that kind as set now

// ---- effects and voices (sound_effects.cpp) ----
Mix_Chunk* DecodeChunk(const Sound& sound);         // the samples, decoded whole; null with the reason logged
void StartEffect(Sound& sound, PlayBuffer& buffer);  // on the buffer's channel, from its offsetMs
void StopEffect(PlayBuffer& buffer);                 // halts the buffer's channel

// ---- music (music.cpp) ----
bool OpenStream(Sound& sound);                      // the sound's stream; false with the reason logged
void StartMusic(Sound& sound, PlayBuffer& buffer);  // on the music stream, from the buffer's offsetMs
void CloseStream(Sound& sound);                     // halts it if it plays and lets go of its stream
void EndOtherMusic(const Sound& starting);          // a piece that starts ends the one before

}  // namespace platform::sound
