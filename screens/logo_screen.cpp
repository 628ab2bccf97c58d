// The logo screen: two logos fading in from black and out again, on a bare black screen.
#include "common/chalk_style.h"
#include "common/game_types.h"
#include "platform/platform.h"
#include "screens/title_sequence.h"

namespace {

constexpr int kStepGapMs = 10;     // a fade step needs strictly more than this since the last
constexpr int kFadeInStep = 2;     // 0, 2, ... 256: 128 steps up
constexpr int kFadeOutStep = 3;    // 256, 253, ... -2: 86 steps down
constexpr int kFullLight = 255;    // the tint and opacity that leave a picture as it is
constexpr int kOpaqueParam = 0;    // what the opaque blend mode is given: it takes no opacity
constexpr chalk::Point kFirstLogoPlace = {260, 100};
constexpr chalk::Point kSecondLogoPlace = {250, 180};

// What `stage` holds while the logos run.
constexpr int kLogosOver = 0;
constexpr int kFirstLogo = 1;
constexpr int kSecondLogo = 2;

bool HiddenCombinationHeld() {
    return platform::IsKeyDown(platform::KeyZ) == platform::KeyState::Held && platform::IsKeyDown(platform::KeyU) == platform::KeyState::Held &&
           platform::IsKeyDown(platform::KeyK) == platform::KeyState::Held;
}

// Level goes to tint and opacity as it is: the platform clamps 256 and -2 into 0..255.
void DrawAtLevel(chalk::Point place, int image, int level) {
    platform::SetTint(level, level, level);
    platform::SetBlendMode(platform::BlendMode::Translucent, level);
    platform::DrawImage(place.x, place.y, image, platform::Alpha::Used);
}

}  // namespace

void TitleSequence::TakeFadeStep() {
    level += fadingIn ? kFadeInStep : -kFadeOutStep;
    stepTime = platform::GetMilliseconds();
    if (level >= 255) fadingIn = false;
    if (stage == kFirstLogo && level <= 0 && !fadingIn) {
        stage = kSecondLogo;
        level = 0;
        fadingIn = true;
    }
}

void TitleSequence::RunLogo(GameScene* scene, bool* hiddenMode) {
    if (entryPending) {
        stepTime = platform::GetMilliseconds();
        entryPending = false;
    }
    if (HiddenCombinationHeld()) *hiddenMode = true;

    if (stage == kFirstLogo) {
        if (platform::MillisecondsSince(stepTime) > kStepGapMs) TakeFadeStep();
        DrawAtLevel(kFirstLogoPlace, firstLogoImage, level);
    } else if (stage == kSecondLogo) {
        if (platform::MillisecondsSince(stepTime) > kStepGapMs) TakeFadeStep();
        DrawAtLevel(kSecondLogoPlace, secondLogoImage, level);
        if (level <= 0 && !fadingIn) {
            *scene = GameScene::Title;
            stepTime = 0;
            stage = kLogosOver;
            level = 0;
            fadingIn = true;
            entryPending = true;
            platform::SetTint(kFullLight, kFullLight, kFullLight);
            platform::SetBlendMode(platform::BlendMode::Opaque, kOpaqueParam);
        }
    }
}
