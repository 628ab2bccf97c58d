// Decoding the MP3 and Ogg Vorbis fixtures, and refusing damaged or foreign bytes safely.
#include "platform/audio_decode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/backend.h"
#include "support/test_support.h"

namespace platform {
namespace {

// An empty or unreadable fixture is a non-fatal failure here, so the caller still gets an empty
// vector and carries on; tests that dereference a decoded result need their own ASSERT.
std::vector<std::uint8_t> Fixture(const std::string& name) {
    const std::string bytes = testing_support::ReadFile(testing_support::SourceTree() / "tests/fixtures/audio" / name);
    EXPECT_FALSE(bytes.empty()) << name;
    return {bytes.begin(), bytes.end()};
}

// Sign changes of the left channel: twice the tone's frequency per second.
int ZeroCrossings(const Pcm& pcm) {
    int crossings = 0;
    // Samples are interleaved left, right, so frame * 2 is this frame's left sample and frame * 2
    // - 2 the one before it. Starting at 1 gives each frame a predecessor and leaves empty or
    // one-frame audio at 0 crossings. Zero counts as positive.
    for (std::size_t frame = 1; frame < pcm.Frames(); ++frame) {
        if ((pcm.samples[frame * 2 - 2] < 0) != (pcm.samples[frame * 2] < 0)) ++crossings;
    }
    return crossings;
}

struct FixtureCase {
    const char* file;
    AudioFormat format;
    int toneHz;
    bool mono;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FixtureCase; without it a failing parameter would print as raw bytes.
void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.file; }

class FixtureDecoding : public testing::TestWithParam<FixtureCase> {};

// Each fixture is half a second of a sine at half of full scale.
TEST_P(FixtureDecoding, GivesHalfASecondOfTheToneAt44100Stereo) {
    const FixtureCase& c = GetParam();
    const std::vector<std::uint8_t> bytes = Fixture(c.file);
    EXPECT_EQ(DetectAudioFormat(bytes), c.format);
    std::string reason;
    const std::optional<Pcm> pcm = DecodeAudio(bytes, reason);
    // Fatal, because every check below dereferences pcm.
    ASSERT_TRUE(pcm) << reason;

    // Exactly the encoded length: encoder delay and padding are gone, so loops join without a gap.
    EXPECT_EQ(pcm->Frames(), static_cast<std::size_t>(kAudioRate / 2));
    // A sine changes sign twice per cycle, so half a second gives as many crossings as the tone
    // has hertz: 440 Hz is 880 a second and 440 here. The integer tolerance is 440 / 50 + 2 = 10,
    // or 15 for 660 Hz.
    EXPECT_NEAR(ZeroCrossings(*pcm), c.toneHz, c.toneHz / 50 + 2);
    const auto peak = *std::max_element(pcm->samples.begin(), pcm->samples.end());
    // Half of full scale is about 16384; the bounds leave room on both sides for what lossy coding
    // does to the peak.
    EXPECT_GT(peak, 14000);
    EXPECT_LT(peak, 19000);
    if (c.mono) {
        for (std::size_t frame = 0; frame < pcm->Frames(); ++frame) {
            // A mono source must reach both channels unchanged. ASSERT stops at the first
            // differing frame instead of reporting thousands.
            ASSERT_EQ(pcm->samples[frame * 2], pcm->samples[frame * 2 + 1]) << frame;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureDecoding,
                         testing::Values(FixtureCase{"tone_44100_stereo.mp3", AudioFormat::Mp3, 440, false},
                                         FixtureCase{"tone_22050_mono.mp3", AudioFormat::Mp3, 660, true},
                                         FixtureCase{"tone_44100_stereo.ogg", AudioFormat::OggVorbis, 440, false},
                                         FixtureCase{"tone_22050_mono.ogg", AudioFormat::OggVorbis, 660, true}),
                         [](const testing::TestParamInfo<FixtureCase>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the dot is replaced. The extension stays in, as
                             // tone_44100_stereo_mp3, because the mp3 and ogg fixtures share their
                             // stems and names must be unique.
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

// The count is clamped to the size, so asking for more than there is returns the whole input
// rather than running past its end.
std::vector<std::uint8_t> Prefix(const std::vector<std::uint8_t>& bytes, std::size_t count) {
    return {bytes.begin(), bytes.begin() + static_cast<long>(std::min(count, bytes.size()))};
}

std::vector<std::uint8_t> Noise(std::size_t count, unsigned seed) {
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) {
        // A linear congruential step on unsigned arithmetic, whose wrap-around is well defined, so
        // a seed gives the same bytes on each run and a failure repeats. The byte comes from bits
        // 16 to 23 because the low bits of such a generator repeat quickly.
        seed = seed * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(seed >> 16);
    }
    return bytes;
}

std::vector<std::uint8_t> WithHeader(const std::string& header, std::vector<std::uint8_t> rest) {
    rest.insert(rest.begin(), header.begin(), header.end());
    return rest;
}

// Damaged bytes in the middle of a file; decoding may go on past them, but never out of bounds.
std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> bytes) {
    // The noise is a quarter of the file and starts a third of the way in, so it fits and the size
    // is unchanged: in 1200 bytes it covers 400 to 699, leaving the headers in front and the tail
    // behind intact.
    const std::vector<std::uint8_t> noise = Noise(bytes.size() / 4, 7);
    std::copy(noise.begin(), noise.end(), bytes.begin() + static_cast<long>(bytes.size() / 3));
    return bytes;
}

TEST(DecodeAudio, DamagedOrForeignBytesFailOrGiveNoMoreThanTheFile) {
    const std::vector<std::uint8_t> mp3 = Fixture("tone_44100_stereo.mp3");
    const std::vector<std::uint8_t> ogg = Fixture("tone_44100_stereo.ogg");
    const std::string pngHeader = "\x89PNG\r\n\x1a\n";
    const std::string wavHeader = "RIFF\x24\x08\0\0WAVEfmt ";
    const std::string frameHeader = "\xFF\xFB\x90\x64";
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool mustFail;  // otherwise: fail, or decode at most the whole tone
    };
    const Case cases[] = {
        {"empty", {}, true},
        {"one byte", {0xFF}, true},
        {"noise", Noise(4096, 1), true},
        {"png", WithHeader(pngHeader, Noise(200, 2)), true},
        {"wav", WithHeader(std::string(wavHeader.data(), 16), Noise(200, 3)), true},
        {"ogg page magic then noise", WithHeader("OggS", Noise(4096, 4)), true},
        {"ogg headers only", Prefix(ogg, 60), true},
        {"ogg truncated", Prefix(ogg, ogg.size() / 2), false},
        {"ogg damaged", Damaged(ogg), false},
        {"id3 tag only", WithHeader("ID3\x03", std::vector<std::uint8_t>(6, 0)), true},
        {"id3 tag claiming more than the file", WithHeader("ID3\x03\0\0\x7f\x7f\x7f\x7f", {}), true},
        {"mp3 frame header then zeros", WithHeader(frameHeader, std::vector<std::uint8_t>(2000, 0)), false},
        {"mp3 frame header then noise", WithHeader(frameHeader, Noise(4096, 5)), false},
        {"mp3 truncated", Prefix(mp3, mp3.size() / 2), false},
        {"mp3 cut inside the first frame", Prefix(mp3, 100), false},
        {"mp3 damaged", Damaged(mp3), false},
    };
    for (const Case& c : cases) {
        std::string reason;
        const std::optional<Pcm> pcm = DecodeAudio(c.bytes, reason);
        // A refusal has to come with a reason. Where mustFail is false, both outcomes are accepted
        // and only the length of a successful decode is checked.
        if (c.mustFail) {
            EXPECT_FALSE(pcm) << c.name;
            EXPECT_FALSE(reason.empty()) << c.name;
        } else if (pcm) {
            // The limit is one second of frames, twice the half second that the undamaged tone
            // lasts.
            EXPECT_LE(pcm->Frames(), static_cast<std::size_t>(kAudioRate)) << c.name;
        }
    }
}

TEST(ResampleStereo, KeepsDurationAndInterpolatesBetweenSamples) {
    const std::vector<std::int16_t> ramp = {0, 0, 1000, -1000, 2000, -2000, 3000, -3000};
    // Four stereo frames at half the output rate become eight, so 16 samples. Index 2 is the left
    // sample of output frame 1, halfway between 0 and 1000; index 4 is output frame 2, which falls
    // exactly on source frame 1. Index 14 is output frame 7, at source position 3.5, past the last
    // source frame.
    const std::vector<std::int16_t> doubled = ResampleStereo(ramp, kAudioRate / 2);
    ASSERT_EQ(doubled.size(), 16u);
    EXPECT_EQ(doubled[2], 500);
    EXPECT_EQ(doubled[3], -500);
    EXPECT_EQ(doubled[4], 1000);
    EXPECT_EQ(doubled[14], 3000);  // the last frame holds rather than reading past the end
    // The other direction: 96000 frames at 96000 Hz last one second, which is 44100 frames at the
    // output rate.
    EXPECT_EQ(ResampleStereo(std::vector<std::int16_t>(96000 * 2, 7), 96000).size(), 44100u * 2);
}

}  // namespace
}  // namespace platform
