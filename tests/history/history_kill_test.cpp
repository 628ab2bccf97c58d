// An append killed at any moment loses at most the row being written.
//
// A child process appends rows whose scores count up from the number of rows already in
// the file, and is killed with SIGKILL after a random delay, a couple of thousand times,
// starting before the file exists. After every kill the file must read as the header and
// rows 0, 1, 2, ... in order, with no bad row and never fewer rows than before; a torn
// last line is allowed only because the next append must cut it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>

#include "drill/scene.h"
#include "history/history_file.h"
#include "history_test_rows.h"
#include "support/killed_writer.h"
#include "support/test_support.h"

namespace {

constexpr int kKills = 2000;
constexpr int kFewestKills = 100;  // on a machine too busy for all of them in time
constexpr auto kTimeBudget = std::chrono::seconds(8);
constexpr int kLongestDelayUs = 800;

[[noreturn]] void AppendCountingRows(const std::string& folder, int from) {
    history::HistoryRow row = history_test::Row("2026-12-17T09:30:00+09:00", Mixed, from);
    for (;; ++row.score, row.finishedAt.unixSeconds += 60) {
        std::string reason;
        if (!history::AppendHistoryRow(folder, row, reason)) {
            std::fprintf(stderr, "append failed: %s\n", reason.c_str());
            std::_Exit(2);
        }
    }
}

TEST(HistoryKillSafety, KilledAppendLosesAtMostTheRowBeingWritten) {
    testing_support::PreferMemoryTempFolder();
    testing_support::TempFolder temp;
    const std::string folder = temp.path().string();
    const std::string header = std::string(history::kHistoryHeader) + "\n";

    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, kLongestDelayUs);
    int rows = 0;
    int grew = 0;
    int torn = 0;
    int kills = 0;
    const auto deadline = std::chrono::steady_clock::now() + kTimeBudget;
    for (; kills < kKills && std::chrono::steady_clock::now() < deadline; ++kills) {
        ASSERT_TRUE(testing_support::KillWriterAfter(delayUs(random), [&] { AppendCountingRows(folder, rows); }))
            << "the writer ended on its own";

        const std::string bytes = testing_support::ReadFile(temp.path() / "history.csv");
        const history::History loaded = history::ParseHistory(bytes);
        ASSERT_EQ(loaded.badRows, 0) << "kill " << kills;
        ASSERT_GE(static_cast<int>(loaded.rows.size()), rows) << "kill " << kills << " lost a written row";
        for (int i = 0; i < static_cast<int>(loaded.rows.size()); ++i)
            ASSERT_EQ(loaded.rows[static_cast<std::size_t>(i)].score, i) << "kill " << kills;
        if (!loaded.rows.empty()) {
            ASSERT_EQ(bytes.substr(0, header.size()), header) << "kill " << kills;
        }
        grew += static_cast<int>(loaded.rows.size()) > rows;
        torn += loaded.tornTail;
        rows = static_cast<int>(loaded.rows.size());
    }
    std::printf("%d kills: %d after a finished append, %d with a torn last line, %d rows\n", kills, grew, torn,
                rows);
    EXPECT_GE(kills, kFewestKills);
    EXPECT_GT(grew, kills / 10) << "too few kills came after an append: the test proves little";
    EXPECT_LT(grew, kills) << "no kill landed before an append finished";
}

}  // namespace
