// TitleSequence's constructor: everything the logo and title screens show or play.
#include "screens/title_sequence.h"

#include "platform/platform.h"

// Loads both screens' starting pictures and sounds and keeps the handles in members for later
// frames; portraitAltImage is not loaded here and still holds -1 afterwards.
TitleSequence::TitleSequence() {
    firstLogoImage = platform::LoadImage("source/画像/zuk.png", platform::ImageKind::Whole);
    secondLogoImage = platform::LoadImage("source/画像/zoriv.png", platform::ImageKind::Whole);
    titleImage = platform::LoadImage("source/画像/タイトル.png", platform::ImageKind::Whole);
    portraitImage = platform::LoadImage("source/画像/yume_微笑.png", platform::ImageKind::Whole);
    raysImage = platform::LoadImage("source/画像/放射.png", platform::ImageKind::Whole);
    promptImage = platform::LoadImage("source/画像/PLEASE.png", platform::ImageKind::Whole);
    titleMusic = platform::LoadSound("source/サウンド/土曜日.mp3", 3, platform::kUnusedSoundOption);
    buttonSound = platform::LoadSound("source/サウンド/button04.mp3", 3, platform::kUnusedSoundOption);
    // Takes the handle LoadSound returned, so it must come after that load; buttonSound is given
    // no kind here.
    platform::SetSoundKind(titleMusic, platform::SoundKind::Music);
}
