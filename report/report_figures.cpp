/*
 * Draws the report's figures as strings of SVG and HTML: a score chart, a calendar of days played,
 * and the fact map with its legend. Each function depends only on its arguments and the layout
 * constants here, and returns a complete element. Positions are whole numbers in the drawing's own
 * units, with y growing downwards. Colours and line styles are left to the page, which finds the
 * parts by their class names.
 */
#include "report/report_figures.h"

#include <algorithm>
#include <set>

#include "report/summary_words.h"
#include "progress/local_time.h"

namespace history {
namespace {

constexpr int kChartWidth = 320, kChartHeight = 100;
// The plot lies inside the chart's 320 by 100; the margin on the left holds the scale's numbers.
constexpr int kPlotLeft = 28, kPlotRight = 312, kPlotTop = 8, kPlotBottom = 90;
constexpr int kDaySquare = 18, kDayPitch = 26;  // the calendar's squares and their spacing, wide enough for "12/28"
constexpr int kWeekdayColumn = 16;             // left of the squares: the weekdays' names
constexpr int kDateRow = 14;                   // above the squares: each week's Monday
constexpr const char* kWeekdays[] = {"月", "火", "水", "木", "金", "土", "日"};

// A higher score means a smaller y: with top 40, a score of 30 gives 90 - 82 * 30 / 40 = 29.
// Scores outside the scale are drawn on its edge. `top` must be above 0, as it is the divisor.
int ScoreY(int score, int top) {
    return kPlotBottom - (kPlotBottom - kPlotTop) * std::clamp(score, 0, top) / top;
}

// Slot 0 lies on the left edge and slot 29 on the right, so 30 slots make 29 gaps. The spacing is
// fixed: fewer drills leave the right side empty rather than spreading out.
int SlotX(int slot) { return kPlotLeft + (kPlotRight - kPlotLeft) * slot / (kRecentDrills - 1); }

// The map and the legend both take their class from here, so a state looks the same in each. The
// page's styles must use these same words.
const char* StateClass(FactState state) {
    switch (state) {
        case FactState::Sure: return "sure";
        case FactState::Slow: return "slow";
        case FactState::Shaky: return "shaky";
        case FactState::NotAsked: break;
    }
    return "none";
}

}  // namespace

std::string ScoreChartSvg(const DrillSummary& summary) {
    const int top = ScaleTop(summary);
    std::string svg = "<svg class=\"chart\" viewBox=\"0 0 " + std::to_string(kChartWidth) + " " +
                      std::to_string(kChartHeight) + "\" width=\"" + std::to_string(kChartWidth) + "\" height=\"" +
                      std::to_string(kChartHeight) + "\">";
    const std::string left = std::to_string(kPlotLeft), right = std::to_string(kPlotRight);
    const std::string bottom = std::to_string(kPlotBottom);
    svg += "<line class=\"axis\" x1=\"" + left + "\" y1=\"" + std::to_string(kPlotTop) + "\" x2=\"" + left +
           "\" y2=\"" + bottom + "\"/>";
    svg += "<line class=\"axis\" x1=\"" + left + "\" y1=\"" + bottom + "\" x2=\"" + right + "\" y2=\"" + bottom + "\"/>";
    svg += "<text class=\"scale\" x=\"" + std::to_string(kPlotLeft - 4) + "\" y=\"" + std::to_string(kPlotTop + 8) +
           "\">" + std::to_string(top) + "</text>";
    svg += "<text class=\"scale\" x=\"" + std::to_string(kPlotLeft - 4) + "\" y=\"" + bottom + "\">0</text>";
    // The best covers all the drill's rows, so this line can stand above every dot when that score
    // is older than the recent ones.
    if (summary.best) {
        const std::string y = std::to_string(ScoreY(*summary.best, top));
        svg += "<line class=\"best\" x1=\"" + left + "\" y1=\"" + y + "\" x2=\"" + right + "\" y2=\"" + y + "\"/>";
    }
    std::string points;
    for (std::size_t slot = 0; slot < summary.recent.size(); ++slot) {
        const std::string x = std::to_string(SlotX(static_cast<int>(slot)));
        const std::string y = std::to_string(ScoreY(summary.recent[slot].score, top));
        // The same coordinates serve the dot and the line through the dots.
        points += (points.empty() ? "" : " ") + x + "," + y;
        svg += "<circle class=\"dot\" cx=\"" + x + "\" cy=\"" + y + "\" r=\"2.5\"/>";
    }
    // A line needs two points; a single drill shows as a dot alone.
    if (summary.recent.size() > 1) svg += "<polyline class=\"score\" points=\"" + points + "\"/>";
    return svg + "</svg>";
}

// `firstDay` must be a Monday and index 0 of the counts must be that day, because the rows are
// labelled from Monday down without checking.
std::string CalendarSvg(const std::vector<int>& drillsPerDay, std::int64_t firstDay) {
    // Whole weeks only, and the width follows from it, so the counts should come in sevens. Twelve
    // weeks give 16 + 12 * 26 = 328.
    const int weeks = static_cast<int>(drillsPerDay.size() / 7);
    const std::string width = std::to_string(kWeekdayColumn + weeks * kDayPitch);
    const std::string height = std::to_string(kDateRow + 7 * kDayPitch);
    std::string svg = "<svg class=\"calendar\" viewBox=\"0 0 " + width + " " + height + "\" width=\"" + width +
                      "\" height=\"" + height + "\">";
    for (int weekday = 0; weekday < 7; ++weekday)
        svg += "<text class=\"weekday\" x=\"0\" y=\"" + std::to_string(kDateRow + weekday * kDayPitch + kDaySquare - 4) +
               "\">" + kWeekdays[weekday] + "</text>";
    for (int week = 0; week < weeks; ++week) {
        int month = 0, dayOfMonth = 0;
        MonthAndDay(firstDay + 7 * week, month, dayOfMonth);
        svg += "<text class=\"week\" x=\"" + std::to_string(kWeekdayColumn + week * kDayPitch + kDaySquare / 2) +
               "\" y=\"" + std::to_string(kDateRow - 4) + "\">" + std::to_string(month) + "/" +
               std::to_string(dayOfMonth) + "</text>";
    }
    for (std::size_t day = 0; day < drillsPerDay.size(); ++day) {
        // Weeks run across and weekdays down: day 9 is column 1, row 2, at x = 16 + 26 = 42 and y
        // = 14 + 52 = 66.
        const int x = kWeekdayColumn + static_cast<int>(day / 7) * kDayPitch;
        const int y = kDateRow + static_cast<int>(day % 7) * kDayPitch;
        // Any count above 0 looks the same, and days still to come, being 0, are drawn as rest.
        svg += "<rect class=\"" + std::string(drillsPerDay[day] > 0 ? "played" : "rest") + "\" x=\"" +
               std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(kDaySquare) +
               "\" height=\"" + std::to_string(kDaySquare) + "\"/>";
    }
    return svg + "</svg>";
}

std::string FactMapTable(const OperationFacts& operation) {
    // The sets drop repeats and sort, which gives the rows and columns in ascending order whatever
    // the order of the grid.
    std::set<int> lefts, rights;
    for (const FactStanding& fact : GridOf(operation.kind)) {
        lefts.insert(fact.left);
        rights.insert(fact.right);
    }
    std::string html = "<table class=\"facts\"><tr><th>" + std::string(OperationSign(operation.kind)) + "</th>";
    for (const int right : rights) html += "<th>" + std::to_string(right) + "</th>";
    html += "</tr>";
    for (const int left : lefts) {
        html += "<tr><th>" + std::to_string(left) + "</th>";
        for (const int right : rights) {
            const int index = GridIndex(operation.kind, left, right);
            // Not every pair of a row and a column need be a fact of the operation; an empty cell
            // keeps the later columns aligned.
            if (index < 0) {
                html += "<td></td>";
                continue;
            }
            // Relies on `facts` holding the whole grid in the order GridIndex counts it; a shorter
            // or reordered list would show wrong states or read past the end.
            const FactState state = operation.facts[static_cast<std::size_t>(index)].state;
            html += "<td class=\"" + std::string(StateClass(state)) + "\">" + MarkOf(state).mark + "</td>";
        }
        html += "</tr>";
    }
    return html + "</table>";
}

std::string FactLegend() {
    std::string html = "<p class=\"legend\">";
    // The states are listed by hand, so a new one has to be added here as well as in StateClass.
    for (const FactState state : {FactState::Sure, FactState::Slow, FactState::Shaky, FactState::NotAsked})
        html += "<span class=\"" + std::string(StateClass(state)) + "\">" + MarkOf(state).mark + "</span> " +
                MarkOf(state).label + "　";
    return html + "</p>";
}

}  // namespace history
