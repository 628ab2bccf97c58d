// RandomUpTo, drawn from the platform's Mersenne Twister. The game's own rand/srand are
// inline in game_random.h.
#include <cstdint>

#include "platform/internal.h"
#include "platform/platform.h"
#include "platform/state.h"

namespace platform {

int RandomUpTo(int n) {
    if (n < 0) return 0;
    const std::uint64_t r = TheState().twister();
    return static_cast<int>((r * (static_cast<std::uint64_t>(n) + 1)) >> 32);
}

void internal::SeedRandomUpTo(std::uint32_t seed) { TheState().twister.seed(seed); }

}  // namespace platform
