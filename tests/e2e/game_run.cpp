/*
 * Runs the whole game inside runFolder under a scripted player and reads back the score files it
 * leaves there. The frame callback is installed before RunGame starts, because the game then keeps
 * control until it ends and the player can act only from that callback.
 */
#include "e2e/game_run.h"

#include "app/game.h"
#include "platform/headless.h"

namespace e2e {

namespace headless = platform::headless;

void GameRun::SetUp() {
    headless::Install();
    // A default only: a test may point runFolder elsewhere before calling Play, and the readers
    // below follow it.
    runFolder = folder.path();
}

void GameRun::Play(ScriptedPlayer& player, KeyFrameCamera* camera,
                   const std::function<void(int frame)>& afterFrame) {
    testing_support::WorkingDirectory here(runFolder);
    headless::CloseWindowAt(closeAtMs);
    headless::OnFrame([&](int frame) {
        // The player goes first, so the camera and afterFrame see the stage it has just worked out
        // for this frame.
        player.OnFrame(frame);
        if (camera != nullptr) camera->OnFrame(player);
        if (afterFrame) afterFrame(frame);
    });
    EXPECT_EQ(RunGame([&](const Game& game) { player.Watch(game); }), 0);
    EXPECT_TRUE(player.finished()) << "the run ended before the planned drills were played";
}

std::string GameRun::StoredBest(const std::string& file) const {
    return testing_support::ReadFile(runFolder / "source" / "file" / file);
}

std::vector<history::HistoryRow> GameRun::HistoryRows() const {
    const base::Result<history::History> history = history::LoadHistory((runFolder / "source" / "file").string());
    EXPECT_TRUE(history.Ok()) << history.Reason();
    // EXPECT lets the test go on, so a failed load yields an empty list instead of reading a
    // missing value.
    return history ? history->rows : std::vector<history::HistoryRow>{};
}

std::vector<history::FactRow> GameRun::FactRows() const {
    const base::Result<history::Facts> facts = history::LoadFacts((runFolder / "source" / "file").string());
    EXPECT_TRUE(facts.Ok()) << facts.Reason();
    if (facts) {
        EXPECT_EQ(facts->badRows, 0);
    }
    return facts ? facts->rows : std::vector<history::FactRow>{};
}

}  // namespace e2e
