// The countdown screen: 3, 2, 1 one second apart with their voices, then go starts the drill.
#include "common/chalk_style.h"
#include "common/game_types.h"
#include "common/settings.h"
#include "platform/platform.h"
#include "screens/menu_sequence.h"

namespace {

constexpr int kStepGapMs = 1000;      // a step needs at least this since the last step change
constexpr double kStartScale = 0.25;
constexpr double kGrowthPerFrame = 0.05;
constexpr double kOwnSize = 1.0;      // less motion: the number simply appears at its picture's size
constexpr chalk::Point kNumberPlace = {457, 293};  // where the number's pivot lands
constexpr chalk::Point kNumberPivot = {156, 156};  // the point of the number's picture it grows around
constexpr int kWaiting = 0;   // before the 3: the step clock has not run its first second
constexpr int kShowingThree = 1;
constexpr int kShowingOne = 3;
constexpr int kGoStep = 4;

}  // namespace

void MenuSequence::RunCountdown(GameScene* scene, bool hiddenMode) {
    platform::DrawImage(portrait.x, portrait.y, PortraitImage(hiddenMode), platform::Alpha::Used);

    if (countdownEntryPending) {
        countdownStep = kWaiting;
        countdownEntryPending = false;
        voicePending = true;
        countdownScale = kStartScale;
    }
    // Timed from keyTime as the menu left it, so the first step may come on the first frame.
    if (platform::MillisecondsSince(keyTime) >= kStepGapMs) {
        countdownStep += 1;
        keyTime = platform::GetMilliseconds();
        voicePending = true;
        countdownScale = kStartScale;
    }

    struct Number {
        int image;
        int voice;
    };
    const Number numbers[] = {{threeImage, voiceThree}, {twoImage, voiceTwo}, {oneImage, voiceOne}};

    if (countdownStep >= kShowingThree && countdownStep <= kShowingOne) {
        const Number& number = numbers[countdownStep - kShowingThree];
        countdownScale = CurrentSettings().lessMotion ? kOwnSize : countdownScale + kGrowthPerFrame;
        platform::DrawImageRotated(kNumberPlace.x, kNumberPlace.y, kNumberPivot.x, kNumberPivot.y, countdownScale, platform::kUpright,
                                   number.image, platform::Alpha::Used, platform::Mirror::No);
        if (voicePending) {
            platform::PlaySound(number.voice, platform::PlayMode::Background, platform::PlayFrom::Start);
            voicePending = false;
        }
    } else if (countdownStep == kGoStep) {
        if (voicePending) {
            platform::PlaySound(voiceGo, platform::PlayMode::Background, platform::PlayFrom::Start);
            voicePending = false;
        }
        countdownEntryPending = true;
        *scene = GameScene::Play;
    }
}
