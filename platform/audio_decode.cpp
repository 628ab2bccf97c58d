/*
 * Turns the bytes of an Ogg Vorbis or MP3 file into one stereo buffer. DecodeAudio picks a decoder
 * from the leading bytes; the decoder pulls its input from a MemoryStream through C callbacks and
 * hands each chunk to a StereoCollector. The collector keeps samples at their source rate until
 * Finish, which converts and joins them. Damage part way through a file keeps what was decoded
 * before it, while an overlong sound is refused whole.
 */
#include "platform/audio_decode.h"

#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/backend.h"

namespace platform {
namespace {

// Longer than any music the game plays; guards memory against a file that claims hours.
constexpr std::size_t kMaxFrames = static_cast<std::size_t>(kAudioRate) * 60 * 15;

// Collects decoded chunks as stereo, one run per sample rate, and resamples at the end.
class StereoCollector {
public:
    // Appends interleaved samples of `channels` channels; false once the sound is too long.
    bool Append(const std::int16_t* samples, std::size_t frames, int channels, long rate) {
        // A rate of 0 would divide by zero in the length count below.
        if (channels < 1 || rate < 1) return false;
        // Chunks of one rate share a run because ResampleStereo holds the last sample at the end
        // of its input; converting chunk by chunk would put such a flat spot at every chunk
        // border.
        if (runs_.empty() || runs_.back().rate != rate) runs_.push_back(Run{rate, {}});
        std::vector<std::int16_t>& out = runs_.back().samples;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const std::int16_t* in = samples + frame * channels;
            // With more than two channels the front pair comes first, except where the centre
            // sits between them (three, five and six channels in Vorbis order).
            const int rightChannel = channels == 1 ? 0 : (channels == 3 || channels >= 5) ? 2 : 1;
            out.push_back(in[0]);
            out.push_back(in[rightChannel]);
        }
        // Counts frames as they will be after resampling: a chunk at half of kAudioRate counts
        // double. Multiplying first matters, since kAudioRate / rate would truncate to 0 for rates
        // above it.
        totalFrames_ += frames * kAudioRate / static_cast<std::size_t>(rate);
        return totalFrames_ <= kMaxFrames;
    }

    // Call it once, after the last Append: a run already at kAudioRate is moved out, not copied.
    Pcm Finish() {
        Pcm pcm;
        for (Run& run : runs_) {
            std::vector<std::int16_t> converted =
                run.rate == kAudioRate ? std::move(run.samples) : ResampleStereo(run.samples, run.rate);
            pcm.samples.insert(pcm.samples.end(), converted.begin(), converted.end());
        }
        return pcm;
    }

private:
    struct Run {
        long rate;
        std::vector<std::int16_t> samples;
    };
    std::vector<Run> runs_;
    std::size_t totalFrames_ = 0;
};

// The bytes as a seekable stream for the two decoders' callbacks.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;

    // Gives fewer bytes than asked near the end and 0 at it. Seek keeps position within the bytes,
    // so the subtraction cannot wrap.
    std::size_t Read(void* out, std::size_t size) {
        const std::size_t count = std::min(size, bytes.size() - position);
        if (count > 0) std::memcpy(out, bytes.data() + position, count);
        position += count;
        return count;
    }
    // Landing exactly on the end is allowed, and a refused seek leaves position alone. With 1000
    // bytes, an offset of -128 from SEEK_END gives 872.
    long long Seek(long long offset, int whence) {
        const long long base = whence == SEEK_SET ? 0
                               : whence == SEEK_CUR ? static_cast<long long>(position)
                                                    : static_cast<long long>(bytes.size());
        const long long target = base + offset;
        if (target < 0 || target > static_cast<long long>(bytes.size())) return -1;
        position = static_cast<std::size_t>(target);
        return target;
    }
};

// ---- Ogg Vorbis ----

std::size_t OggRead(void* out, std::size_t size, std::size_t count, void* stream) {
    if (size == 0) return 0;
    // Counts whole items, as fread does, not bytes.
    return static_cast<MemoryStream*>(stream)->Read(out, size * count) / size;
}
int OggSeek(void* stream, ogg_int64_t offset, int whence) {
    // vorbisfile expects 0 for success, so the new position is not passed on.
    return static_cast<MemoryStream*>(stream)->Seek(offset, whence) < 0 ? -1 : 0;
}
long OggTell(void* stream) { return static_cast<long>(static_cast<MemoryStream*>(stream)->position); }

