// The play screen by touch: a number pad beside the answer, and a button that leaves the drill.
//
// The play screen calls RunNumberPad on every running frame before AnswerEntry, and
// LeaveButtonHeld after it, where it looks at Space. Until the run's first tap or click both
// only watch (so that first press shows them) and draw nothing: keyboard play looks as it
// always did; with the pad setting (common/settings.h) both are shown from the start. A tapped key types its digit into the answer field, as the keyboard would, so
// the answer counts the moment it is right and facts.csv times it the same way; けす finishes
// the field as Enter does. A key is lit while pressed, and while its key on the keyboard is
// held. Leaving takes the button held for kLeaveHoldMs, so a stray tap never ends a drill.
#pragma once

#include <optional>

#include "common/taps.h"

constexpr int kLeaveHoldMs = 1000;  // how long the leave button must be held

// What the pad keeps for one drill.
struct NumberPad {
    Taps taps;                      // this drill's taps on the pad and the leave button
    std::optional<int> holdingSince;  // the clock when the leave button was pressed, while it is
};

void RunNumberPad(NumberPad& pad);  // types tapped keys into the active field; draws the pad once a pointer was used
bool LeaveButtonHeld(NumberPad& pad);  // draws the leave button; true on the frame it has been held long enough
