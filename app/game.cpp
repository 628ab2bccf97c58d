// Start-up, the frame loop and shutdown.
//
// Everything runs on this one thread, paced by FlipScreen: RunGame's loop on the desktop, the
// browser's own calls of RunGameFrame in a tab.
#include "app/game.h"

#include <ctime>
#include <memory>

#include "app/data_folder.h"
#include "app/scene_table.h"
#include "assets/asset_file.h"
#include "base/log.h"
#include "common/chalk_style.h"
#include "common/settings.h"
#include "platform/platform.h"
#include "results/results_screen.h"

ShellPictures::ShellPictures() {
    background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
    smile = platform::LoadImage("source/画像/smile.png", platform::ImageKind::Whole);
    notGood = platform::LoadImage("source/画像/うまくない.png", platform::ImageKind::Whole);
    serizawa = platform::LoadImage("source/画像/芹沢.png", platform::ImageKind::Whole);
    serizawa2 = platform::LoadImage("source/画像/芹沢２.png", platform::ImageKind::Whole);
}

base::Result<std::unique_ptr<Game>> StartGame() {
    platform::ChangeWindowMode(platform::Windowed::Yes);
    platform::SetLogFileOutput(platform::LogFile::Off);
    platform::SetScreenMode(chalk::kPictureWidth, chalk::kPictureHeight, 32, 60);
    if (base::Result<> started = platform::PlatformInit(); !started) return base::Failure{started.Reason()};
    ApplySoundSettings();
    assets::SetArchiveExtension("zuk");
    platform::SetDrawTarget(platform::BackBuffer);
    platform::SetWindowTitle("ほしのユメの算数");
    platform::SetWindowIcon(100);
    for (const char* font : {kGameFont, "kokubanB.ttf"}) {
        const base::Result<> registered = platform::RegisterPrivateFont(font);
        if (!registered) base::Log("%s", registered.Reason().c_str());
    }
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
    // The banks are built before the generator is seeded, so the first drill of every run
    // poses the same questions.
    auto game = std::make_unique<Game>();
    platform::srand(static_cast<unsigned int>(std::time(nullptr)));
    game->pictures.decorationRoll = platform::RandomUpTo(5000);
    return game;
}

bool RunGameFrame(Game& game) {
    if (platform::ClearScreen() != 0) return false;
    if (platform::IsKeyDown(platform::KeyEscape) == platform::KeyState::Held) return false;
    RunScene(game);
    platform::FlipScreen();
    return platform::PumpMessages() == 0;
}

void EndGame(std::unique_ptr<Game> game) {
    // Only a drill's own time-up page finds a best to keep; a practice drill never has one.
    if (game->scene == GameScene::Results) KeepNewBestOnQuit(game->drill, game->modeRecord);
    game.reset();
    platform::PlatformEnd();
}

int RunGame(const std::function<void(const Game&)>& watch) {
    base::Result<std::unique_ptr<Game>> started = StartGame();
    if (!started) {
        base::LogAlways("%s", started.Reason().c_str());
        return 1;
    }
    std::unique_ptr<Game> game = started.TakeValue();
    if (watch) watch(*game);
    bool running = platform::PumpMessages() == 0;  // the window may be gone already
    while (running) running = RunGameFrame(*game);
    EndGame(std::move(game));
    return 0;
}
