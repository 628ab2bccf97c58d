// Mixing the voices that play at once into the audio device's stereo 16-bit buffer.
//
// A Voice points at a decoded sound's samples (interleaved stereo) and keeps its own play
// position. MixVoices sums every active voice into the output with clipping to int16, advances
// the voices, and ends the ones that reach their end unless they loop. It runs on the audio
// thread, allocates nothing, and is also called directly by tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

struct Voice {
    const std::int16_t* samples = nullptr;  // interleaved stereo, `frames` frames
    std::size_t frames = 0;
    std::size_t position = 0;               // next frame to play
    bool looping = false;                   // back to the start at the end
    bool active = false;                    // playing now
};

// Fills `frames` stereo frames of `out` with the sum of the active voices.
void MixVoices(std::span<Voice* const> voices, std::int16_t* out, int frames);

}  // namespace platform
