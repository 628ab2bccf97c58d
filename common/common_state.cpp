#include "common/common_state.h"

CommonState& TheCommon() {
    static CommonState state;  // made on first use, so nothing depends on the order of static start-up
    return state;
}

void ResetCommon() {
    TheCommon() = CommonState{};
    ApplySoundSettings();
}
