/*
 * Runs the records page one frame per call. The first call of a visit summarizes the chosen
 * drill's history, and later frames draw that kept summary, so a changed history or drill shows
 * only on the next visit. The page itself carries the state between frames, with entryPending
 * marking that a new visit must start. Leaving for the menu or the fact map sets it again; asking
 * for a report does not.
 */
#include "history/records_screen.h"

#include "history/records_chart.h"
#include "platform/platform.h"
#include "common/dialogue_lines.h"

namespace {

constexpr const char* kSpeaker = "ほしのユメ";

// In the order of drill numbers 1 to 4, which DrillLabel turns into indexes 0 to 3; any other
// number gets the first label.
constexpr const char* kDrillLabels[] = {"ひきざん", "かけざん", "たしざん", "ごちゃまぜ"};
constexpr const char* kHint = "→：おぼえぐあい　R：レポート　スペース・タブ：メニュー";

// What she says about the trend, in the words of her results pages.
struct TrendLines {
    history::Trend trend;
    const char* lines[2];
};

// RecordsLine searches by trend, so the order here is free, but a trend without an entry would get
// empty lines.
constexpr TrendLines kTrendLines[] = {
    {history::Trend::NoDrills, {"まだ記録がありませんね。", "まずは一回、プレイしてみてください！"}},
    {history::Trend::FirstDrill, {"はじめての記録ですね！", "ここから一緒に伸ばしていきましょう！"}},
    {history::Trend::Rising, {"すごいです！！記録がどんどん伸びていますよ！", "この調子で続けていきましょうね。"}},
    {history::Trend::Flat, {"安定していますね。", "毎日の積み重ねが大きな力になりますよ！"}},
    {history::Trend::Falling, {"今回は少し調子が出なかったみたいですね。", "めげずにもう一度チャレンジしてみてください。"}},
};

void StartVisit(RecordsPage& page, const history::History& history, int drill, const history::Moment& now) {
    page.entryPending = false;
    page.keys.Open();
    page.notice.clear();
    page.drill = drill;
    page.summary = history::SummarizeDrill(history, drill, now);
}

// A week without an average shows a dash, which keeps it apart from a real average of 0.0.
void DrawAverage(int x, unsigned int colour, const char* label, const std::optional<double>& average) {
    if (average) {
        platform::DrawText(x, 345, colour, "%s：%.1f", label, *average);
    } else {
        platform::DrawText(x, 345, colour, "%s：ー", label);
    }
}

void DrawHeading(const RecordsPage& page) {
    const unsigned int white = platform::MakeColor(255, 255, 255);
    platform::SetDefaultFontSize(45);
    platform::DrawText(60, 25, white, "%sのきろく", DrillLabel(page.drill));
    platform::SetDefaultFontSize(25);
    platform::DrawText(520, 45, white, "ぜんぶで %dかい", page.summary.count);
}

void DrawWeeks(const history::DrillSummary& summary) {
    platform::SetDefaultFontSize(28);
    DrawAverage(100, platform::MakeColor(255, 255, 0), "今週の平均", summary.thisWeek);
    DrawAverage(430, platform::MakeColor(255, 255, 255), "先週の平均", summary.lastWeek);
}

void DrawDialogue(history::Trend trend) {
    platform::SelectFont(kDialogueFace, platform::Charset::SystemDefault);
    DrawSpeakerLine(kSpeaker, RecordsLine(trend, 1), 1);  // her name goes up once
    for (int line = 2; line <= 3; ++line) DrawPlainLine(RecordsLine(trend, line), line - 1);
    // The font choice outlasts this call, and the heading, averages and notice choose only a size,
    // so the board's face must be back before the next frame.
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
}

void DrawNotice(const std::string& notice) {
    if (notice.empty()) return;
    platform::SetDefaultFontSize(18);
    platform::DrawText(100, 378, platform::MakeColor(245, 245, 240), "%s", notice.c_str());
}

}  // namespace

const char* DrillLabel(int drill) { return kDrillLabels[drill >= 1 && drill <= 4 ? drill - 1 : 0]; }

const char* RecordsLine(history::Trend trend, int line) {
    if (line == 3) return kHint;
    for (const TrendLines& lines : kTrendLines)
        if (lines.trend == trend && (line == 1 || line == 2)) return lines.lines[line - 1];
    return "";
}

RecordsExit RunRecordsPage(RecordsPage& page, const history::History& history, int drill, const history::Moment& now) {
    // Has to run before any drawing, as the summary and drill drawn below are set here.
    if (page.entryPending) StartVisit(page, history, drill, now);
    page.pictures.Draw();
    DrawHeading(page);
    DrawRecordsChart(page.summary);
    DrawWeeks(page.summary);
    DrawNotice(page.notice);
    DrawDialogue(page.summary.trend);
    const int key = page.keys.Pressed(
        {platform::KeyEnter, platform::KeySpace, platform::KeyTab, platform::KeyRight, platform::KeyR});
    if (key == 0) return RecordsExit::Stay;
    // Returns before entryPending is set, so the visit goes on after a report and a notice put on
    // the page stays visible. The other keys end the visit, and the next StartVisit clears the
    // notice.
    if (key == platform::KeyR) return RecordsExit::Report;
    page.entryPending = true;
    return key == platform::KeyRight ? RecordsExit::FactMap : RecordsExit::Menu;
}
