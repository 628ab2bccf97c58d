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
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "common/game_types.h"
#include "history/history_file.h"
#include "history_test_rows.h"
#include "support/killed_writer.h"
#include "support/test_support.h"

namespace {

constexpr int kKills = 2000;
constexpr int kFewestKills = 50;  // a sanitized fork on a busy machine may take 100 ms
constexpr auto kTimeBudget = std::chrono::seconds(8);
constexpr int kLongestDelayUs = 1500;  // an append takes about 70 us sanitized: a score of them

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

// What an append allocates, done once before the kill's delay starts: a forked child pays
// for its first touch of every copied page, which would otherwise swallow the delay on a
// busy machine before the first append finishes.
void AllocateAsTheWriterWill() {
    const std::string line = history::FormatRow(history_test::Row("2026-12-17T09:30:00+09:00", Mixed, 0));
    if (history::ParseHistory(std::string(history::kHistoryHeader) + "\n" + line).rows.size() != 1) std::_Exit(3);
}

std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::getline(in, line);
    return in ? line + "\n" : line;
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
    // Past the time budget the kills go on until both kinds were seen and the fewest kills
    // made: a busy machine then takes longer, it never passes on less evidence.
    const auto enough = [&] {
        return std::chrono::steady_clock::now() >= deadline && kills >= kFewestKills && grew > 0 && grew < kills;
    };
    for (; kills < kKills && !enough(); ++kills) {
        ASSERT_TRUE(testing_support::KillWriterAfter(
            delayUs(random), [&] { AppendCountingRows(folder, rows); }, AllocateAsTheWriterWill))
            << "the writer ended on its own";

        std::string reason;
        const std::optional<history::History> read = history::LoadHistory(folder, reason);
        ASSERT_TRUE(read) << reason;
        const history::History& loaded = *read;
        ASSERT_EQ(loaded.badRows, 0) << "kill " << kills;
        ASSERT_GE(static_cast<int>(loaded.rows.size()), rows) << "kill " << kills << " lost a written row";
        for (int i = 0; i < static_cast<int>(loaded.rows.size()); ++i)
            ASSERT_EQ(loaded.rows[static_cast<std::size_t>(i)].score, i) << "kill " << kills;
        if (!loaded.rows.empty()) {
            ASSERT_EQ(FirstLine(temp.path() / "history.csv"), header) << "kill " << kills;
        }
        grew += static_cast<int>(loaded.rows.size()) > rows;
        torn += loaded.tornTail;
        rows = static_cast<int>(loaded.rows.size());
    }
    std::printf("%d kills: %d after a finished append, %d with a torn last line, %d rows\n", kills, grew, torn,
                rows);
    EXPECT_GE(kills, kFewestKills);
    EXPECT_GT(grew, 0) << "no kill came after a finished append: the test proves little";
    EXPECT_LT(grew, kills) << "no kill landed before an append finished";
}

}  // namespace
