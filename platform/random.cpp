// The game's two random sources: its own fixed rand/srand, the same sequence on every
// machine, and RandomUpTo, drawn from the platform's Mersenne Twister.
#include <cstdint>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {

void srand(unsigned int seed) { TheState().randState = seed; }

int rand() {
    std::uint32_t& state = TheState().randState;
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

int RandomUpTo(int n) {
    if (n < 0) return 0;
    const std::uint64_t r = TheState().twister();
    return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}

void internal::SeedRandomUpTo(std::uint32_t seed) { TheState().twister.seed(seed); }

}  // namespace platform
