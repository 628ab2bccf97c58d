/*
 * Turns the rows of a history into the figures shown for one drill and into day-by-day counts.
 * SummarizeDrill goes forward over the rows for the count, best and date-based averages, then
 * backward for the latest rows, whose scores TrendOf judges. The averages go by each row's date
 * but the recent list goes by its position, so rows must come oldest first. DrillsPerDay counts
 * every drill together, from the day FirstDayOfWeeks gives. The caller passes in the present
 * moment.
 */
#include "progress/history_summary.h"

#include <algorithm>
#include <cstdio>

namespace history {
namespace {

constexpr double kChange = 1.0;  // one correct answer more or less on average

// A running average over the rows that fall in one span of days.
struct Average {
    long long total = 0;
    int count = 0;
    void Add(int score) {
        total += score;
        ++count;
    }
    std::optional<double> Value() const {
        // Empty rather than 0, so that a span without drills differs from one whose scores were
        // all 0.
        if (count == 0) return std::nullopt;
        return static_cast<double>(total) / count;
    }
};

// Needs at least one score, since it divides by the size; TrendOf calls it only with two or more
// scores in hand, so each half holds one.
double Mean(std::span<const int> scores) {
    long long total = 0;
    for (const int score : scores) total += score;
    return static_cast<double>(total) / static_cast<double>(scores.size());
}

}  // namespace

// The next multiple of ten strictly above the best: 23 gives 30, 30 gives 40, and no best or a
// negative one gives 10.
int ScaleTop(const DrillSummary& summary) { return (std::max(summary.best.value_or(0), 0) / 10 + 1) * 10; }

std::string AverageText(const std::optional<double>& average, const char* none) {
    if (!average) return none;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *average);
    return text;
}

Trend TrendOf(std::span<const int> scores) {
    if (scores.empty()) return Trend::NoDrills;
    if (scores.size() == 1) return Trend::FirstDrill;
    // Equal halves, at most kTrendHalf each, taken from the end: with an odd count such as 3, half
    // is 1 and the oldest score is not compared.
    const std::size_t half = std::min<std::size_t>(scores.size() / 2, kTrendHalf);
    const std::span<const int> newer = scores.last(half);
    const std::span<const int> older = scores.subspan(scores.size() - 2 * half, half);
    const double change = Mean(newer) - Mean(older);
    if (change >= kChange) return Trend::Rising;
    if (change <= -kChange) return Trend::Falling;
    return Trend::Flat;
}

const char* TrendName(Trend trend) {
    switch (trend) {
        case Trend::Rising: return "rising";
        case Trend::Flat: return "flat";
        case Trend::Falling: return "falling";
        case Trend::FirstDrill: return "first drill";
        case Trend::NoDrills: return "no drills";
    }
    return "";
}

DrillSummary SummarizeDrill(const History& history, int drill, const Moment& now) {
    DrillSummary summary;
    const std::int64_t today = LocalDay(now);
    const std::int64_t thisMonday = WeekStart(today);
    Average sevenDays, thisWeek, lastWeek;
    std::vector<int> trendScores;
    for (const HistoryRow& row : history.rows) {
        if (row.drill != drill) continue;
        ++summary.count;
        if (!summary.best || row.score > *summary.best) summary.best = row.score;
        const std::int64_t day = LocalDay(row.finishedAt);
        // Today and the six days before it: if today is day 100, days 94 to 100 count and a later
        // date does not.
        if (day <= today && day > today - 7) sevenDays.Add(row.score);
        if (day >= thisMonday && day < thisMonday + 7) thisWeek.Add(row.score);
        if (day >= thisMonday - 7 && day < thisMonday) lastWeek.Add(row.score);
    }
    summary.lastSevenDays = sevenDays.Value();
    summary.thisWeek = thisWeek.Value();
    summary.lastWeek = lastWeek.Value();

    // The latest rows, gathered from the end so a long history costs one pass over them.
    for (auto row = history.rows.rbegin(); row != history.rows.rend(); ++row) {
        if (row->drill != drill) continue;
        summary.recent.push_back(*row);
        if (static_cast<int>(summary.recent.size()) == kRecentDrills) break;
    }
    // Gathered newest first; TrendOf takes the end of its span as the newer scores, so the order
    // must be turned round.
    std::reverse(summary.recent.begin(), summary.recent.end());
    for (const HistoryRow& row : summary.recent) trendScores.push_back(row.score);
    summary.trend = TrendOf(trendScores);
    return summary;
}

std::int64_t FirstDayOfWeeks(const Moment& now, int weeks) {
    // The current week is one of the weeks: 1 gives this week's first day, 3 goes back 14 days
    // further.
    return WeekStart(LocalDay(now)) - 7 * static_cast<std::int64_t>(weeks - 1);
}

std::vector<int> DrillsPerDay(const History& history, const Moment& now, int weeks) {
    const std::int64_t firstDay = FirstDayOfWeeks(now, weeks);
    std::vector<int> days(static_cast<std::size_t>(7 * weeks), 0);
    for (const HistoryRow& row : history.rows) {
        // Becomes an index from the first day; rows outside the window fall below 0 or past the
        // end and are skipped.
        const std::int64_t day = LocalDay(row.finishedAt) - firstDay;
        if (day >= 0 && day < static_cast<std::int64_t>(days.size())) ++days[static_cast<std::size_t>(day)];
    }
    return days;
}

int DrillsThisWeek(const History& history, const Moment& now) {
    const std::vector<int> week = DrillsPerDay(history, now, 1);
    int count = 0;
    for (const int drills : week) count += drills;
    return count;
}

}  // namespace history
