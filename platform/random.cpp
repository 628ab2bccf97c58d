// The game's two random sources: its own fixed rand/srand, the same sequence on every
// machine, and RandomUpTo, drawn from the platform's Mersenne Twister.
#include <cstdint>
#include <random>

#include "platform/core.h"
#include "platform/platform.h"

namespace platform {
namespace {

std::uint32_t randState = 1;
std::mt19937 twister;  // default seed until PlatformInit seeds it from the clock

}  // namespace

void srand(unsigned int seed) { randState = seed; }

int rand() {
    randState = randState * 214013u + 2531011u;
    return static_cast<int>((randState >> 16) & 0x7FFFu);
}

int RandomUpTo(int n) {
    if (n < 0) return 0;
    const std::uint64_t r = twister();
    return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}

void core::SeedRandomUpTo(std::uint32_t seed) { twister.seed(seed); }

}  // namespace platform
