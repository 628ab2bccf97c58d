// The play screen by touch: a number pad beside the answer, and a button that leaves the drill.
//
// The play screen calls RunNumberPad on every running frame before AnswerEntry, and
// LeaveButtonHeld after it, where it looks at Space. Until the run's first tap or click both
// only watch (so that first press shows them) and draw nothing: keyboard play looks as it
// always did; with the pad setting (common/settings.h) both are shown from the start. A tapped key types its digit into the answer field, as the keyboard would, so
// the answer counts the moment it is right and facts.csv times it the same way; けす finishes
// the field as Enter does. A key is lit while pressed, and while its key on the keyboard is
// held. Leaving takes the button held for kLeaveHoldMs, so a stray tap never ends a drill.
//
// The pad stands on a wiped patch of its own, under the question's row and right of the clock,
// so that no question and no answer the field can hold reach it, whatever the decoration. Checks
// from outside the game tap its keys at PadKeyCentre.
#pragma once

#include <optional>

#include "common/chalk_style.h"
#include "common/taps.h"

constexpr int kLeaveHoldMs = 1000;  // how long the leave button must be held

// The keys' centres in the 1000×600 picture, 80 apart: 1 2 3 / 4 5 6 / 7 8 9 / けす 0.
constexpr int kPadColumns[] = {570, 650, 730};
constexpr int kPadRows[] = {276, 356, 436, 516};
constexpr char kClearKey = 'c';  // けす, as PadKeyCentre names it
chalk::Point PadKeyCentre(char key);  // where a tap presses the key of '0'..'9' or kClearKey
chalk::Box PadPatch();                // the wiped patch the pad stands on, its keys and all

// What the pad keeps for one drill.
struct NumberPad {
    Taps taps;                      // this drill's taps on the pad and the leave button
    std::optional<int> holdingSince;  // the clock when the leave button was pressed, while it is
};

void RunNumberPad(NumberPad& pad);  // types tapped keys into the active field; draws the pad once a pointer was used
bool LeaveButtonHeld(NumberPad& pad);  // draws the leave button; true on the frame it has been held long enough
