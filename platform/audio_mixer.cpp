/*
 * Sums the playing voices block by block in 32 bits and clips only the finished sum, so loud
 * voices that cancel out are not distorted on the way. AddVoice moves each voice's position on, so
 * the next block or call continues from there.
 */
#include "platform/audio_mixer.h"

#include <algorithm>
#include <array>

namespace platform {
namespace {

constexpr int kChunkFrames = 512;  // summed in int32 on the stack, this many frames at a time

void AddVoice(Voice& voice, std::int32_t* sum, int frames) {
    int filled = 0;
    // A loop shorter than the block wraps several times: 200 frames fill 512 as 200, 200 and 112.
    while (filled < frames && voice.active) {
        if (voice.position >= voice.frames) {
            // An empty looping voice must end here, or the loop would never fill anything and
            // never stop.
            if (!voice.looping || voice.frames == 0) {
                voice.active = false;
                break;
            }
            voice.position = 0;
        }
        const std::size_t count = std::min<std::size_t>(frames - filled, voice.frames - voice.position);
        const std::int16_t* from = voice.samples + voice.position * 2;
        for (std::size_t i = 0; i < count * 2; ++i) sum[filled * 2 + i] += from[i];
        voice.position += count;
        filled += static_cast<int>(count);
    }
}

}  // namespace

void MixVoices(std::span<Voice* const> voices, std::int16_t* out, int frames) {
    std::array<std::int32_t, kChunkFrames * 2> sum;
    for (int done = 0; done < frames; done += kChunkFrames) {
        const int count = std::min(kChunkFrames, frames - done);
        std::fill_n(sum.begin(), count * 2, 0);
        for (Voice* voice : voices) {
            if (voice != nullptr && voice->active) AddVoice(*voice, sum.data(), count);
        }
        for (int i = 0; i < count * 2; ++i) {
            out[done * 2 + i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], -32768, 32767));
        }
    }
}

}  // namespace platform
