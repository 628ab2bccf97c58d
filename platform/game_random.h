// The game's own rand/srand: a fixed linear congruential generator, the same sequence on every
// machine. It lives in a header because the question banks draw about two million values per
// drill reset, mostly rejected at once; as an inline multiply-add the draws cost what the
// arithmetic costs, not a call each. RandInRange makes those rejection loops in one call, with
// the same draws. platform.h includes this; nothing else needs to.
#pragma once

#include <cstdint>

namespace platform {

namespace internal {
// The generator's whole state, one inline object so that a draw is a load, a multiply-add and
// a store; srand is its one reset.
struct GameRand {
    std::uint32_t state = 1;  // the state rand() starts in, as srand(1) would leave it
};
inline GameRand gameRand;  // the one generator of rand, srand and RandInRange

constexpr std::uint32_t kRandMultiplier = 214013u;
constexpr std::uint32_t kRandIncrement = 2531011u;

// n steps of the generator folded into one: state * multiplier + increment.
struct RandJump {
    std::uint32_t multiplier;
    std::uint32_t increment;
};
constexpr RandJump RandJumpOf(int steps) {
    RandJump jump{1, 0};
    for (int i = 0; i < steps; ++i) {
        jump = {jump.multiplier * kRandMultiplier, jump.increment * kRandMultiplier + kRandIncrement};
    }
    return jump;
}
}  // namespace internal

inline void srand(unsigned int seed) { internal::gameRand = internal::GameRand{seed}; }  // the next draws follow from seed

inline int rand() {  // 0..32767
    internal::gameRand.state = internal::gameRand.state * internal::kRandMultiplier + internal::kRandIncrement;
    return static_cast<int>((internal::gameRand.state >> 16) & 0x7FFFu);
}

// Calls rand() until its value lies in [low, high] (0 <= low <= high <= 32767) and returns that
// value, leaving the generator where those calls leave it.
//
// One step depends on the one before, so a plain loop waits out a multiply's latency per draw,
// and a narrow range rejects thousands of draws (a drill reset makes two million). Instead
// kLanes consecutive states are held at once and each moves kLanes steps ahead in one jump
// (x[n+k] = A_k x[n] + C_k): the lanes are independent, so the processor runs their multiplies
// side by side, and the lanes read in order are exactly the plain sequence. Eight lanes still
// fit in registers; sixteen spill and come out slower.
inline int RandInRange(int low, int high) {
    constexpr int kLanes = 8;
    constexpr internal::RandJump step = internal::RandJumpOf(1);
    constexpr internal::RandJump jump = internal::RandJumpOf(kLanes);
    // The value is bits 16..30 of the state: it is at most high when those bits are below high + 1.
    const std::uint32_t bound = (static_cast<std::uint32_t>(high) + 1) << 16;
    std::uint32_t lanes[kLanes];
    std::uint32_t state = internal::gameRand.state;
    for (std::uint32_t& lane : lanes) lane = state = state * step.multiplier + step.increment;
    for (;;) {
        bool candidate = false;
        for (std::uint32_t lane : lanes) candidate |= (lane & 0x7FFF0000u) < bound;
        if (candidate) {
            for (std::uint32_t lane : lanes) {
                const int value = static_cast<int>((lane >> 16) & 0x7FFFu);
                if (value >= low && value <= high) {
                    internal::gameRand.state = lane;
                    return value;
                }
            }
        }
        for (std::uint32_t& lane : lanes) lane = lane * jump.multiplier + jump.increment;
    }
}

}  // namespace platform
