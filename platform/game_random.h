// The game's own rand/srand: a fixed linear congruential generator, the same sequence on every
// machine. It lives in a header because the question banks draw about two million values per
// drill reset, mostly rejected at once; as an inline multiply-add the draws cost what the
// arithmetic costs, not a call each. platform.h includes this; nothing else needs to.
#pragma once

#include <cstdint>

namespace platform {

namespace internal {
inline std::uint32_t gameRandState = 1;  // the state rand() starts in, as srand(1) would leave it
}  // namespace internal

inline void srand(unsigned int seed) { internal::gameRandState = seed; }  // the next draws follow from seed

inline int rand() {  // 0..32767
    internal::gameRandState = internal::gameRandState * 214013u + 2531011u;
    return static_cast<int>((internal::gameRandState >> 16) & 0x7FFFu);
}

}  // namespace platform
