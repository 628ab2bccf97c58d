/*
 * Builds the report as one string, each helper returning a finished piece of HTML that its caller
 * appends. ReportHtml writes the head with the style sheet, then the class sheet if asked for,
 * then a sheet per child in the order given. The sheets take their figures from the summary
 * functions and their drawings from the figure functions, and share the moment now, so every week
 * on the page is counted from the same instant. Nothing is kept between calls.
 */
#include "report/report_page.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "common/game_types.h"
#include "common/operands.h"
#include "progress/fact_summary.h"
#include "progress/history_summary.h"
#include "report/html_text.h"
#include "report/report_figures.h"
#include "report/summary_words.h"

namespace history {
namespace {

// Print first: an A4 sheet per child, black on white, marks that differ in shape so a
// black-and-white printer keeps them apart; colour only helps on screen.
constexpr const char* kStyle = R"(
@page { size: A4; margin: 12mm; }
* { box-sizing: border-box; }
body { margin: 0; background: #fff; color: #000;
  font-family: "IPAGothic", "IPAPGothic", "Noto Sans CJK JP", sans-serif; font-size: 10.5pt; }
.sheet { width: 186mm; padding: 4mm; margin: 0 auto; break-after: page; page-break-after: always; }
.sheet:last-child { break-after: auto; page-break-after: auto; }
h1 { font-size: 18pt; margin: 0 0 2mm 0; }
h2 { font-size: 12pt; margin: 3mm 0 1mm 0; border-bottom: 0.4mm solid #000; }
p { margin: 1mm 0; }
.drills { display: flex; flex-wrap: wrap; gap: 2mm 4mm; }
.drill { width: 85mm; }
.drill h3 { font-size: 10.5pt; margin: 0; }
.chart { display: block; width: 84mm; height: auto; }
.axis { stroke: #000; stroke-width: 1; }
.best { stroke: #c0392b; stroke-width: 1.5; stroke-dasharray: 6 4; }
.score { fill: none; stroke: #1f4e9c; stroke-width: 2; }
.dot { fill: #1f4e9c; }
.scale { font-size: 9px; text-anchor: end; fill: #000; }
.calendar { display: block; }
.weekday { font-size: 10px; fill: #000; }
.week { font-size: 9px; text-anchor: middle; fill: #000; }
.played { fill: #2e7d32; stroke: #000; stroke-width: 1; }
.rest { fill: #fff; stroke: #888; stroke-width: 1; }
.row { display: flex; gap: 8mm; align-items: flex-start; }
.maps { display: flex; gap: 3mm; align-items: flex-start; }
table.facts { border-collapse: collapse; font-size: 7.5pt; }
table.facts th, table.facts td { width: 4.6mm; height: 4.6mm; padding: 0; text-align: center; border: 0.2mm solid #bbb; }
table.facts th { background: #eee; }
.sure { color: #000; } .slow { color: #b36b00; } .shaky { color: #c0392b; font-weight: bold; } .none { color: #999; }
.legend span { font-size: 12pt; }
table.list { border-collapse: collapse; font-size: 9pt; }
table.list th, table.list td { border: 0.2mm solid #888; padding: 0.3mm 2mm; text-align: left; }
table.list th { white-space: nowrap; }
.word { border: 0.4mm solid #000; border-radius: 2mm; padding: 2mm; margin-top: 3mm; }
)";

// Keeps the first ten characters of the formatted moment as its date; the sheets and the page
// title all shorten a moment here, so they print dates alike.
std::string Day(const Moment& moment) { return FormatMoment(moment).substr(0, 10); }

std::string DrillBlock(const DrillSummary& summary, int drill) {
    // DrillLabel returns a plain pointer, and two pointers cannot be joined with +, hence the
    // std::string around it. A drill without a best prints ー, so it is not mistaken for a best of
    // 0.
    std::string html = "<div class=\"drill\"><h3>" + std::string(DrillLabel(drill)) + "　" +
                       std::to_string(summary.count) + "かい　さいこう " +
                       (summary.best ? std::to_string(*summary.best) : "ー") + "</h3>";
    html += ScoreChartSvg(summary);
    html += "<p>今週の平均 " + AverageText(summary.thisWeek, "ー") + "　先週の平均 " + AverageText(summary.lastWeek, "ー") + "</p>";
    return html + "</div>";
}

std::string PracticeList(const FactSummary& facts) {
    const std::vector<FactStanding> list = NeedPractice(facts, Mixed, kPracticeListLength);
    // With nothing to practise a sentence stands in for the table, which would otherwise print as
    // a heading row alone.
    if (list.empty()) return "<p>いま、れんしゅうが ひつような しきは ありません。</p>";
    std::string html = "<table class=\"list\"><tr><th>しき</th><th>いまの ようす</th><th>ためした かいすう</th></tr>";
    for (const FactStanding& fact : list)
        html += "<tr><td>" + FactText(fact) + "</td><td>" + MarkOf(fact.state).mark + " " +
                MarkOf(fact.state).label + "</td><td>" + std::to_string(fact.attempts) + "</td></tr>";
    return html + "</table>";
}

std::string ChildSheet(const ChildRecords& child, const Moment& now) {
    const History& history = child.history;
    const FactSummary& facts = child.facts;
    std::string html = "<section class=\"sheet\"><h1>" + HtmlText(child.name) + "</h1><p>";
    // front and back may only be called when there are rows. The span reads as first to last day
    // because the rows are taken to be in the order played, which the choice of the last drill
    // below relies on too.
    if (history.rows.empty()) html += "まだ記録がありません";
    else html += Day(history.rows.front().finishedAt) + " 〜 " + Day(history.rows.back().finishedAt);
    html += "　ドリル " + std::to_string(history.rows.size()) + "かい</p>";

    html += "<h2>さいきんの 30かい（点線は さいこう）</h2><div class=\"drills\">";
    // Counts through the drill numbers, so the four must stay consecutive from Subtraction to
    // Mixed; a drill never played still gets its block.
    for (int drill = Subtraction; drill <= Mixed; ++drill) html += DrillBlock(SummarizeDrill(history, drill, now), drill);
    html += "</div>";

    // Both calls take the same now and the same number of weeks, because the squares carry no
    // dates of their own: a different count in one would put the wrong Monday over each column.
    html += "<div class=\"row\"><div><h2>れんしゅうした日（8週間）</h2>" +
            CalendarSvg(DrillsPerDay(history, now, kCalendarWeeks), FirstDayOfWeeks(now, kCalendarWeeks)) +
            "<p>ぬった日は ドリルを した日</p></div>";
    html += "<div><h2>れんしゅうが ひつような しき</h2>" + PracticeList(facts) + "</div></div>";

    html += "<h2>おぼえぐあい</h2>" + FactLegend() + "<div class=\"maps\">";
    for (const int kind : kOperations) html += FactMapTable(facts.Of(kind));
    html += "</div>";

    // Her word is on one drill's trend: the one played last, named so a parent knows which.
    const int lastDrill = history.rows.empty() ? Subtraction : history.rows.back().drill;
    const Trend trend = SummarizeDrill(history, lastDrill, now).trend;
    const std::string about = history.rows.empty() ? "" : "（" + std::string(DrillLabel(lastDrill)) + "の ドリル）";
    html += "<p class=\"word\">ほしのユメ" + about + "：" + TrendLine(trend, 1) + TrendLine(trend, 2) + "</p>";
    return html + "</section>";
}

// The facts that the most children have shaky, then slow; at most kClassHardFacts.
std::string HardFactsOfClass(const std::vector<ChildRecords>& children) {
    // Indexing creates a missing fact at (0, 0), so only facts that some child has shaky or slow
    // get an entry. A fact shaky for two children and slow for one ends as (2, 1).
    std::map<std::tuple<int, int, int>, std::pair<int, int>> counts;  // fact -> (shaky, slow) children
    for (const ChildRecords& child : children)
        for (const OperationFacts& operation : child.facts.operations)
            for (const FactStanding& fact : operation.facts) {
                if (fact.state == FactState::Shaky) ++counts[{fact.kind, fact.left, fact.right}].first;
                if (fact.state == FactState::Slow) ++counts[{fact.kind, fact.left, fact.right}].second;
            }
    std::vector<std::pair<std::tuple<int, int, int>, std::pair<int, int>>> hard(counts.begin(), counts.end());
    // Pairs compare by their first number and then their second, so (3, 0) comes before (2, 5),
    // and (2, 5) before (2, 1). Equal pairs keep the map's order of kind, left and right, which
    // makes the list the same on every run.
    std::stable_sort(hard.begin(), hard.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    // Cut only after sorting, so that the facts dropped are the ones fewest children struggle
    // with.
    if (hard.size() > static_cast<std::size_t>(kClassHardFacts)) hard.resize(kClassHardFacts);
    if (hard.empty()) return "<p>にがてな しきは まだ ありません。</p>";
    std::string html = "<table class=\"list\"><tr><th>しき</th><th>" + std::string(MarkOf(FactState::Shaky).mark) +
                       " にがてな 子</th><th>" + MarkOf(FactState::Slow).mark + " ゆっくりな 子</th></tr>";
    for (const auto& [fact, children] : hard) {
        // Rebuilds just enough of a standing for FactText: the tuple's order must match the first
        // three fields, kind, left and right. In this loop children means the pair of counts and
        // hides the parameter of that name.
        const FactStanding standing{std::get<0>(fact), std::get<1>(fact), std::get<2>(fact)};
        html += "<tr><td>" + FactText(standing) + "</td><td>" + std::to_string(children.first) + "人</td><td>" +
                std::to_string(children.second) + "人</td></tr>";
    }
    return html + "</table>";
}

std::string ClassSheet(const std::vector<ChildRecords>& children, const Moment& now) {
    // Counts the children handed in, so a child whom WriteReport left out for having nothing
    // readable is missing from this number as well as from the table.
    std::string html = "<section class=\"sheet\"><h1>クラスのまとめ</h1><p>" + Day(now) + "　" +
                       std::to_string(children.size()) + "人</p>";
    html += "<h2>今週のドリル</h2><table class=\"list\"><tr><th>なまえ</th><th>ドリルの かいすう</th></tr>";
    for (const ChildRecords& child : children)
        html += "<tr><td>" + HtmlText(child.name) + "</td><td>" +
                std::to_string(DrillsThisWeek(child.history, now)) + "</td></tr>";
    html += "</table><h2>多くの子が にがてな しき</h2>" + HardFactsOfClass(children);
    return html + "</section>";
}

}  // namespace

std::string ReportHtml(const std::vector<ChildRecords>& children, const Moment& now, bool classPage) {
    // The charset stands before the title because the title already holds Japanese text, which a
    // browser could misread without it.
    std::string html = "<!DOCTYPE html>\n<html lang=\"ja\"><head><meta charset=\"utf-8\">"
                       "<title>ほしのユメの算数 きろく " + Day(now) + "</title><style>" + kStyle + "</style></head><body>";
    // The class sheet must come before the children's: the style gives every sheet but the last a
    // page break after it, so it prints alone as the first page.
    if (classPage) html += ClassSheet(children, now);
    for (const ChildRecords& child : children) html += ChildSheet(child, now);
    return html + "</body></html>\n";
}

}  // namespace history
