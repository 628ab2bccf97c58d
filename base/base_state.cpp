#include "base/base_state.h"

namespace base {

BaseState& TheBase() {
    static BaseState state;  // made on first use, so nothing depends on the order of static start-up
    return state;
}

void ResetBase() { TheBase() = BaseState{}; }

}  // namespace base
