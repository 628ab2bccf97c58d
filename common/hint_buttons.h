// The key hints of a page over the menu as buttons: records, fact map and practice end write
// their keys on the letter's third line, and from the first tap or click of the run on they show
// a chalk button there for each instead, each the box a tap on it hits.
//
//   constexpr HintButton kMap{"→ おぼえぐあい", HintButtonBox(kHintButtonsLeft, 200)};
//   constexpr HintButton kBack = MenuButtonAt(NextButtonLeft(kMap));
//   taps_.Collect();
//   DrawDialogue(Label::Once, {first, second, platform::PointerEverUsed() ? nullptr : keyHints});
//   if (platform::PointerEverUsed()) DrawHintButtons({kBack, kMap}, taps_);
//   if (taps_.Tapped(kBack.box)) ...back to the menu
//
// Until the first tap the page is drawn as it always was, pixel for pixel.
#pragma once

#include <initializer_list>

#include "common/chalk_style.h"
#include "common/taps.h"

// The buttons stand on the letter's third line, a little taller than its text for a finger.
constexpr int kHintButtonTop = 512, kHintButtonHeight = 46;
constexpr int kHintButtonsLeft = 120;  // where the letter's lines start
constexpr int kHintButtonGap = 16;     // between two buttons of the line
constexpr int kMenuButtonWidth = 150;  // メニュー, back to the menu, on every page that offers it

struct HintButton {
    const char* label;  // the key's hint, in words a child reads
    chalk::Box box;     // where it is drawn and tapped
};

// The box of a button on the hint line, starting `left` and `width` wide.
constexpr chalk::Box HintButtonBox(int left, int width) { return {left, kHintButtonTop, width, kHintButtonHeight}; }

// Where the button after `before` on the line starts.
constexpr int NextButtonLeft(const HintButton& before) { return before.box.x + before.box.width + kHintButtonGap; }

// The button back to the menu, starting `left`: every page that offers it draws the same one.
constexpr HintButton MenuButtonAt(int left) { return {"メニュー", HintButtonBox(left, kMenuButtonWidth)}; }

void DrawHintButtons(std::initializer_list<HintButton> buttons, const Taps& taps);  // each lit while pressed
