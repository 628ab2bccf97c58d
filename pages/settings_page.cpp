#include "pages/settings_page.h"

#include <algorithm>

#include "common/chalk_button.h"
#include "common/chalk_style.h"
#include "common/hint_buttons.h"
#include "common/settings.h"
#include "platform/desktop.h"
#include "platform/platform.h"

namespace {

// One line of the page: a volume (its level in the settings) or a choice between two words.
// Fullscreen is the window's own mode and the mute the run's, so both are read apart.
enum class LineKind { Volume, Fullscreen, Choice, Mute };

struct PageLine {
    LineKind kind;
    const char* label;
    int Settings::*volume;         // a volume: its level
    platform::SoundKind sound;     // a volume: the kind of sound it sets
    bool Settings::*choice;        // a choice: what it sets
    const char* yes;               // the word of a choice, or fullscreen or mute, when on
    const char* no;                // and when off
};

constexpr const char* kYes = "する";
constexpr const char* kNo = "しない";

constexpr PageLine kLines[] = {
    {LineKind::Volume, "ユメの こえ", &Settings::voiceVolume, platform::SoundKind::Voice, nullptr, nullptr, nullptr},
    {LineKind::Volume, "こうかおん", &Settings::effectsVolume, platform::SoundKind::Effect, nullptr, nullptr, nullptr},
    {LineKind::Volume, "おんがく", &Settings::musicVolume, platform::SoundKind::Music, nullptr, nullptr, nullptr},
    {LineKind::Fullscreen, "ぜんがめん", nullptr, platform::SoundKind::Effect, nullptr, kYes, kNo},
    {LineKind::Choice, "うごきを すくなく", nullptr, platform::SoundKind::Effect, &Settings::lessMotion, kYes, kNo},
    {LineKind::Choice, "すうじの ボタン", nullptr, platform::SoundKind::Effect, &Settings::padFromStart,
     "さいしょから だす", "タップしたら だす"},
    {LineKind::Mute, "おとを けす（M）", nullptr, platform::SoundKind::Effect, nullptr, "けしている", kNo},
};
constexpr int kLineCount = static_cast<int>(std::size(kLines));

// The page's places: each line's name on the left, its value from kValueX, and from the first
// tap on a － and a ＋ button round a volume's steps, or a button holding a choice's word.
constexpr int kLabelX = 90;
constexpr int kFirstLineY = 95, kLineStep = 42;
constexpr int kButtonRise = 5;          // a line's buttons start this far above its text
constexpr int kButtonHeight = 38;
constexpr int kValueX = 420;            // a choice's word, a volume's － button
constexpr int kStepButtonWidth = 44;    // － and ＋
constexpr int kStepsX = 485;            // a volume's first step
constexpr int kStepGap = 15;            // between two steps
constexpr int kStepDrop = 4, kStepHeight = 26;  // a step's top below the line's, and its length
constexpr int kLevelX = 640;            // a volume's number
constexpr int kPlusX = 690;             // its ＋ button
constexpr int kChoiceWidth = 330;       // a choice's button
constexpr HintButton kMenuButton = MenuButtonAt(kHintButtonsLeft);

constexpr const char* kHeading = "せってい";
constexpr const char* kKeysLine = "うえ・したで えらんで、ひだり・みぎで かえてね。";
constexpr const char* kTapsLine = "ボタンを タップして かえてね。";
constexpr const char* kMuteLine = "エムキーで いつでも おとを けせるよ。";  // the letter's face has no Latin M
// A tablet has no M: the mute line's own button mutes, and its name drops the key.
constexpr const char* kMuteTapLine = "「おとを けす」の よこの ボタンで けせるよ。";
constexpr const char* kMuteTapLabel = "おとを けす";
constexpr const char* kNotSavedLine = "せっていを ほぞんできませんでした";
constexpr const char* kHint = "スペース・タブ：メニュー";

int LineY(int line) { return kFirstLineY + line * kLineStep; }
chalk::Box MinusBox(int line) { return {kValueX, LineY(line) - kButtonRise, kStepButtonWidth, kButtonHeight}; }
chalk::Box PlusBox(int line) { return {kPlusX, LineY(line) - kButtonRise, kStepButtonWidth, kButtonHeight}; }
chalk::Box ChoiceBox(int line) { return {kValueX, LineY(line) - kButtonRise, kChoiceWidth, kButtonHeight}; }

bool IsOn(const PageLine& line) {
    switch (line.kind) {
        case LineKind::Fullscreen: return platform::WindowFullscreen();
        case LineKind::Mute: return CurrentSettings().muted;
        case LineKind::Choice: return CurrentSettings().*line.choice;
        case LineKind::Volume: break;
    }
    return false;
}

void DrawVolume(int line, int level, unsigned int colour, const Taps& taps) {
    const int y = LineY(line);
    for (int step = 0; step < kMostVolume; ++step) {
        const int x = kStepsX + step * kStepGap;
        const bool sounds = step < level;
        platform::DrawLine(x, y + kStepDrop, x, y + kStepDrop + kStepHeight,
                           chalk::Colour(sounds ? chalk::kChalkWhite : chalk::kLegendGrey),
                           sounds ? chalk::kVolumeStepThickness : chalk::kVolumeRestThickness);
    }
    platform::DrawText(kLevelX, y, colour, "%d", level);
    if (!platform::PointerEverUsed()) return;
    DrawButton(MinusBox(line), "－", chalk::kSettingLineSize, taps.Pressing(MinusBox(line)));
    DrawButton(PlusBox(line), "＋", chalk::kSettingLineSize, taps.Pressing(PlusBox(line)));
}

void DrawChoice(int line, const char* word, unsigned int colour, const Taps& taps) {
    if (platform::PointerEverUsed()) {
        DrawButton(ChoiceBox(line), word, chalk::kSettingLineSize, taps.Pressing(ChoiceBox(line)));
    } else {
        platform::DrawText(kValueX, LineY(line), colour, "%s", word);
    }
}

}  // namespace

