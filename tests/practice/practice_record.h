// A child's multiplication record for the practice tests: every fact asked surely three times,
// except 7×8 and 6×9, each missed in two of their three attempts.
#pragma once

#include <vector>

#include "common/game_types.h"
#include "progress/fact_file.h"
#include "progress/local_time.h"

namespace practice_test {

// 2026-12-17T09:30:00+09:00, the record's last drill.
constexpr history::Moment kLastDrill{1766017800, 9 * 3600};
constexpr std::int64_t kHour = 60 * 60;
constexpr std::int64_t kDay = 24 * kHour;

inline history::Moment Before(std::int64_t seconds) { return {kLastDrill.unixSeconds - seconds, kLastDrill.utcOffsetSeconds}; }

inline history::FactRow Asked(const history::Moment& at, int kind, int left, int right, bool sure) {
    return history::FactRow{at, kind, false, kind, left, right, 2000, 600, sure ? 0 : 1, true};
}

// Three drills a day apart; in each, every multiplication fact once.
inline history::Facts ShakyRecord() {
    history::Facts facts;
    for (int drill = 2; drill >= 0; --drill) {
        for (int left = 1; left <= 9; ++left) {
            for (int right = 1; right <= 9; ++right) {
                const bool shaky = (left == 7 && right == 8) || (left == 6 && right == 9);
                facts.rows.push_back(Asked(Before(drill * kDay), Multiplication, left, right, !shaky || drill == 2));
            }
        }
    }
    return facts;
}

}  // namespace practice_test
