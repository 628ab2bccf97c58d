// MenuSequence's constructor: the menu's portrait, letter, music, voices and countdown numbers;
// and what the scene table and tests may ask of the menu between frames.
#include "screens/menu_sequence.h"

#include "platform/platform.h"

// Loads what the menu and countdown draw and play, and keeps the small state that outside code may
// query or reset between frames. The constructor stores platform handles that RunMenu and
// RunCountdown later use. The setters draw and play nothing themselves: they change a flag or the
// key clock, and the next frame acts on it.
MenuSequence::MenuSequence() {
    portrait.mainImage = platform::LoadImage("source/画像/yume_w.png", platform::ImageKind::Whole);
    portrait.smileImage = platform::LoadImage("source/画像/yume_微笑.png", platform::ImageKind::Whole);
    portrait.altImage = platform::LoadImage("source/画像/seri.png", platform::ImageKind::Whole);
    // The key gap runs from here, so the loading below already counts towards it.
    keyTime = platform::GetMilliseconds();
    letterImage = platform::LoadImage("source/画像/tegami1.png", platform::ImageKind::Whole);
    menuMusic = platform::LoadSound("source/サウンド/config2.mp3", 3, platform::kUnusedSoundOption);
    voiceOne = platform::LoadSound("source/サウンド/セリフ/1.ogg", 3, platform::kUnusedSoundOption);
    voiceTwo = platform::LoadSound("source/サウンド/セリフ/2.ogg", 3, platform::kUnusedSoundOption);
    voiceThree = platform::LoadSound("source/サウンド/セリフ/3.ogg", 3, platform::kUnusedSoundOption);
    voiceGo = platform::LoadSound("source/サウンド/セリフ/go.ogg", 3, platform::kUnusedSoundOption);
    selectSound = platform::LoadSound("source/サウンド/選択.mp3", 3, platform::kUnusedSoundOption);
    decideSound = platform::LoadSound("source/サウンド/決定.mp3", 3, platform::kUnusedSoundOption);
    // Kinds are set on loaded handles, so this must follow the LoadSound calls.
    platform::SetSoundKind(menuMusic, platform::SoundKind::Music);
    for (const int voice : {voiceOne, voiceTwo, voiceThree, voiceGo}) platform::SetSoundKind(voice, platform::SoundKind::Voice);
    oneImage = platform::LoadImage("source/画像/1.png", platform::ImageKind::Whole);
    twoImage = platform::LoadImage("source/画像/2.png", platform::ImageKind::Whole);
    threeImage = platform::LoadImage("source/画像/3.png", platform::ImageKind::Whole);
}

int MenuSequence::PortraitImage(bool hiddenMode) const {
    return hiddenMode ? portrait.altImage : portrait.mainImage;
}

// The old scores stay readable until RunMenu next runs and clears the flag.
void MenuSequence::AskToRereadBestScores() { menuEntryPending = true; }

// With the clock reset at 1000, the menu takes keys from 1201 on, as its gap of 200 must be
// exceeded; taps are not held back.
void MenuSequence::RestartKeyGate() { keyTime = platform::GetMilliseconds(); }

DrillMode MenuSequence::SelectedMode() const { return selectedMode; }

// A score file that fails to read leaves the earlier value here, 0 at first.
int MenuSequence::BestScore(DrillMode mode) const {
    switch (mode) {
        case Subtraction: return bestSubtraction;
        case Multiplication: return bestMultiplication;
        case Addition: return bestAddition;
        case Mixed: return bestMixed;
        case ReturnToMenu: break;
    }
    return 0;
}

// RunCountdown moves this clock too, at each step.
int MenuSequence::LastKeyTime() const { return keyTime; }
