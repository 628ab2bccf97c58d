// Start-up, the frame loop and shutdown.
//
// Everything runs on this one thread, paced by FlipScreen.
#include "app/game.h"

#include <ctime>

#include "app/scene_table.h"
#include "assets/asset_file.h"
#include "platform/platform.h"

ShellPictures::ShellPictures() {
    background = platform::LoadImage("source/画像/黒板.png", 0);
    smile = platform::LoadImage("source/画像/smile.png", 0);
    notGood = platform::LoadImage("source/画像/うまくない.png", 0);
    serizawa = platform::LoadImage("source/画像/芹沢.png", 0);
    serizawa2 = platform::LoadImage("source/画像/芹沢２.png", 0);
}

int RunGame(const std::function<void(const Game&)>& watch) {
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
    {
        // The banks are built before the generator is seeded, so the first drill of every
        // run poses the same questions.
        Game game;
        platform::srand(static_cast<unsigned int>(std::time(nullptr)));
        game.pictures.decorationRoll = platform::RandomUpTo(5000);
        if (watch) watch(game);

        bool running = platform::PumpMessages() == 0;  // the window may be gone already
        while (running) {
            if (platform::ClearScreen() != 0) break;
            if (platform::IsKeyDown(platform::KeyEscape) == 1) break;
            RunScene(game);
            platform::FlipScreen();
            running = platform::PumpMessages() == 0;
        }
    }
    platform::PlatformEnd();
    return 0;
}