void SettingsPage::Open() {
    opening_ = true;
    cursor_ = 0;
    notSaved_ = false;
    leaving_ = false;
}

void SettingsPage::Change(int line, int step) {
    const PageLine& changed = kLines[line];
    Settings settings = CurrentSettings();
    switch (changed.kind) {
        case LineKind::Volume: {
            int& level = settings.*changed.volume;
            level = step == 0 ? (level + 1) % (kMostVolume + 1) : std::clamp(level + step, 0, kMostVolume);
            break;
        }
        case LineKind::Fullscreen:
            // The window switches as F11 would; what it became is what is kept.
            platform::ChooseFullscreen(!platform::WindowFullscreen());
            settings.fullscreen = platform::WindowFullscreen();
            break;
        case LineKind::Choice: settings.*changed.choice = !(settings.*changed.choice); break;
        case LineKind::Mute:
            SetMuted(!settings.muted);
            return;
    }
    if (!ChangeSettings(settings)) notSaved_ = true;
    // A volume is heard at once; the music is the menu's, playing on under the page.
    if (changed.kind != LineKind::Volume) return;
    if (changed.sound == platform::SoundKind::Voice) {
        platform::PlaySound(voiceSample_, platform::PlayMode::Background, platform::PlayFrom::Start);
    }
    if (changed.sound == platform::SoundKind::Effect) {
        platform::PlaySound(effectSample_, platform::PlayMode::Background, platform::PlayFrom::Start);
    }
}

void SettingsPage::TakeKeys() {
    const int key = keys_.Pressed({platform::KeyUp, platform::KeyDown, platform::KeyLeft, platform::KeyRight,
                                   platform::KeyEnter, platform::KeySpace, platform::KeyTab});
    switch (key) {
        case platform::KeyUp: cursor_ = (cursor_ + kLineCount - 1) % kLineCount; break;
        case platform::KeyDown: cursor_ = (cursor_ + 1) % kLineCount; break;
        case platform::KeyLeft: Change(cursor_, -1); break;
        case platform::KeyRight: Change(cursor_, +1); break;
        case platform::KeyEnter: Change(cursor_, 0); break;
        case platform::KeySpace:
        case platform::KeyTab: leaving_ = true; break;
        default: break;
    }
}

