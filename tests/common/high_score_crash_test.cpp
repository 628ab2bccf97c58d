// A best-score write killed at any moment leaves the old number or the new one.
//
// A child process writes ever higher scores in a loop and is killed with SIGKILL after a
// random delay, a few thousand times. After every kill the file must hold one number in
// its exact "%d" form, no lower than before, and at most the one fixed temp file may be
// left beside it. The folder lies in memory where the system offers one: a kill tests
// process death, which the disk's speed has no part in, and fast writes let thousands of
// kills land at every step of a write within seconds.
#include "common/high_score_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "support/killed_writer.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKills = 2000;
constexpr int kFewestKills = 100;      // on a machine too busy for all of them in time
constexpr auto kTimeBudget = std::chrono::seconds(8);
constexpr int kLongestDelayUs = 800;  // many writes in memory: kills land at every step of one

bool IsExactNumber(const std::string& content, int& value) {
    if (content.empty() || content.size() > 11) return false;
    try {
        value = std::stoi(content);
    } catch (...) {
        return false;
    }
    return std::to_string(value) == content;
}

[[noreturn]] void WriteRisingScores(const std::string& path, int from) {
    for (int score = from;; ++score) WriteHighScore(path.c_str(), score);
}

TEST(HighScoreCrashSafety, KilledWriterLeavesTheOldOrTheNewNumber) {
    testing_support::PreferMemoryTempFolder();
    testing_support::TempFolder temp;
    const fs::path folder = temp.path() / "source" / "file";
    const std::string path = (folder / "math.asc").string();
    WriteHighScore(path.c_str(), 0);

    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, kLongestDelayUs);
    int stored = 0;
    int changed = 0;
    int tempLeft = 0;
    int kills = 0;
    const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
    // Past the time budget the kills go on until both kinds were seen and the fewest kills
    // made: a busy machine then takes longer, it never passes on less evidence.
    const auto enough = [&] {
        return std::chrono::steady_clock::now() >= deadline && kills >= kFewestKills && changed > 0 && tempLeft > 0;
    };
    for (; kills < kKills && !enough(); ++kills) {
        ASSERT_TRUE(testing_support::KillWriterAfter(delayUs(random), [&] { WriteRisingScores(path, stored + 1); }))
            << "the writer ended on its own";

        const std::string content = testing_support::ReadFile(path);
        int value = 0;
        ASSERT_TRUE(IsExactNumber(content, value))
            << "kill " << kills << " left \"" << content << "\"";
        ASSERT_GE(value, stored) << "kill " << kills << " lost the best score";
        changed += value != stored;
        stored = value;

        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "math.asc") continue;
            ASSERT_EQ(name, "math.asc.tmp") << "unexpected file after kill " << kills;
            ++tempLeft;
        }
    }
    std::printf("%d kills: %d after a finished write, %d with the temp file left, best %d\n",
                kills, changed, tempLeft, stored);
    EXPECT_GE(kills, kFewestKills);
    EXPECT_GT(changed, 0) << "no kill came after a finished write: the test proves little";
    EXPECT_GT(tempLeft, 0) << "no kill landed inside a write";
}

}  // namespace
