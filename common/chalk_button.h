// A button drawn in chalk: an outline round its box and its word in the middle, for taps.
//
//   DrawButton(kClearBox, "けす", chalk::kPadWordSize, taps.Pressing(kClearBox));
//   DrawButtonEdge(kRecordsHintBox, taps.Pressing(kRecordsHintBox));  // round a hint already written
//   DrawHoldBar(kLeaveBox, heldMs * 1.0 / kHoldMs);   // a button that acts only when held
//
// The box is the one a tap hits (common/taps.h). The word is written in the face in force, in
// chalk white, or bright yellow with a thicker outline while the button is pressed.
#pragma once

#include "common/chalk_style.h"

void DrawButton(const chalk::Box& box, const char* label, int labelSize, bool lit);  // outline and centred word
void DrawButtonEdge(const chalk::Box& box, bool lit);  // the outline alone, round words drawn already
void DrawHoldBar(const chalk::Box& box, double done);  // along the button's foot: done 0..1 of the hold
