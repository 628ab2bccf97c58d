// What a harness that checks properties calls on each: a property that does not hold is a
// finding, so the harness stops there as a crash would, and libFuzzer keeps the input.
//
//   fuzz::Require(row.score <= 999);
#pragma once

#include <cstdlib>

namespace fuzz {

inline void Require(bool holds) {  // aborts when `holds` is false
    if (!holds) std::abort();
}

}  // namespace fuzz
