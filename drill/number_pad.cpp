// The number pad's keys, where they stand, and what each types.
#include "drill/number_pad.h"

#include <algorithm>

#include "common/chalk_button.h"
#include "common/settings.h"
#include "platform/platform.h"

namespace {

constexpr int kKeySize = 72;  // 44 px is the least a finger hits surely; the pad leaves room round each
constexpr chalk::Box KeyAt(chalk::Point centre) {
    return {centre.x - kKeySize / 2, centre.y - kKeySize / 2, kKeySize, kKeySize};
}

struct PadKey {
    char name;  // the digit it types, or kClearKey
    const char* label;
    int key;  // the keyboard's key that types the same, and lights it
};

// けす clears the field as Enter does; the place right of 0 stays empty.
constexpr PadKey kKeys[] = {
    {'1', "1", platform::Key1}, {'2', "2", platform::Key2}, {'3', "3", platform::Key3},
    {'4', "4", platform::Key4}, {'5', "5", platform::Key5}, {'6', "6", platform::Key6},
    {'7', "7", platform::Key7}, {'8', "8", platform::Key8}, {'9', "9", platform::Key9},
    {kClearKey, "けす", platform::KeyEnter}, {'0', "0", platform::Key0},
};

// The pad's own patch of board, wiped of whatever the decoration drew there, a little darker
// than the board as a wiped board is, so that the keys read on it.
constexpr chalk::Rgb kWipedBoard{36, 60, 50};
constexpr int kPatchMargin = 8;  // the patch reaches this far past the outer keys
constexpr chalk::Box kPatchBox{kPadColumns[0] - kKeySize / 2 - kPatchMargin, kPadRows[0] - kKeySize / 2 - kPatchMargin,
                               kPadColumns[2] - kPadColumns[0] + kKeySize + 2 * kPatchMargin,
                               kPadRows[3] - kPadRows[0] + kKeySize + 2 * kPatchMargin};

// Under the seconds left, well away from the pad.
constexpr chalk::Box kLeaveBox{100, 480, 240, 60};
constexpr const char* kLeaveLabel = "ながおしで もどる";

bool IsClearKey(const PadKey& key) { return key.name == kClearKey; }
chalk::Box BoxOf(const PadKey& key) { return KeyAt(PadKeyCentre(key.name)); }

// A filled box, drawn as one line as thick as the box's shorter side.
void FillBox(const chalk::Box& box, chalk::Rgb rgb) {
    const int thickness = std::min(box.width, box.height);
    const int half = thickness / 2;
    const int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    if (box.width <= box.height) {
        platform::DrawLine(box.x + half, box.y + half, box.x + half, bottom - half, chalk::Colour(rgb), thickness);
    } else {
        platform::DrawLine(box.x + half, box.y + half, right - half, box.y + half, chalk::Colour(rgb), thickness);
    }
}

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
    return pad.taps.Pressing(BoxOf(key)) || platform::IsKeyDown(key.key) == platform::KeyState::Held;
}

}  // namespace

chalk::Point PadKeyCentre(char key) {
    if (key == kClearKey) return {kPadColumns[0], kPadRows[3]};
    if (key == '0') return {kPadColumns[1], kPadRows[3]};
    const int index = key - '1';
    return {kPadColumns[index % 3], kPadRows[index / 3]};
}

chalk::Box PadPatch() { return kPatchBox; }

void RunNumberPad(NumberPad& pad) {
    pad.taps.Collect();
    if (!PadShown()) return;
    FillBox(kPatchBox, kWipedBoard);
    for (const PadKey& key : kKeys) {
        if (pad.taps.Tapped(BoxOf(key))) Press(key);
        DrawButton(BoxOf(key), key.label, IsClearKey(key) ? chalk::kPadWordSize : chalk::kPadDigitSize, Lit(pad, key));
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
