// The game's fixed rand/srand sequence and RandomUpTo's mapping of Mersenne Twister outputs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/platform.h"

namespace {

TEST(Rand, StateOneGivesTheKnownSequence) {
    platform::srand(1);  // the state the program starts in
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int value : expected) EXPECT_EQ(platform::rand(), value);
}

TEST(Rand, SeedRestartsTheSequence) {
    platform::srand(12345);
    // state = 12345 * 214013 + 2531011 = 2644521196 -> (>> 16) & 0x7FFF = 7584
    EXPECT_EQ(platform::rand(), 7584);
    const int second = platform::rand();
    platform::srand(12345);
    EXPECT_EQ(platform::rand(), 7584);
    EXPECT_EQ(platform::rand(), second);

    platform::srand(1);
    EXPECT_EQ(platform::rand(), 41);
}

TEST(Rand, StaysWithinFifteenBitsAcrossTheWrap) {
    platform::srand(0xFFFFFFFFu);
    for (int i = 0; i < 10000; ++i) {
        const int value = platform::rand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 32767);
    }
}

// RandInRange must make exactly the draws of a plain rejection loop: the same value, and the
// generator left in the same state, whatever lane of its jumps the accepted draw falls in.
TEST(RandInRange, MakesTheDrawsOfAPlainRejectionLoop) {
    struct Range {
        int low, high;
    };
    const Range ranges[] = {{0, 9}, {1, 9}, {0, 10}, {0, 0}, {32767, 32767}, {100, 32767}, {0, 32767}};
    const unsigned int seeds[] = {0, 1, 4242, 0x7FFFFFFFu, 0xFFFFFFFFu};
    for (const unsigned int seed : seeds) {
        for (const Range& range : ranges) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", range " + std::to_string(range.low) + ".." +
                         std::to_string(range.high));
            platform::srand(seed);
            std::vector<int> expected;
            for (int draw = 0; draw < 20; ++draw) {
                int value = platform::rand();
                while (value < range.low || value > range.high) value = platform::rand();
                expected.push_back(value);
            }
            const int next = platform::rand();

            platform::srand(seed);
            for (int draw = 0; draw < 20; ++draw) ASSERT_EQ(platform::RandInRange(range.low, range.high), expected[draw]);
            EXPECT_EQ(platform::rand(), next);
        }
    }
}

TEST(RandomUpTo, ScalesEachTwisterOutputByNPlusOne) {
    platform::internal::SeedRandomUpTo(5489);  // the reference seed: first output 3499211612
    EXPECT_EQ(platform::RandomUpTo(5000), 4074);  // 3499211612 * 5001 / 2^32, rounded down

    // The following outputs, checked against the standard library's twister.

    std::mt19937 reference(5489);
    reference();
    const int bounds[] = {0, 1, 4, 99, 5000, 2147483647};
    for (int n : bounds) {
        const std::uint64_t r = reference();
        const int expected = static_cast<int>(r * (static_cast<std::uint64_t>(n) + 1) >> 32);
        EXPECT_EQ(platform::RandomUpTo(n), expected) << "n = " << n;
    }
}

TEST(RandomUpTo, CoversTheWholeRangeInclusive) {
    platform::internal::SeedRandomUpTo(7);
    bool seen[5] = {};
    for (int i = 0; i < 1000; ++i) {
        const int value = platform::RandomUpTo(4);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 4);
        seen[value] = true;
    }
    for (bool hit : seen) EXPECT_TRUE(hit);
}

TEST(RandomUpTo, DoesNotTouchRand) {
    platform::srand(1);
    platform::RandomUpTo(10);
    EXPECT_EQ(platform::rand(), 41);
}

}  // namespace
