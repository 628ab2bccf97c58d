// The title screen: portrait slides in, the title grows, then rays turn and a prompt blinks;
// with less motion all of them stand still from the first frame but the blinking prompt.
#include "common/chalk_style.h"
#include "common/game_types.h"
#include "common/settings.h"
#include "platform/platform.h"
#include "screens/title_sequence.h"

namespace {

constexpr int kStepGapMs = 10;          // growth and rotation steps need strictly more than this
constexpr int kPortraitStartX = 900;
constexpr int kPortraitSlideStep = 10;  // per frame, no time gate: 890 ... 640
constexpr int kPortraitRestLimit = 643; // the slide stops once x drops below this
constexpr double kGrowthStep = 0.02;
constexpr double kGrownScale = 1.0;     // the title has grown once its scale passes this
constexpr double kRaysStepDegrees = 0.5;
constexpr int kPromptShownMs = 500;
constexpr int kBlinkCycleMs = 1000;

// The title's places; a turned picture's pivot lands on its place.
constexpr chalk::Point kRaysPlace = {500, 300};
constexpr chalk::Point kRaysPivot = {750, 750};
constexpr chalk::Point kTitlePlace = {350, 300};
constexpr chalk::Point kTitlePivot = {270, 190};
constexpr chalk::Point kPromptPlace = {120, 515};
constexpr int kPortraitY = 18;        // the sliding portrait's top; its x is `stage`
constexpr double kFullSize = 1.0;     // the rays are drawn at their own size

// What `level` holds on the title: its three phases, one after the other.
constexpr int kPortraitSliding = 1;
constexpr int kTitleGrowing = 2;
constexpr int kRaysTurning = 3;

// Pi taken as 3.14, as the play decoration's lean takes it too (app/scene_table.cpp). The
// platform turns by true radians, so each half-degree step turns the rays a hair less than half
// a degree; the number stays, as it sets where every ray lands.
double Radians(double degrees) { return degrees * 3.14 / 180; }

}  // namespace

void TitleSequence::RunTitle(GameScene* scene, bool hiddenMode) {
    if (entryPending) {
        if (hiddenMode) portraitAltImage = platform::LoadImage("source/画像/seri.png", platform::ImageKind::Whole);
        platform::PlaySound(titleMusic, platform::PlayMode::Background, platform::PlayFrom::Start);
        entryPending = false;
        stepTime = 0;
        level = kPortraitSliding;
        stage = kPortraitStartX;
        // Less motion: the portrait and the title stand where their motion would end, at once.
        if (CurrentSettings().lessMotion) {
            while (stage >= kPortraitRestLimit) stage -= kPortraitSlideStep;
            while (titleScale <= kGrownScale) titleScale += kGrowthStep;
            level = kRaysTurning;
        }
    }
    taps.Collect();

    if (level == kPortraitSliding) {
        if (stage >= kPortraitRestLimit)
            stage -= kPortraitSlideStep;
        else
            level = kTitleGrowing;
    } else if (level == kTitleGrowing) {
        if (titleScale > kGrownScale) {
            level = kRaysTurning;
        } else if (platform::MillisecondsSince(stepTime) > kStepGapMs) {
            titleScale += kGrowthStep;
            stepTime = platform::GetMilliseconds();
        }
    } else if (level == kRaysTurning) {
        if (!CurrentSettings().lessMotion && platform::MillisecondsSince(stepTime) > kStepGapMs) {
            raysAngle += kRaysStepDegrees;
            stepTime = platform::GetMilliseconds();
        }
        platform::DrawImageRotated(kRaysPlace.x, kRaysPlace.y, kRaysPivot.x, kRaysPivot.y, kFullSize, Radians(raysAngle),
                                   raysImage, platform::Alpha::Used, platform::Mirror::No);

        // Shown for the first 500 ms of each cycle; a new cycle starts once 1000 ms are over,
        // so the very first phase-3 frame starts one with the prompt hidden.
        if (platform::MillisecondsSince(blinkTime) < kPromptShownMs)
            platform::DrawImage(kPromptPlace.x, kPromptPlace.y, promptImage, platform::Alpha::Used);
        else if (platform::MillisecondsSince(blinkTime) > kBlinkCycleMs)
            blinkTime = platform::GetMilliseconds();

        if (platform::IsKeyDown(platform::KeySpace) == platform::KeyState::Held || taps.TappedAnywhere()) {
            platform::StopSound(titleMusic);
            platform::PlaySound(buttonSound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start);  // returns once the sound has ended
            *scene = GameScene::Menu;
        }
    }

    platform::DrawImageRotated(kTitlePlace.x, kTitlePlace.y, kTitlePivot.x, kTitlePivot.y, titleScale, platform::kUpright, titleImage,
                               platform::Alpha::Used, platform::Mirror::No);
    platform::DrawImage(stage, kPortraitY, hiddenMode ? portraitAltImage : portraitImage, platform::Alpha::Used);
}
