// An append killed at any moment loses at most the row being written.
//
// A child process appends rows whose times count up a minute a row from the number of rows
// already in the file (their scores too, within the 999 a drill can score), and is killed with SIGKILL after a random delay, a couple of thousand times,
// starting before the file exists. After every kill the file must read as the header and
// rows 0, 1, 2, ... in order, with no bad row and never fewer rows than before; a torn
// last line is allowed only because the next append must cut it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/game_types.h"
#include "progress/history_file.h"
#include "history_test_rows.h"
#include "support/killed_writer.h"
#include "support/test_support.h"

namespace {

// An append takes about 70 us sanitized: a score of them fit in the longest delay, and a
// sanitized fork on a busy machine may take 100 ms, so fewer kills are allowed in time.
const testing_support::KillPlan kPlan{2000, 50, std::chrono::seconds(8), 1500, nullptr};

const history::Moment kFirstRow = history_test::At("2026-12-17T09:30:00+09:00");
constexpr int kScores = 1000;  // 0 to 999, every score a drill can have

// The row numbered `count`: a minute after the one before, its score the count within kScores.
history::HistoryRow CountingRow(int count) {
    return history::HistoryRow{{kFirstRow.unixSeconds + 60 * std::int64_t{count}, kFirstRow.utcOffsetSeconds}, Mixed,
                               count % kScores, 0};
}

[[noreturn]] void AppendCountingRows(const std::string& folder, int from) {
    for (int count = from;; ++count) {
        const base::Result<> appended = history::AppendHistoryRow(folder, CountingRow(count));
        if (!appended) {
            std::fprintf(stderr, "append failed: %s\n", appended.Reason().c_str());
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

    testing_support::KillPlan plan = kPlan;
    plan.prepare = AllocateAsTheWriterWill;
    int rows = 0;
    testing_support::KillWriterRepeatedly(plan, [&] { AppendCountingRows(folder, rows); }, [&](int kill, testing_support::KillSeen& seen) {
        const base::Result<history::History> read = history::LoadHistory(folder);
        ASSERT_TRUE(read.Ok()) << read.Reason();
        const history::History& loaded = *read;
        ASSERT_EQ(loaded.badRows, 0) << "kill " << kill;
        ASSERT_GE(static_cast<int>(loaded.rows.size()), rows) << "kill " << kill << " lost a written row";
        for (int i = 0; i < static_cast<int>(loaded.rows.size()); ++i)
            ASSERT_EQ(history::FormatRow(loaded.rows[static_cast<std::size_t>(i)]), history::FormatRow(CountingRow(i)))
                << "kill " << kill;
        if (!loaded.rows.empty()) {
            ASSERT_EQ(FirstLine(temp.path() / "history.csv"), header) << "kill " << kill;
        }
        // A kill before the child's first append finished added nothing: it landed mid-write.
        seen.progressed = static_cast<int>(loaded.rows.size()) > rows;
        seen.midWrite = !seen.progressed;
        rows = static_cast<int>(loaded.rows.size());
    });
}

}  // namespace
