// The number pad's keys, where they stand, and what each types.
#include "drill/number_pad.h"

#include "common/chalk_button.h"
#include "common/settings.h"
#include "platform/platform.h"

namespace {

// Keys stand on fixed centres, 90 apart, so that checks from outside the game can tap them.
constexpr int kKeySize = 80;
constexpr chalk::Box KeyAt(int centreX, int centreY) {
    return {centreX - kKeySize / 2, centreY - kKeySize / 2, kKeySize, kKeySize};
}
constexpr int kLeft = 560, kMiddle = 650, kRight = 740;
constexpr int kRow1 = 170, kRow2 = 260, kRow3 = 350, kRow4 = 440;

struct PadKey {
    chalk::Box box;
    const char* label;
    int key;  // the keyboard's key that types the same, and lights it
};

// けす clears the field as Enter does; the place right of 0 stays empty.
constexpr PadKey kKeys[] = {
    {KeyAt(kLeft, kRow1), "1", platform::Key1},   {KeyAt(kMiddle, kRow1), "2", platform::Key2},
    {KeyAt(kRight, kRow1), "3", platform::Key3},  {KeyAt(kLeft, kRow2), "4", platform::Key4},
    {KeyAt(kMiddle, kRow2), "5", platform::Key5}, {KeyAt(kRight, kRow2), "6", platform::Key6},
    {KeyAt(kLeft, kRow3), "7", platform::Key7},   {KeyAt(kMiddle, kRow3), "8", platform::Key8},
    {KeyAt(kRight, kRow3), "9", platform::Key9},  {KeyAt(kLeft, kRow4), "けす", platform::KeyEnter},
    {KeyAt(kMiddle, kRow4), "0", platform::Key0},
};

// Under the seconds left, well away from the pad.
constexpr chalk::Box kLeaveBox{100, 480, 240, 60};
constexpr const char* kLeaveLabel = "ながおしで もどる";

bool IsClearKey(const PadKey& key) { return key.key == platform::KeyEnter; }

void Press(const PadKey& key) {
    if (IsClearKey(key)) {
        platform::PressInputFieldKey(platform::FieldKey::Enter);
    } else {
        platform::TypeIntoInputField(key.label);
    }
}

// From the first tap or click, or from the start when the settings ask for the pad.
bool PadShown() { return platform::PointerEverUsed() || CurrentSettings().padFromStart; }

bool Lit(const NumberPad& pad, const PadKey& key) {
    return pad.taps.Pressing(key.box) || platform::IsKeyDown(key.key) == platform::KeyState::Held;
}

}  // namespace

void RunNumberPad(NumberPad& pad) {
    pad.taps.Collect();
    if (!PadShown()) return;
    for (const PadKey& key : kKeys) {
        if (pad.taps.Tapped(key.box)) Press(key);
        DrawButton(key.box, key.label, IsClearKey(key) ? chalk::kPadWordSize : chalk::kPadDigitSize, Lit(pad, key));
    }
}

bool LeaveButtonHeld(NumberPad& pad) {
    if (!PadShown()) return false;
    const bool pressing = pad.taps.Pressing(kLeaveBox);
    if (!pressing) pad.holdingSince.reset();
    if (pressing && !pad.holdingSince) pad.holdingSince = platform::GetMilliseconds();
    const int held = pad.holdingSince ? platform::MillisecondsSince(*pad.holdingSince) : 0;
    DrawButton(kLeaveBox, kLeaveLabel, chalk::kButtonWordSize, pressing);
    DrawHoldBar(kLeaveBox, static_cast<double>(held) / kLeaveHoldMs);
    return held >= kLeaveHoldMs;
}
