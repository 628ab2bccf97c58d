/*
 * Draws each hint as a button, lit while the taps report its box pressed.
 */
#include "common/hint_buttons.h"

#include "common/chalk_button.h"

void DrawHintButtons(std::initializer_list<HintButton> buttons, const Taps& taps) {
    for (const HintButton& button : buttons)
        DrawButton(button.box, button.label, chalk::kButtonLabelSize, taps.Pressing(button.box));
}
