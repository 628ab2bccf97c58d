#include "pages/records_chart.h"

#include <algorithm>
#include <string>

#include "common/chalk_style.h"
#include "platform/platform.h"

namespace {

constexpr int kLeft = 110, kRight = 700, kTop = 100, kBottom = 305;
constexpr int kInset = 14;           // between the axis and the first and last slot
constexpr int kDash = 10, kGap = 7;  // the best score's dashed line
constexpr int kDayLabelWidth = 46;   // "12/17" at size 16, with room before the next one
// The chalk's strokes, in pixels.
constexpr int kRulingWidth = 1, kAxisWidth = 3, kBestWidth = 2, kTickWidth = 2, kScoreWidth = 3;
constexpr int kScorePoint = 9;       // a drill's dot on the line
constexpr int kRulingAlpha = 70;     // faint rulings, like lines wiped with a finger
constexpr int kAxisOverhang = 8;     // the axes run on past the box's top and right
// The labels around the box, from the point they label.
constexpr int kScaleGap = 14, kScaleDigitWidth = 10, kScaleRaise = 9;  // a score left of its ruling, centred on it
constexpr int kBestLabelGap = 8, kBestLabelRaise = 10;                  // ベスト right of the box, centred on its line
constexpr int kTickFrom = 2, kTickTo = 7;                               // a day's tick under the axis
constexpr int kDayLabelBack = 8, kDayLabelDown = 10;                    // a date under its tick
constexpr chalk::Point kEmptyNotePlace{245, 185};                       // the note while there are no drills

unsigned int ChalkWhite() { return chalk::Colour(chalk::kChalkWhite); }
unsigned int ChalkYellow() { return chalk::Colour(chalk::kSoftYellow); }
unsigned int ChalkPink() { return chalk::Colour(chalk::kChalkPink); }

int ScoreY(int score, int top) {
    const int clamped = std::clamp(score, 0, top);
    return kBottom - (kBottom - kTop) * clamped / top;
}

int SlotX(int slot) {
    return kLeft + kInset + (kRight - kLeft - 2 * kInset) * slot / (history::kRecentDrills - 1);
}

void DrawAxesAndScale(int top) {
    const int step = top <= 60 ? 10 : top <= 120 ? 20 : 50;
    platform::SetDefaultFontSize(chalk::kChartScaleSize);
    for (int value = 0; value <= top; value += step) {
        const int y = ScoreY(value, top);
        if (value > 0) {
            platform::SetBlendMode(platform::BlendMode::Translucent, kRulingAlpha);
            platform::DrawLine(kLeft, y, kRight, y, ChalkWhite(), kRulingWidth);
            platform::SetBlendMode(platform::BlendMode::Opaque, 0);
        }
        const int digits = static_cast<int>(std::to_string(value).size());
        platform::DrawText(kLeft - kScaleGap - kScaleDigitWidth * digits, y - kScaleRaise, ChalkWhite(), "%d", value);
    }
    platform::DrawLine(kLeft, kTop - kAxisOverhang, kLeft, kBottom, ChalkWhite(), kAxisWidth);
    platform::DrawLine(kLeft, kBottom, kRight + kAxisOverhang, kBottom, ChalkWhite(), kAxisWidth);
}

void DrawBest(int best, int top) {
    const int y = ScoreY(best, top);
    for (int x = kLeft + 4; x < kRight; x += kDash + kGap)
        platform::DrawLine(x, y, std::min(x + kDash, kRight), y, ChalkPink(), kBestWidth);
    platform::SetDefaultFontSize(chalk::kChartBestSize);
    platform::DrawText(kRight + kBestLabelGap, y - kBestLabelRaise, ChalkPink(), "ベスト %d", best);
}

// A tick under every drill that starts a new day, and the date under as many as fit.
void DrawDays(const std::vector<history::HistoryRow>& rows) {
    platform::SetDefaultFontSize(chalk::kChartDaySize);
    int labelEnd = kLeft - kInset;
    std::int64_t previous = 0;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const std::int64_t day = history::LocalDay(rows[slot].finishedAt);
        if (slot > 0 && day == previous) continue;
        previous = day;
        const int x = SlotX(static_cast<int>(slot));
        platform::DrawLine(x, kBottom + kTickFrom, x, kBottom + kTickTo, ChalkWhite(), kTickWidth);
        const int labelX = x - kDayLabelBack;
        if (labelX < labelEnd) continue;
        int month = 0, dayOfMonth = 0;
        history::MonthAndDay(day, month, dayOfMonth);
        platform::DrawText(labelX, kBottom + kDayLabelDown, ChalkWhite(), "%d/%d", month, dayOfMonth);
        labelEnd = labelX + kDayLabelWidth;
    }
}

void DrawScores(const std::vector<history::HistoryRow>& rows, int top) {
    for (std::size_t slot = 1; slot < rows.size(); ++slot)
        platform::DrawLine(SlotX(static_cast<int>(slot - 1)), ScoreY(rows[slot - 1].score, top),
                           SlotX(static_cast<int>(slot)), ScoreY(rows[slot].score, top), ChalkYellow(), kScoreWidth);
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const int x = SlotX(static_cast<int>(slot)), y = ScoreY(rows[slot].score, top);
        platform::DrawLine(x, y, x, y, ChalkYellow(), kScorePoint);
    }
}

}  // namespace

void DrawRecordsChart(const history::DrillSummary& summary) {
    const int top = history::ScaleTop(summary);
    DrawAxesAndScale(top);
    if (summary.recent.empty()) {
        platform::SetDefaultFontSize(chalk::kChartEmptySize);
        platform::DrawText(kEmptyNotePlace.x, kEmptyNotePlace.y, ChalkWhite(), "まだ きろくが ありません");
        return;
    }
    DrawBest(*summary.best, top);
    DrawDays(summary.recent);
    DrawScores(summary.recent, top);
}
