// Decoding a whole sound file held in memory into the PCM the mixer plays.
//
// DecodeAudio tells the format by the bytes (Ogg Vorbis by its "OggS" page, MP3 by an ID3 tag or
// an MPEG audio frame header at the start), decodes all of it and returns interleaved stereo
// 16-bit samples at kAudioRate (mono is doubled, other rates resampled linearly). MP3 encoder
// delay and padding are removed, so a looped sound has no gap. Anything it cannot read gives an
// empty optional and a short reason; it never reads outside the bytes given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

enum class AudioFormat { Unknown, OggVorbis, Mp3 };

// Decoded sound: interleaved left/right samples at kAudioRate.
struct Pcm {
    std::vector<std::int16_t> samples;
    std::size_t Frames() const { return samples.size() / 2; }
};

AudioFormat DetectAudioFormat(std::span<const std::uint8_t> bytes);  // by content only

// The decoded sound, or nothing with `reason` set; a sound that decodes to no samples fails.
std::optional<Pcm> DecodeAudio(std::span<const std::uint8_t> bytes, std::string& reason);

// Linear resampling of interleaved stereo from `rate` to kAudioRate.
std::vector<std::int16_t> ResampleStereo(const std::vector<std::int16_t>& samples, long rate);

}  // namespace platform
