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

#include <filesystem>
#include <string>

#include "support/killed_writer.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// Many writes in memory: kills land at every step of one within the longest delay.
const testing_support::KillPlan kPlan{2000, 100, std::chrono::seconds(8), 800, nullptr};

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
    for (int score = from;; ++score) static_cast<void>(WriteHighScore(path.c_str(), score));
}

TEST(HighScoreCrashSafety, KilledWriterLeavesTheOldOrTheNewNumber) {
    testing_support::PreferMemoryTempFolder();
    testing_support::TempFolder temp;
    const fs::path folder = temp.path() / "source" / "file";
    const std::string path = (folder / "math.asc").string();
    ASSERT_TRUE(WriteHighScore(path.c_str(), 0).Ok());

    int stored = 0;
    testing_support::KillWriterRepeatedly(kPlan, [&] { WriteRisingScores(path, stored + 1); },
                                          [&](int kill, testing_support::KillSeen& seen) {
        const std::string content = testing_support::ReadFile(path);
        int value = 0;
        ASSERT_TRUE(IsExactNumber(content, value)) << "kill " << kill << " left \"" << content << "\"";
        ASSERT_GE(value, stored) << "kill " << kill << " lost the best score";
        seen.progressed = value != stored;
        stored = value;

        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name == "math.asc") continue;
            ASSERT_EQ(name, "math.asc.tmp") << "unexpected file after kill " << kill;
            seen.midWrite = true;
        }
    });
}

}  // namespace
