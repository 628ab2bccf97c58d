// Rows for history tests, written the way the file shows them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/game_types.h"
#include "progress/history_file.h"

namespace history_test {

// The moment a finished_at text names; fails the test when it names none.
inline history::Moment At(const std::string& text) {
    const std::optional<history::Moment> moment = history::ParseMoment(text);
    EXPECT_TRUE(moment) << text;
    return moment.value_or(history::Moment{});
}

inline history::HistoryRow Row(const std::string& finishedAt, int drill, int score, int bestBefore = 0) {
    return history::HistoryRow{At(finishedAt), drill, score, bestBefore};
}

}  // namespace history_test
