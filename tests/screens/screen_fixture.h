// The screens' tests: the shared headless session with the blackboard face selected, as the
// game's start-up leaves it before the first screen runs.
#pragma once

#include "support/headless_session.h"

namespace screens_test {

using testing_support::DrawCall;
using testing_support::ImageCalls;
using testing_support::SoundStarts;
using testing_support::SoundStops;
using testing_support::TextCall;
using testing_support::TextCalls;

class ScreenTest : public testing_support::HeadlessSession {
protected:
    ScreenTest() { SelectBlackboardFace(); }
};

// Checks that the last frame drew the menu portrait's picture for hiddenMode once at (800, 25),
// and not the other one.
void ExpectMenuPortrait(bool hiddenMode);

}  // namespace screens_test
