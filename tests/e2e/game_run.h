// A whole game run on the headless platform in a temporary run folder, with a scripted player.
//
//   class MyTest : public e2e::GameRun {};
//   TEST_F(MyTest, X) {
//       testing_support::LayOutRunFolder(folder.path());
//       ScriptedPlayer player(Plan{{Addition}});
//       Play(player);
//       EXPECT_EQ(StoredBest("math_tasizan.asc"), "42");
//   }
//
// The headless platform is installed before the test body, so keys can be scripted before
// Play; Play enters the folder and runs RunGame to its end. A run whose script gets stuck is
// closed at closeAtMs of virtual time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/key_frames.h"
#include "progress/fact_file.h"
#include "progress/history_file.h"
#include "e2e/scripted_player.h"
#include "support/sound_counts.h"
#include "support/test_support.h"

namespace e2e {

using testing_support::SoundStarts;  // "正解.mp3": how often source/サウンド/正解.mp3 started

class GameRun : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the game; `afterFrame` sees every frame after the player (and the camera).
    void Play(ScriptedPlayer& player, KeyFrameCamera* camera = nullptr,
              const std::function<void(int frame)>& afterFrame = {});

    std::string StoredBest(const std::string& file) const;  // source/file/<file>, "" if none
    std::vector<history::HistoryRow> HistoryRows() const;   // source/file/history.csv, oldest first
    std::vector<history::FactRow> FactRows() const;          // source/file/facts.csv, oldest first

    testing_support::TempFolder folder;
    std::filesystem::path runFolder;  // where the game runs and keeps its scores; `folder` unless set
    int closeAtMs = 60 * 60 * 1000;
};

}  // namespace e2e
