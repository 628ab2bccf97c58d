#include "pages/records_screen.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/utf8.h"
#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/hint_buttons.h"
#include "pages/records_chart.h"
#include "platform/desktop.h"
#include "platform/platform.h"

namespace {

constexpr const char* kHint = "→：おぼえぐあい　R：レポート　スペース・タブ：メニュー";
// The same keys as buttons, from the first tap on.
constexpr int kFactMapButtonWidth = 200, kReportButtonWidth = 150;
constexpr HintButton kFactMapButton{"→ おぼえぐあい", HintButtonBox(kHintButtonsLeft, kFactMapButtonWidth)};
constexpr HintButton kReportButton{"レポート", HintButtonBox(NextButtonLeft(kFactMapButton), kReportButtonWidth)};
constexpr HintButton kMenuButton = MenuButtonAt(NextButtonLeft(kReportButton));

// Her word on the report, in place of her word on the trend.
struct ReportLines {
    ReportNotice::Outcome outcome;
    const char* lines[2];
};

constexpr ReportLines kReportLines[] = {
    {ReportNotice::Outcome::Opened, {"レポートを ブラウザで ひらきました！", "ファイルは 上に かいた ばしょに あります。"}},
    {ReportNotice::Outcome::SavedAsDownload, {"レポートを ダウンロードに ほぞんしました！", "ファイルの なまえは 上に かいて あります。"}},
    {ReportNotice::Outcome::NotOpened, {"ブラウザが ひらけませんでした。", "レポートは 上に かいた ばしょに あります。"}},
    {ReportNotice::Outcome::NotWritten, {"レポートを かけませんでした。", "上の フォルダに かきこめないようです。"}},
};

// Where the report is, in place of the chart and the weeks: the folder and the file name each
// under its own label, in the chalk face, whose own Latin letters read plainly at these sizes
// (the letter's face stands in as a fixed-pitch gothic thickened to the game's weight, and
// blurs each small "m" into a blob); a path with a character the chalk face lacks is written in
// the letter's face, which has them all, so a parent can still copy every character. A host with no folder a parent sees (a browser tab) shows the file name alone, under a
// label that says it was saved as a download where it was. A long path wraps, after a '/' where
// it can; when the lines would reach the letter, all of them are drawn smaller instead, so none
// is ever cut.
constexpr int kPathLeft = 100;
constexpr int kPathRight = 780;    // clear of ほしのユメ
constexpr int kPathTop = 100;      // under the heading
constexpr int kPathBottom = 390;   // above the letter
constexpr int kPathGap = 10;       // between the lines, and again before the file's label

constexpr chalk::Point kDrillCountPlace{520, 45};  // ぜんぶで Nかい, beside the heading
constexpr chalk::Point kPlayerPlace{520, 15};      // whose records: 「ゆい さん」 over the count
constexpr chalk::Point kThisWeekPlace{100, 345};   // under the chart: this week's average
constexpr chalk::Point kLastWeekPlace{430, 345};   // and last week's beside it

unsigned int White() { return chalk::Colour(chalk::kWhite); }
unsigned int Yellow() { return chalk::Colour(chalk::kYellow); }

void DrawAverage(chalk::Point place, unsigned int colour, const char* label, const std::optional<double>& average) {
    if (average) {
        platform::DrawText(place.x, place.y, colour, "%s：%.1f", label, *average);
    } else {
        platform::DrawText(place.x, place.y, colour, "%s：ー", label);
    }
}

void DrawHeading(int drill, const std::string& player, const history::DrillSummary& summary) {
    platform::SetDefaultFontSize(chalk::kPageHeadingSize);
    platform::DrawText(chalk::kPageHeadingPlace.x, chalk::kPageHeadingPlace.y, White(), "%sのきろく", DrillLabel(drill));
    platform::SetDefaultFontSize(chalk::kRecordsPlayerSize);
    platform::DrawText(kPlayerPlace.x, kPlayerPlace.y, Yellow(), "%s さん", player.c_str());
    platform::SetDefaultFontSize(chalk::kDrillCountSize);
    platform::DrawText(kDrillCountPlace.x, kDrillCountPlace.y, White(), "ぜんぶで %dかい", summary.count);
}

void DrawWeeks(const history::DrillSummary& summary) {
    platform::SetDefaultFontSize(chalk::kWeekAverageSize);
    DrawAverage(kThisWeekPlace, Yellow(), "今週の平均", summary.thisWeek);
    DrawAverage(kLastWeekPlace, White(), "先週の平均", summary.lastWeek);
}

// Dialogue line 1, 2 or 3: her word on the report once R was pressed, else on the trend; then the keys.
const char* DialogueLine(const ReportNotice& report, history::Trend trend, int line) {
    if (report.outcome != ReportNotice::Outcome::None && line != 3) return ReportLine(report.outcome, line);
    return RecordsLine(trend, line);
}

void DrawDialogue(const ReportNotice& report, history::Trend trend) {
    ::DrawDialogue(Label::Once, {DialogueLine(report, trend, 1), DialogueLine(report, trend, 2),
                                 platform::PointerEverUsed() ? nullptr : DialogueLine(report, trend, 3)});
}

// The path in lines no wider than `width` in the font and size set: broken after a '/' where it
// can, and inside a part between two '/' only when that part alone is too wide.
std::vector<std::string> WrapPath(const std::string& path, int width) {
    std::vector<std::string> lines(1);
    const auto fits = [width](const std::string& text) { return platform::GetTextWidth(text.c_str()) <= width; };
    const auto add = [&](const std::string& piece) {
        if (!lines.back().empty() && !fits(lines.back() + piece)) lines.emplace_back();
        lines.back() += piece;
    };
    std::string piece;
    const auto addPiece = [&] {
        if (fits(piece)) {
            add(piece);
        } else {
            for (std::size_t at = 0; at < piece.size();) {
                const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(piece, at);
                const std::size_t length = character ? character->length : 1;
                add(piece.substr(at, length));
                at += length;
            }
        }
        piece.clear();
    };
    for (const char c : path) {
        piece += c;
        if (c == '/') addPiece();
    }
    if (!piece.empty()) addPiece();
    return lines;
}

struct PathLines {
    int size = 0;
    std::vector<std::string> folder, file;  // folder: none where no folder is shown
};

// The largest size at which the labels and every line fit above the letter; the smallest else.
PathLines LayOutPath(const ReportNotice& report, bool showFolder) {
    PathLines laid;
    for (const int size : chalk::kReportPlaceSizes) {
        platform::SetDefaultFontSize(size);
        laid = {size, {}, WrapPath(report.file, kPathRight - kPathLeft)};
        if (showFolder) laid.folder = WrapPath(report.folder + "/", kPathRight - kPathLeft);
        const int lines = (showFolder ? 2 : 1) + static_cast<int>(laid.folder.size() + laid.file.size());
        if (kPathTop + lines * (size + kPathGap) + kPathGap <= kPathBottom) break;
    }
    return laid;
}

int DrawPathLines(int y, const char* label, const std::vector<std::string>& lines, int size) {
    platform::DrawText(kPathLeft, y, Yellow(), "%s", label);
    for (const std::string& line : lines) {
        y += size + kPathGap;
        platform::DrawText(kPathLeft, y, White(), "%s", line.c_str());
    }
    return y + size + kPathGap;
}

const char* PathFace(const ReportNotice& report) {
    const std::string path = report.folder + "/" + report.file;
    return platform::RegisteredFaceDraws(chalk::kBoardFace, path.c_str()) ? chalk::kBoardFace : chalk::kDialogueFace;
}

void DrawReportPlace(const ReportNotice& report) {
    platform::SelectFont(PathFace(report), platform::Charset::SystemDefault);
    const bool showFolder = platform::Host().hasFoldersAParentSees;
    const PathLines laid = LayOutPath(report, showFolder);
    const int fileY = showFolder ? DrawPathLines(kPathTop, "フォルダ：", laid.folder, laid.size) + kPathGap : kPathTop;
    const bool download = report.outcome == ReportNotice::Outcome::SavedAsDownload;
    DrawPathLines(fileY, download ? "ダウンロードした ファイル：" : "ファイル：", laid.file, laid.size);
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
}

}  // namespace

