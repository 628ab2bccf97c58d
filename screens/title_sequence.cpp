// TitleSequence's constructor: everything the logo and title screens show or play.
#include "screens/title_sequence.h"

#include "platform/platform.h"

TitleSequence::TitleSequence() {
    firstLogoImage = platform::LoadImage("source/画像/zuk.png", 0);
    secondLogoImage = platform::LoadImage("source/画像/zoriv.png", 0);
    titleImage = platform::LoadImage("source/画像/タイトル.png", 0);
    portraitImage = platform::LoadImage("source/画像/yume_微笑.png", 0);
    raysImage = platform::LoadImage("source/画像/放射.png", 0);
    promptImage = platform::LoadImage("source/画像/PLEASE.png", 0);
    titleMusic = platform::LoadSound("source/サウンド/土曜日.mp3", 3, -1);
    buttonSound = platform::LoadSound("source/サウンド/button04.mp3", 3, -1);
}
