// A button drawn in chalk: a ruled box with its label in the middle, the box also being what a
// tap on it hits. The pages over the menu show their keys' hints as such buttons from the first
// tap or click on, and the kana board of the players page is made of them.
//
//   constexpr chalk::Box kBackButton{120, 515, 180, 46};
//   DrawChalkButton(kBackButton, "もどる", chalk::kButtonLabelSize, Lit::No);
//
// The label is written in the face in force (the board face on every page) at the size given,
// which is left set; a lit button (pressed now) is drawn in bright yellow chalk.
#pragma once

#include "common/chalk_style.h"

enum class Lit { No, Yes };

void DrawChalkButton(const chalk::Box& box, const char* label, int size, Lit lit);  // the box ruled, the label centred in it
bool BoxHolds(const chalk::Box& box, chalk::Point point);                 // the point lies inside the box