std::optional<Pcm> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& reason) {
    MemoryStream stream{bytes};
    OggVorbis_File file;
    // The close callback is null because the stream is a local of this function and has nothing to
    // close.
    const ov_callbacks callbacks = {OggRead, OggSeek, nullptr, OggTell};
    if (ov_open_callbacks(&stream, &file, nullptr, 0, callbacks) != 0) {
        reason = "not a readable Ogg Vorbis stream";
        return std::nullopt;
    }
    StereoCollector collector;
    std::vector<std::int16_t> chunk(4096 * 8);
    bool tooLong = false;
    for (;;) {
        int link = 0;
        // The 0, 2, 1 ask for little-endian, two-byte, signed samples. The result is in bytes:
        // 4096 bytes of stereo are 4096 / 2 / 2 = 1024 frames.
        const long got = ov_read(&file, reinterpret_cast<char*>(chunk.data()),
                                 static_cast<int>(chunk.size() * sizeof(std::int16_t)), 0, 2, 1, &link);
        if (got == OV_HOLE) continue;  // a gap in the data; decoding goes on after it
        if (got <= 0) break;           // end, or damage it cannot get past
        // A chained file may change channels or rate from one link to the next, so the format is
        // looked up for each chunk.
        const vorbis_info* info = ov_info(&file, link);
        if (info == nullptr) break;
        const std::size_t frames = static_cast<std::size_t>(got) / sizeof(std::int16_t) / info->channels;
        if (!collector.Append(chunk.data(), frames, info->channels, info->rate)) {
            // Leaves the loop instead of returning, so that ov_clear still frees the decoder.
            tooLong = true;
            break;
        }
    }
    ov_clear(&file);
    if (tooLong) {
        reason = "sound too long";
        return std::nullopt;
    }
    return collector.Finish();
}

// ---- MP3 ----

mpg123_ssize_t Mp3Read(void* stream, void* out, std::size_t size) {
    return static_cast<mpg123_ssize_t>(static_cast<MemoryStream*>(stream)->Read(out, size));
}
off_t Mp3Seek(void* stream, off_t offset, int whence) {
    // Unlike OggSeek, this returns the new position, or -1, as lseek does.
    return static_cast<off_t>(static_cast<MemoryStream*>(stream)->Seek(offset, whence));
}

// Frees the decoder on every return path of DecodeMp3, the early failures included.
struct Mp3Handle {
    mpg123_handle* handle = nullptr;
    ~Mp3Handle() {
        if (handle != nullptr) mpg123_delete(handle);
    }
};