// A tapped button also puts the cursor on its line, so keys go on from there.
void SettingsPage::TakeTaps() {
    if (!platform::PointerEverUsed()) return;
    for (int line = 0; line < kLineCount; ++line) {
        const bool volume = kLines[line].kind == LineKind::Volume;
        const int step = !volume ? (taps_.Tapped(ChoiceBox(line)) ? 1 : 0)
                                 : (taps_.Tapped(PlusBox(line)) ? 1 : taps_.Tapped(MinusBox(line)) ? -1 : 0);
        if (step == 0) continue;
        cursor_ = line;
        Change(line, step);
    }
    if (taps_.Tapped(kMenuButton.box)) leaving_ = true;
}

void SettingsPage::Draw() {
    pictures_.Draw();
    const unsigned int white = chalk::Colour(chalk::kWhite);
    platform::SetDefaultFontSize(chalk::kPageHeadingSize);
    platform::DrawText(chalk::kPageHeadingPlace.x, chalk::kPageHeadingPlace.y, white, "%s", kHeading);
    for (int line = 0; line < kLineCount; ++line) {
        const PageLine& shown = kLines[line];
        const unsigned int colour = line == cursor_ ? chalk::Colour(chalk::kYellow) : white;
        platform::SetDefaultFontSize(chalk::kSettingLineSize);
        const bool touchMute = platform::PointerEverUsed() && shown.kind == LineKind::Mute;
        platform::DrawText(kLabelX, LineY(line), colour, "%s", touchMute ? kMuteTapLabel : shown.label);
        if (shown.kind == LineKind::Volume) {
            DrawVolume(line, CurrentSettings().*shown.volume, colour, taps_);
        } else {
            DrawChoice(line, IsOn(shown) ? shown.yes : shown.no, colour, taps_);
        }
    }
    const bool touch = platform::PointerEverUsed();
    const char* muteLine = touch ? kMuteTapLine : kMuteLine;
    DrawDialogue(Label::Once, {touch ? kTapsLine : kKeysLine, notSaved_ ? kNotSavedLine : muteLine,
                               touch ? nullptr : kHint});
    if (touch) DrawHintButtons({kMenuButton}, taps_);
}

SettingsExit SettingsPage::RunFrame() {
    if (opening_) {
        opening_ = false;
        keys_.Open();
    }
    if (soundsPending_) {
        soundsPending_ = false;
        voiceSample_ = platform::LoadSound("source/サウンド/セリフ/go.ogg", 3, platform::kUnusedSoundOption);
        effectSample_ = platform::LoadSound("source/サウンド/選択.mp3", 3, platform::kUnusedSoundOption);
        platform::SetSoundKind(voiceSample_, platform::SoundKind::Voice);
    }
    taps_.Collect();
    TakeTaps();
    TakeKeys();
    Draw();
    return leaving_ ? SettingsExit::Menu : SettingsExit::Stay;
}

void MuteKey::Watch(bool typingName) {
    const bool down = platform::IsKeyDown(platform::KeyM) == platform::KeyState::Held;
    if (down && !held_ && !typingName) SetMuted(!CurrentSettings().muted);
    held_ = down;
}

// The mark's strokes, within its box: a note and a cross beside it.
struct Stroke {
    int x1, y1, x2, y2, thickness;
};
constexpr Stroke kMutedMarkStrokes[] = {
    {3, 21, 8, 19, 6},   // the note's head, a short thick stroke
    {11, 20, 11, 2, 2},  // its stem
    {11, 2, 18, 9, 2},   // its flag
    {28, 6, 42, 20, 3},  // the cross
    {42, 6, 28, 20, 3},
};
constexpr int kFullLight = 255;  // the tint that leaves chalk as it is

// In the chalk of sure marks. The paint is put back to full first: the logo fades what it
// draws, and the mark must not fade with it.
void DrawMutedMark() {
    if (!CurrentSettings().muted) return;
    platform::SetTint(kFullLight, kFullLight, kFullLight);
    platform::SetBlendMode(platform::BlendMode::Opaque, 0);
    for (const Stroke& stroke : kMutedMarkStrokes)
        platform::DrawLine(kMutedMarkBox.x + stroke.x1, kMutedMarkBox.y + stroke.y1, kMutedMarkBox.x + stroke.x2,
                           kMutedMarkBox.y + stroke.y2, chalk::Colour(chalk::kChalkWhite), stroke.thickness);
}
