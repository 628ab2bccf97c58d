// RandomUpTo, drawn from the platform's Mersenne Twister, and the game's own rand, srand and
// RandInRange: a fixed linear congruential generator whose one state the platform's State keeps.
#include <cstdint>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {
namespace {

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

}  // namespace

int RandomUpTo(int n) {
    if (n < 0) return 0;
    const std::uint64_t r = TheState().twister();
    return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}

void internal::SeedRandomUpTo(std::uint32_t seed) { TheState().twister.seed(seed); }

void srand(unsigned int seed) { TheState().gameRand = seed; }

int rand() {
    std::uint32_t& state = TheState().gameRand;
    state = state * kRandMultiplier + kRandIncrement;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

// The question banks draw about two million values per drill reset, mostly rejected at once.
// One step depends on the one before, so a plain loop waits out a multiply's latency per draw.
// Instead kLanes consecutive states are held at once and each moves kLanes steps ahead in one
// jump (x[n+k] = A_k x[n] + C_k): the lanes are independent, so the processor runs their
// multiplies side by side, and the lanes read in order are exactly the plain sequence. Eight
// lanes still fit in registers; sixteen spill and come out slower.
int RandInRange(int low, int high) {
    constexpr int kLanes = 8;
    constexpr RandJump step = RandJumpOf(1);
    constexpr RandJump jump = RandJumpOf(kLanes);
    // The value is bits 16..30 of the state: it is at most high when those bits are below high + 1.
    const std::uint32_t bound = (static_cast<std::uint32_t>(high) + 1) << 16;
    std::uint32_t& generator = TheState().gameRand;
    std::uint32_t lanes[kLanes];
    std::uint32_t state = generator;
    for (std::uint32_t& lane : lanes) lane = state = state * step.multiplier + step.increment;
    for (;;) {
        bool candidate = false;
        for (std::uint32_t lane : lanes) candidate |= (lane & 0x7FFF0000u) < bound;
        if (candidate) {
            for (std::uint32_t lane : lanes) {
                const int value = static_cast<int>((lane >> 16) & 0x7FFFu);
                if (value >= low && value <= high) {
                    generator = lane;
                    return value;
                }
            }
        }
        for (std::uint32_t& lane : lanes) lane = lane * jump.multiplier + jump.increment;
    }
}

}  // namespace platform
