// A family for the report tests: two children, three weeks of drills each, a few facts that
// have gone shaky and one that is slow, written as the game writes them into a per-user folder.
//
//   report_test::WriteFamily(perUser);  // the first child at its top, ゆい in players/2/
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "progress/fact_file.h"
#include "progress/history_file.h"
#include "support/test_support.h"

namespace report_test {

// The report's "now": a Thursday evening in Japan, the end of the third week.
inline const history::Moment kNow = *history::ParseMoment("2026-12-17T20:00:00+09:00");
constexpr int kDays = 21;  // three weeks of play, up to today

// One child's files: a drill a day of the drills in `drills` (in turn), scores rising by
// `step` a day; besides, a mixed drill's questions a day whose questions are all quickly answered but for
// the shaky facts, which are missed, and the slow one, which waits long before its first digit.
struct Child {
    std::vector<int> drills;
    int firstScore = 0;
    int step = 0;
    std::vector<history::FactRow> shaky;  // kind, left, right as asked
    history::FactRow slow;
};

inline void WriteChild(const std::filesystem::path& folder, const Child& child) {
    std::filesystem::create_directories(folder);
    std::string historyRows = std::string(history::kHistoryHeader) + "\n";
    std::string factRows = std::string(history::kFactsHeader) + "\n";
    for (int day = 0; day < kDays; ++day) {
        if (day % 7 == 5) continue;  // a rest day each week, for the calendar strip
        const history::Moment at{kNow.unixSeconds - (kDays - 1 - day) * 86400 - 3600, kNow.utcOffsetSeconds};
        const int drill = child.drills[static_cast<std::size_t>(day) % child.drills.size()];
        historyRows += history::FormatRow({at, drill, child.firstScore + child.step * day, 0});
        for (int left = 1; left <= 9; ++left)
            factRows += history::FormatFactRow({at, Mixed, false, Multiplication, left, 1 + (day + left) % 9, 1500, 900, 0, true});
        for (history::FactRow missed : child.shaky) {
            missed.finishedAt = at;
            factRows += history::FormatFactRow(missed);
        }
        history::FactRow slow = child.slow;
        slow.finishedAt = at;
        for (const history::FactRow& quick : {history::FactRow{at, Mixed, false, slow.kind, 2, 1, 1400, 800, 0, true},
                                              history::FactRow{at, Mixed, false, slow.kind, 3, 1, 1500, 900, 0, true},
                                              history::FactRow{at, Mixed, false, slow.kind, 4, 2, 1300, 700, 0, true}})
            factRows += history::FormatFactRow(quick);
        factRows += history::FormatFactRow(slow);
    }
    testing_support::WriteFile(folder / history::kHistoryFileName, historyRows);
    testing_support::WriteFile(folder / history::kFactsFileName, factRows);
}

// The family's per-user folder: the first child (named あおい) at its top, ゆい as player 2.
inline void WriteFamily(const std::filesystem::path& perUser) {
    const history::FactRow shakyEight{{}, Mixed, false, Multiplication, 7, 8, 4000, 3000, 2, true};
    const history::FactRow shakyNine{{}, Mixed, false, Multiplication, 6, 9, 60000, 0, 0, false};
    const history::FactRow shakyTake{{}, Mixed, false, Subtraction, 9, 3, 5000, 2000, 1, true};
    WriteChild(perUser, {{Multiplication, Subtraction}, 12, 1, {shakyEight, shakyNine},
                         {{}, Mixed, false, Addition, 8, 7, 9000, 700, 0, true}});
    WriteChild(perUser / "players/2", {{Addition, Mixed, Subtraction}, 30, -1, {shakyEight, shakyTake},
                                       {{}, Mixed, false, Subtraction, 8, 5, 8000, 600, 0, true}});
    std::filesystem::create_directories(perUser / "players/1");
    testing_support::WriteFile(perUser / "players/1/name", "あおい");
    testing_support::WriteFile(perUser / "players/2/name", "ゆい");
}

}  // namespace report_test
