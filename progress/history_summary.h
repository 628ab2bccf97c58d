// What the history says about one drill: how often, how well, and which way it is going.
//
// SummarizeDrill looks at the rows of one drill as of a given moment `now` (the records page
// and `--history` pass LocalNow(); tests pass a fixed moment). Days and weeks are those of
// the local calendar: a row counts on the day its own finished_at shows, and "today" is the
// day `now` shows. Weeks start on Monday.
//
// The trend compares the latest five drills with the five before them; with fewer than ten
// drills, the latest half with the half before it (the oldest is left out when the count is
// odd). A difference of at least one correct answer between the two averages is a rise or a
// fall, anything less is flat. One drill is a first drill, none is no drills.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "progress/history_file.h"
#include "progress/local_time.h"

namespace history {

constexpr int kRecentDrills = 30;  // drills shown on the records page's chart
constexpr int kTrendHalf = 5;      // drills on each side of the trend's comparison

enum class Trend { NoDrills, FirstDrill, Rising, Flat, Falling };

struct DrillSummary {
    int count = 0;                        // rows of the drill
    std::optional<int> best;              // highest score; none without rows
    std::optional<double> lastSevenDays;  // average over today and the six days before
    std::optional<double> thisWeek;       // average since Monday
    std::optional<double> lastWeek;       // average of the week before
    Trend trend = Trend::NoDrills;
    std::vector<HistoryRow> recent;       // the last kRecentDrills rows, oldest first
};

DrillSummary SummarizeDrill(const History& history, int drill, const Moment& now);
// The top of a chart's scale, as the records page and the report draw it: the next ten above
// the best, so the best never touches the frame.
int ScaleTop(const DrillSummary& summary);
Trend TrendOf(std::span<const int> scores);  // scores oldest first
// An average as the reports print it, to one decimal; `none` when there is none.
std::string AverageText(const std::optional<double>& average, const char* none);
const char* TrendName(Trend trend);          // "rising", "flat", "falling", "first drill", "no drills"

// Drills of every kind played on each of the `weeks` calendar weeks up to the one `now` is in,
// a day each from the first of those Mondays to that week's Sunday (days after today are 0).
std::vector<int> DrillsPerDay(const History& history, const Moment& now, int weeks);
std::int64_t FirstDayOfWeeks(const Moment& now, int weeks);  // the local day DrillsPerDay starts on, a Monday
int DrillsThisWeek(const History& history, const Moment& now);  // since Monday, of every kind

}  // namespace history
