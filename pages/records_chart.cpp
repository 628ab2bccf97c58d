#include "pages/records_chart.h"

#include <algorithm>
#include <string>

#include "platform/platform.h"

namespace {

constexpr int kLeft = 110, kRight = 700, kTop = 100, kBottom = 305;
constexpr int kInset = 14;           // between the axis and the first and last slot
constexpr int kDash = 10, kGap = 7;  // the best score's dashed line
constexpr int kDayLabelWidth = 46;   // "12/17" at size 16, with room before the next one

unsigned int ChalkWhite() { return platform::MakeColor(245, 245, 240); }
unsigned int ChalkYellow() { return platform::MakeColor(250, 232, 100); }
unsigned int ChalkPink() { return platform::MakeColor(255, 160, 200); }

int ScoreY(int score, int top) {
    const int clamped = std::clamp(score, 0, top);
    return kBottom - (kBottom - kTop) * clamped / top;
}

int SlotX(int slot) {
    return kLeft + kInset + (kRight - kLeft - 2 * kInset) * slot / (history::kRecentDrills - 1);
}

void DrawAxesAndScale(int top) {
    const int step = top <= 60 ? 10 : top <= 120 ? 20 : 50;
    platform::SetDefaultFontSize(18);
    for (int value = 0; value <= top; value += step) {
        const int y = ScoreY(value, top);
        if (value > 0) {
            platform::SetBlendMode(platform::BlendMode::Translucent, 70);  // faint rulings, like lines wiped with a finger
            platform::DrawLine(kLeft, y, kRight, y, ChalkWhite(), 1);
            platform::SetBlendMode(platform::BlendMode::Opaque, 0);
        }
        platform::DrawText(kLeft - 14 - 10 * static_cast<int>(std::to_string(value).size()), y - 9, ChalkWhite(),
                           "%d", value);
    }
    platform::DrawLine(kLeft, kTop - 8, kLeft, kBottom, ChalkWhite(), 3);
    platform::DrawLine(kLeft, kBottom, kRight + 8, kBottom, ChalkWhite(), 3);
}

void DrawBest(int best, int top) {
    const int y = ScoreY(best, top);
    for (int x = kLeft + 4; x < kRight; x += kDash + kGap)
        platform::DrawLine(x, y, std::min(x + kDash, kRight), y, ChalkPink(), 2);
    platform::SetDefaultFontSize(20);
    platform::DrawText(kRight + 8, y - 10, ChalkPink(), "ベスト %d", best);
}

// A tick under every drill that starts a new day, and the date under as many as fit.
void DrawDays(const std::vector<history::HistoryRow>& rows) {
    platform::SetDefaultFontSize(16);
    int labelEnd = kLeft - kInset;
    std::int64_t previous = 0;
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const std::int64_t day = history::LocalDay(rows[slot].finishedAt);
        if (slot > 0 && day == previous) continue;
        previous = day;
        const int x = SlotX(static_cast<int>(slot));
        platform::DrawLine(x, kBottom + 2, x, kBottom + 7, ChalkWhite(), 2);
        if (x - 8 < labelEnd) continue;
        int month = 0, dayOfMonth = 0;
        history::MonthAndDay(day, month, dayOfMonth);
        platform::DrawText(x - 8, kBottom + 10, ChalkWhite(), "%d/%d", month, dayOfMonth);
        labelEnd = x - 8 + kDayLabelWidth;
    }
}

void DrawScores(const std::vector<history::HistoryRow>& rows, int top) {
    for (std::size_t slot = 1; slot < rows.size(); ++slot)
        platform::DrawLine(SlotX(static_cast<int>(slot - 1)), ScoreY(rows[slot - 1].score, top),
                           SlotX(static_cast<int>(slot)), ScoreY(rows[slot].score, top), ChalkYellow(), 3);
    for (std::size_t slot = 0; slot < rows.size(); ++slot) {
        const int x = SlotX(static_cast<int>(slot)), y = ScoreY(rows[slot].score, top);
        platform::DrawLine(x, y, x, y, ChalkYellow(), 9);
    }
}

}  // namespace

void DrawRecordsChart(const history::DrillSummary& summary) {
    const int top = history::ScaleTop(summary);
    DrawAxesAndScale(top);
    if (summary.recent.empty()) {
        platform::SetDefaultFontSize(30);
        platform::DrawText(245, 185, ChalkWhite(), "まだ きろくが ありません");
        return;
    }
    DrawBest(*summary.best, top);
    DrawDays(summary.recent);
    DrawScores(summary.recent, top);
}
