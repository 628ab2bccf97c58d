// Mixing voices: sums with clipping, ends, loops.
#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

// The voice points into samples without owning them, so the vector has to outlive it. Its length
// is in stereo frames, hence size / 2.
Voice VoiceOver(const std::vector<std::int16_t>& samples, bool looping = false) {
    return Voice{samples.data(), samples.size() / 2, 0, looping, true};
}

TEST(MixVoices, SumsVoicesClippedAndEndsThemAtTheirEnd) {
    const std::vector<std::int16_t> loud = {30000, -30000, 30000, -30000};
    const std::vector<std::int16_t> soft = {100, 200, 300, 400, 500, 600};
    Voice first = VoiceOver(loud);
    Voice second = VoiceOver(soft);
    Voice idle = VoiceOver(soft);
    idle.active = false;
    Voice* voices[] = {&first, &second, &idle};
    // Filled with 1 so that the zeros expected in the fourth frame show that the mixer overwrites
    // the buffer. The first voice lasts two frames and the second three: 30000 + 100 gives 30100,
    // then 500 comes from the second alone.
    std::vector<std::int16_t> out(8, 1);
    MixVoices(voices, out.data(), 4);
    EXPECT_EQ(out, (std::vector<std::int16_t>{30100, -29800, 30300, -29600, 500, 600, 0, 0}));
    EXPECT_FALSE(first.active);
    EXPECT_FALSE(second.active);

    // Sums of 60000 and -60000 clamp to the 16-bit limits instead of wrapping.
    Voice a = VoiceOver(loud), b = VoiceOver(loud);
    Voice* both[] = {&a, &b};
    MixVoices(both, out.data(), 1);
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

TEST(MixVoices, LoopingVoiceWrapsAcrossChunks) {
    const std::vector<std::int16_t> three = {1, 1, 2, 2, 3, 3};
    Voice voice = VoiceOver(three, true);
    Voice* voices[] = {&voice};
    std::vector<std::int16_t> out(2 * 1000);
    MixVoices(voices, out.data(), 1000);
    for (int frame = 0; frame < 1000; ++frame) ASSERT_EQ(out[frame * 2], frame % 3 + 1) << frame;
    EXPECT_TRUE(voice.active);
    // 1000 frames are 333 whole loops and one frame more, so the position ends at 1.
    EXPECT_EQ(voice.position, 1000u % 3);
}

}  // namespace
}  // namespace platform
