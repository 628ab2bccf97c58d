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

#include "common/chalk_style.h"
#include "common/taps.h"

constexpr int kLeaveHoldMs = 1000;  // how long the leave button must be held

// The keys stand on fixed centres, kPadKeyPitch apart, so that checks from outside the game can
// tap them: 1 2 3 from kPadFirstKey rightwards, 4 5 6 and 7 8 9 below, then けす and 0; the
// place right of 0 stays empty.
constexpr chalk::Point kPadFirstKey{560, 170};  // the centre of 1
constexpr int kPadKeyPitch = 90;
constexpr int kPadKeySize = 80;
// The centre of the key in `column` (0 to 2, left to right) of `row` (0 to 3, top to bottom).
constexpr chalk::Point PadKeyCentre(int column, int row) {
    return {kPadFirstKey.x + column * kPadKeyPitch, kPadFirstKey.y + row * kPadKeyPitch};
}
// The centre of a digit's key, 0 to 9.
constexpr chalk::Point DigitKeyCentre(int digit) {
    return digit == 0 ? PadKeyCentre(1, 3) : PadKeyCentre((digit - 1) % 3, (digit - 1) / 3);
}
constexpr chalk::Point kClearKeyCentre = PadKeyCentre(0, 3);  // けす, which finishes the field as Enter does
// Under the seconds left, well away from the pad.
constexpr chalk::Box kLeaveBox{100, 480, 240, 60};

// What the pad keeps for one drill.
struct NumberPad {
    Taps taps;                      // this drill's taps on the pad and the leave button
    std::optional<int> holdingSince;  // the clock when the leave button was pressed, while it is
};

void RunNumberPad(NumberPad& pad);  // types tapped keys into the active field; draws the pad once a pointer was used
bool LeaveButtonHeld(NumberPad& pad);  // draws the leave button; true on the frame it has been held long enough