std::optional<Pcm> DecodeMp3(std::span<const std::uint8_t> bytes, std::string& reason) {
    // A static local, so the library is set up once, on the first MP3, even if two threads arrive
    // together.
    static const int initialised = mpg123_init();
    (void)initialised;
    Mp3Handle mp3;
    int error = MPG123_OK;
    mp3.handle = mpg123_new(nullptr, &error);
    if (mp3.handle == nullptr) {
        reason = "no MP3 decoder";
        return std::nullopt;
    }
    mpg123_param(mp3.handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Clears the accepted formats, then allows only 16-bit output at each rate the library lists.
    // The int16 chunk buffer relies on this, and rate conversion is left to the collector.
    mpg123_format_none(mp3.handle);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mp3.handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    MemoryStream stream{bytes};
    if (mpg123_replace_reader_handle(mp3.handle, Mp3Read, Mp3Seek, nullptr) != MPG123_OK ||
        mpg123_open_handle(mp3.handle, &stream) != MPG123_OK) {
        reason = "MP3 stream cannot be opened";
        return std::nullopt;
    }
    StereoCollector collector;
    std::vector<std::int16_t> chunk(4096 * 8);
    for (;;) {
        std::size_t done = 0;
        const int result = mpg123_read(mp3.handle, chunk.data(), chunk.size() * sizeof(std::int16_t), &done);
        // Samples are taken before the result is judged, since they can arrive with a result that
        // ends the loop.
        if (done > 0) {
            long rate = 0;
            int channels = 0;
            int encoding = 0;
            if (mpg123_getformat(mp3.handle, &rate, &channels, &encoding) != MPG123_OK) break;
            const std::size_t frames = done / sizeof(std::int16_t) / channels;
            if (!collector.Append(chunk.data(), frames, channels, rate)) {
                reason = "sound too long";
                return std::nullopt;
            }
        }
        // A new format is normally announced before the first samples, so it must not stop the
        // loop. An OK without samples does, or the loop could spin forever.
        if (result == MPG123_NEW_FORMAT || (result == MPG123_OK && done > 0)) continue;
        break;  // MPG123_DONE, or an error it cannot get past: keep what was decoded
    }
    mpg123_close(mp3.handle);
    return collector.Finish();
}

// An MPEG audio frame header: sync bits, a valid version, layer, bit rate and sample rate.
bool IsMpegFrameHeader(std::span<const std::uint8_t> bytes) {
    // The sync is eleven set bits. FF FB 90 passes: version 3, layer 1, bit rate index 9, sample
    // rate index 0.
    if (bytes.size() < 4 || bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return false;
    const int version = (bytes[1] >> 3) & 0x03;
    const int layer = (bytes[1] >> 1) & 0x03;
    const int bitrate = bytes[2] >> 4;
    const int sampleRate = (bytes[2] >> 2) & 0x03;
    // Version 1, layer 0 and sample rate 3 are reserved values, and bit rate 15 is invalid.
    // Refusing them makes a chance match on the sync bits less likely.
    return version != 1 && layer != 0 && bitrate != 0x0F && sampleRate != 0x03;
}

}  // namespace

AudioFormat DetectAudioFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return AudioFormat::OggVorbis;
    // Ten bytes is the length of a full ID3v2 header.
    if (bytes.size() >= 10 && std::memcmp(bytes.data(), "ID3", 3) == 0) return AudioFormat::Mp3;
    return IsMpegFrameHeader(bytes) ? AudioFormat::Mp3 : AudioFormat::Unknown;
}

// On success reason is left untouched, so the optional tells the outcome, not the text.
std::optional<Pcm> DecodeAudio(std::span<const std::uint8_t> bytes, std::string& reason) {
    std::optional<Pcm> pcm;
    switch (DetectAudioFormat(bytes)) {
        case AudioFormat::OggVorbis: pcm = DecodeOgg(bytes, reason); break;
        case AudioFormat::Mp3: pcm = DecodeMp3(bytes, reason); break;
        case AudioFormat::Unknown: reason = bytes.empty() ? "empty file" : "neither MP3 nor Ogg Vorbis"; break;
    }
    // Catches a stream that opened but gave no samples, for example one damaged from its first
    // packet.
    if (pcm && pcm->samples.empty()) {
        reason = "no sound in the file";
        return std::nullopt;
    }
    return pcm;
}

std::vector<std::int16_t> ResampleStereo(const std::vector<std::int16_t>& samples, long rate) {
    const std::size_t inFrames = samples.size() / 2;
    if (inFrames == 0 || rate < 1) return {};
    // Rounds to the nearest frame: 3 frames at twice kAudioRate give (3 * 2 + 2) / 4 = 2, counted
    // in half units of kAudioRate.
    const std::size_t outFrames = static_cast<std::size_t>(
        (static_cast<unsigned long long>(inFrames) * kAudioRate + static_cast<unsigned long long>(rate) / 2) /
        static_cast<unsigned long long>(rate));
    std::vector<std::int16_t> out(outFrames * 2);
    for (std::size_t frame = 0; frame < outFrames; ++frame) {
        // Position in the input as a whole frame plus a fraction of kAudioRate.
        const unsigned long long position = static_cast<unsigned long long>(frame) * static_cast<unsigned long long>(rate);
        const std::size_t at = std::min<std::size_t>(position / kAudioRate, inFrames - 1);
        // At the last input frame next stays on it, so the tail repeats that sample instead of
        // reading past the end.
        const std::size_t next = std::min(at + 1, inFrames - 1);
        const long long fraction = static_cast<long long>(position % kAudioRate);
        for (int channel = 0; channel < 2; ++channel) {
            const long long a = samples[at * 2 + channel];
            const long long b = samples[next * 2 + channel];
            // The result lies between a and b, so it fits int16; the product before the division
            // may need more than 32 bits.
            out[frame * 2 + channel] = static_cast<std::int16_t>(a + (b - a) * fraction / kAudioRate);
        }
    }
    return out;
}

}  // namespace platform
