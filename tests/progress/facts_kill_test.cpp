// A drill's facts appended in one write, killed at any moment, leave whole rows only.
//
// A child process appends drills of 25 rows whose shown_ms counts on from the rows already in
// the file, and is killed after a random delay, over and over, starting before the file exists.
// After every kill the file must read as the header and rows 0, 1, 2, ... with no bad row and
// never fewer rows than before; a torn last line is allowed only because the next append cuts it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "progress/fact_file.h"
#include "support/killed_writer.h"
#include "support/test_support.h"

namespace {

constexpr int kRowsPerDrill = 25;
constexpr int kCountWraps = 60000;  // shown_ms holds the row's number, within a drill's length
const testing_support::KillPlan kPlan{2000, 50, std::chrono::seconds(8), 1500, nullptr};

std::vector<history::FactRow> Drill(int from) {
    std::vector<history::FactRow> rows;
    for (int i = from; i < from + kRowsPerDrill; ++i) {
        rows.push_back(history::FactRow{*history::ParseMoment("2026-12-17T09:30:00+09:00"), Addition, false, Addition,
                                        i % 11, (i / 11) % 11, i % kCountWraps, 0, 0, true});
    }
    return rows;
}

[[noreturn]] void AppendCountingDrills(const std::string& folder, int from) {
    for (;; from += kRowsPerDrill) {
        const base::Result<> appended = history::AppendFacts(folder, Drill(from));
        if (!appended) {
            std::fprintf(stderr, "append failed: %s\n", appended.Reason().c_str());
            std::_Exit(2);
        }
    }
}

void AllocateAsTheWriterWill() {
    std::string text = std::string(history::kFactsHeader) + "\n";
    for (const history::FactRow& row : Drill(0)) text += history::FormatFactRow(row);
    if (history::ParseFacts(text).rows.size() != kRowsPerDrill) std::_Exit(3);
}

TEST(FactsKillSafety, KilledAppendLeavesWholeRowsOnly) {
    testing_support::PreferMemoryTempFolder();
    testing_support::TempFolder temp;
    const std::string folder = temp.path().string();
    testing_support::KillPlan plan = kPlan;
    plan.prepare = AllocateAsTheWriterWill;
    int rows = 0;
    testing_support::KillWriterRepeatedly(plan, [&] { AppendCountingDrills(folder, rows); }, [&](int kill, testing_support::KillSeen& seen) {
        const base::Result<history::Facts> read = history::LoadFacts(folder);
        ASSERT_TRUE(read.Ok()) << read.Reason();
        ASSERT_EQ(read->badRows, 0) << "kill " << kill;
        const int now = static_cast<int>(read->rows.size());
        ASSERT_GE(now, rows) << "kill " << kill << " lost a written row";
        for (int i = 0; i < now; ++i) ASSERT_EQ(read->rows[static_cast<std::size_t>(i)].shownMs, i % kCountWraps) << "kill " << kill;
        seen.progressed = now > rows;
        seen.midWrite = !seen.progressed || read->tornTail;
        rows = now;
    });
}

}  // namespace
