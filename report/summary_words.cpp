#include "report/summary_words.h"

#include "common/game_types.h"

namespace {

// Bright, mid and dark chalk, so the states stay apart in grey as well (luma about 244, 182
// and 132; the faint dot of a fact not asked is 95).
constexpr FactMark kMarks[] = {
    {"・", 95, 95, 95, "まだ"},        // NotAsked
    {"○", 245, 245, 240, "すらすら"},  // Sure
    {"△", 240, 180, 40, "ゆっくり"},   // Slow
    {"×", 240, 80, 120, "にがて"},     // Shaky
};

constexpr const char* kDrillLabels[] = {"ひきざん", "かけざん", "たしざん", "ごちゃまぜ"};

// What she says about the trend, in the words of her results pages.
struct TrendLines {
    history::Trend trend;
    const char* lines[2];
};

constexpr TrendLines kTrendLines[] = {
    {history::Trend::NoDrills, {"まだ記録がありませんね。", "まずは一回、プレイしてみてください！"}},
    {history::Trend::FirstDrill, {"はじめての記録ですね！", "ここから一緒に伸ばしていきましょう！"}},
    {history::Trend::Rising, {"すごいです！！記録がどんどん伸びていますよ！", "この調子で続けていきましょうね。"}},
    {history::Trend::Flat, {"安定していますね。", "毎日の積み重ねが大きな力になりますよ！"}},
    {history::Trend::Falling, {"今回は少し調子が出なかったみたいですね。", "めげずにもう一度チャレンジしてみてください。"}},
};

}  // namespace

const FactMark& MarkOf(history::FactState state) { return kMarks[static_cast<int>(state)]; }

const char* TrendLine(history::Trend trend, int line) {
    for (const TrendLines& lines : kTrendLines)
        if (lines.trend == trend && (line == 1 || line == 2)) return lines.lines[line - 1];
    return "";
}

const char* DrillLabel(int drill) { return kDrillLabels[drill >= 1 && drill <= 4 ? drill - 1 : 0]; }

const char* OperationSign(int kind) { return kind == Subtraction ? "−" : kind == Multiplication ? "×" : "+"; }
