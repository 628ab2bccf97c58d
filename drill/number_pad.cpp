// The number pad's keys, where they stand, and what each types.
#include "drill/number_pad.h"

#include "common/chalk_button.h"
#include "common/settings.h"
#include "platform/platform.h"

namespace {

constexpr chalk::Box KeyAt(chalk::Point centre) {
    return {centre.x - kPadKeySize / 2, centre.y - kPadKeySize / 2, kPadKeySize, kPadKeySize};
}

struct PadKey {
    chalk::Box box;
    const char* label;
    int key;  // the keyboard's key that types the same, and lights it
};

constexpr PadKey kKeys[] = {
    {KeyAt(DigitKeyCentre(1)), "1", platform::Key1}, {KeyAt(DigitKeyCentre(2)), "2", platform::Key2},
    {KeyAt(DigitKeyCentre(3)), "3", platform::Key3}, {KeyAt(DigitKeyCentre(4)), "4", platform::Key4},
    {KeyAt(DigitKeyCentre(5)), "5", platform::Key5}, {KeyAt(DigitKeyCentre(6)), "6", platform::Key6},
    {KeyAt(DigitKeyCentre(7)), "7", platform::Key7}, {KeyAt(DigitKeyCentre(8)), "8", platform::Key8},
    {KeyAt(DigitKeyCentre(9)), "9", platform::Key9}, {KeyAt(kClearKeyCentre), "けす", platform::KeyEnter},
    {KeyAt(DigitKeyCentre(0)), "0", platform::Key0},
};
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
