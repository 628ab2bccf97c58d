// Start-up, the frame loop and the dispatch to the screen of the current scene.
//
// Everything runs on this one thread, paced by FlipScreen. Screens change the scene or the
// drill mode by writing through the pointers they get; the loop acts on it next frame.
#include "app/game.h"

#include <ctime>

#include "assets/asset_file.h"
#include "drill/drill_state.h"
#include "drill/play_screens.h"
#include "drill/scene.h"
#include "platform/platform.h"
#include "results/results_script.h"
#include "screens/menu_sequence.h"
#include "screens/title_sequence.h"

namespace {

// The pictures the loop draws under the screens of one run.
struct ShellPictures {
    int background = -1;  // the blackboard under every screen but the logo
    int smile = -1;
    int notGood = -1;
    int serizawa = -1;
    int serizawa2 = -1;
    int decorationRoll = 0;  // its remainder by 5 picks the play decoration of the run
};

// The decoration of every Play frame; remainder 4 draws none.
void DrawDecoration(const ShellPictures& pictures) {
    switch (pictures.decorationRoll % 5) {
        case 0: platform::DrawImage(420, 83, pictures.serizawa, 1); break;
        case 1: platform::DrawImage(451, 58, pictures.smile, 1); break;
        case 2:
            // -30 degrees (counter-clockwise), with pi taken as 3.14 like every angle here.
            platform::DrawImageRotated(700, 300, 54, 256, 1.0, -0.5233333333333333,
                                       pictures.notGood, 1, 0);
            break;
        case 3: platform::DrawImage(430, 57, pictures.serizawa2, 1); break;
        default: break;
    }
}

using PlayScreen = void (*)(ModeRecord*, unsigned char);

// The play screen of each drill mode; null for any other value.
PlayScreen PlayScreenOf(int mode) {
    switch (mode) {
        case Subtraction: return SubtractionPlayScreen;
        case Multiplication: return MultiplicationPlayScreen;
        case Addition: return AdditionPlayScreen;
        case Mixed: return MixedPlayScreen;
        default: return nullptr;
    }
}

// A Play frame: the play screen of the chosen mode, or the reset once the drill is left.
void DispatchPlay(ModeRecord& modeRecord, unsigned char playHiddenMode, int& scene,
                  MenuSequence& menu) {
    if (modeRecord.mode == ReturnToMenu) {
        ResetDrill(&scene, &menu.menuEntryPending);
        return;
    }
    const PlayScreen playScreen = PlayScreenOf(modeRecord.mode);
    if (playScreen == nullptr) return;
    LoadPlayAssets();
    playScreen(&modeRecord, playHiddenMode);
}

}  // namespace

int RunGame() {
    platform::ChangeWindowMode(1);
    platform::SetLogFileOutput(0);
    platform::SetScreenMode(1000, 600, 32, 60);
    platform::PlatformInit();
    assets::SetArchiveExtension("zuk");
    platform::SetDrawTarget(platform::BackBuffer);
    platform::SetWindowTitle("ほしのユメの算数");
    platform::SetWindowIcon(100);
    platform::RegisterPrivateFont("source/kokubanB.ttf");
    platform::RegisterPrivateFont("kokubanB.ttf");
    platform::SelectFont("こくばん", 0);
    StartDrills();
    ResetLetterPictures();
    platform::srand(static_cast<unsigned int>(std::time(nullptr)));

    // The two screen objects live for the whole run; their constructors load their assets.
    TitleSequence title;
    MenuSequence menu;
    ShellPictures pictures;
    pictures.background = platform::LoadImage("source/画像/黒板.png", 0);
    pictures.smile = platform::LoadImage("source/画像/smile.png", 0);
    pictures.notGood = platform::LoadImage("source/画像/うまくない.png", 0);
    pictures.serizawa = platform::LoadImage("source/画像/芹沢.png", 0);
    pictures.serizawa2 = platform::LoadImage("source/画像/芹沢２.png", 0);

    int scene = Logo;
    ModeRecord modeRecord;
    modeRecord.mode = Subtraction;
    pictures.decorationRoll = platform::RandomUpTo(5000);
    unsigned char hiddenMode = 0;
    unsigned char playHiddenMode = 0;  // what the play screens see, copied after logo frames

    bool running = platform::PumpMessages() == 0;  // the window may be gone already
    while (running) {
        if (platform::ClearScreen() != 0) break;
        if (platform::IsKeyDown(platform::KeyEscape) == 1) break;
        switch (scene) {
            case Menu:
                platform::DrawImage(0, 0, pictures.background, 1);
                menu.RunMenu(&scene, &modeRecord, hiddenMode);
                break;
            case Play:
                platform::DrawImage(0, 0, pictures.background, 1);
                DrawDecoration(pictures);
                DispatchPlay(modeRecord, playHiddenMode, scene, menu);
                break;
            case Countdown:
                platform::DrawImage(0, 0, pictures.background, 1);
                menu.RunCountdown(&scene, hiddenMode);
                break;
            case Title:
                platform::DrawImage(0, 0, pictures.background, 1);
                title.RunTitle(&scene, hiddenMode);
                break;
            case Logo:
                title.RunLogo(&scene, &hiddenMode);
                playHiddenMode = hiddenMode;
                break;
            default: break;
        }
        platform::FlipScreen();
        running = platform::PumpMessages() == 0;
    }
    platform::PlatformEnd();
    return 0;
}
