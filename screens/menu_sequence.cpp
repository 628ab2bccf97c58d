// MenuSequence's constructor: the menu's portrait, letter, music, voices and countdown numbers.
#include "screens/menu_sequence.h"

#include "platform/platform.h"

MenuSequence::MenuSequence() {
    portrait.mainImage = platform::LoadImage("source/画像/yume_w.png", 0);
    portrait.smileImage = platform::LoadImage("source/画像/yume_微笑.png", 0);
    portrait.altImage = platform::LoadImage("source/画像/seri.png", 0);
    keyTime = platform::GetMilliseconds();
    letterImage = platform::LoadImage("source/画像/tegami1.png", 0);
    menuMusic = platform::LoadSound("source/サウンド/config2.mp3", 3, -1);
    voiceOne = platform::LoadSound("source/サウンド/セリフ/1.ogg", 3, -1);
    voiceTwo = platform::LoadSound("source/サウンド/セリフ/2.ogg", 3, -1);
    voiceThree = platform::LoadSound("source/サウンド/セリフ/3.ogg", 3, -1);
    voiceGo = platform::LoadSound("source/サウンド/セリフ/go.ogg", 3, -1);
    selectSound = platform::LoadSound("source/サウンド/選択.mp3", 3, -1);
    decideSound = platform::LoadSound("source/サウンド/決定.mp3", 3, -1);
    oneImage = platform::LoadImage("source/画像/1.png", 0);
    twoImage = platform::LoadImage("source/画像/2.png", 0);
    threeImage = platform::LoadImage("source/画像/3.png", 0);
}

int MenuSequence::PortraitImage(bool hiddenMode) const {
    return hiddenMode ? portrait.altImage : portrait.mainImage;
}