const char* ReportLine(ReportNotice::Outcome outcome, int line) {
    for (const ReportLines& lines : kReportLines)
        if (lines.outcome == outcome && (line == 1 || line == 2)) return lines.lines[line - 1];
    return "";
}

const char* RecordsLine(history::Trend trend, int line) { return line == 3 ? kHint : TrendLine(trend, line); }

void RecordsPage::Open(const history::History& history, int drill, const std::string& player,
                       const history::Moment& now) {
    opening_ = true;
    report_ = ReportNotice{};
    drill_ = drill;
    player_ = player;
    summary_ = history::SummarizeDrill(history, drill, now);
}

void RecordsPage::ShowReport(ReportNotice report) { report_ = std::move(report); }

RecordsExit RecordsPage::RunFrame() {
    if (opening_) {
        opening_ = false;
        keys_.Open();
    }
    pictures_.Draw();
    DrawHeading(drill_, player_, summary_);
    if (report_.outcome == ReportNotice::Outcome::None) {
        DrawRecordsChart(summary_);
        DrawWeeks(summary_);
    } else {
        DrawReportPlace(report_);
    }
    DrawDialogue(report_, summary_.trend);
    taps_.Collect();
    if (platform::PointerEverUsed()) DrawHintButtons({kFactMapButton, kReportButton, kMenuButton}, taps_);
    if (taps_.Tapped(kFactMapButton.box)) return RecordsExit::FactMap;
    if (taps_.Tapped(kReportButton.box)) return RecordsExit::Report;
    if (taps_.Tapped(kMenuButton.box)) return RecordsExit::Menu;
    const int key = keys_.Pressed(
        {platform::KeyEnter, platform::KeySpace, platform::KeyTab, platform::KeyRight, platform::KeyR});
    if (key == 0) return RecordsExit::Stay;
    if (key == platform::KeyR) return RecordsExit::Report;
    return key == platform::KeyRight ? RecordsExit::FactMap : RecordsExit::Menu;
}
