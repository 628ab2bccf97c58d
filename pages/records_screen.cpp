#include "pages/records_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "base/utf8.h"
#include "pages/records_chart.h"
#include "platform/platform.h"
#include "common/chalk_style.h"
#include "common/dialogue_lines.h"

namespace {


constexpr const char* kHint = "→：おぼえぐあい　R：レポート　スペース・タブ：メニュー";

// Her word on the report, in place of her word on the trend.
struct ReportLines {
    ReportNotice::Outcome outcome;
    const char* lines[2];
};

constexpr ReportLines kReportLines[] = {
    {ReportNotice::Outcome::Opened, {"レポートを ブラウザで ひらきました！", "ファイルは 上に かいた ばしょに あります。"}},
    {ReportNotice::Outcome::NotOpened, {"ブラウザが ひらけませんでした。", "レポートは 上に かいた ばしょに あります。"}},
    {ReportNotice::Outcome::NotWritten, {"レポートを かけませんでした。", "上の フォルダに かきこめないようです。"}},
};

// Where the report is, in place of the chart and the weeks: the folder and the file name each
// under its own label, in the dialogue face (its fallback is fixed-pitch, so a parent can copy
// every character by hand). A long path wraps, after a '/' where it can; when the lines would
// reach the letter, all of them are drawn smaller instead, so none is ever cut.
constexpr int kPathLeft = 100;
constexpr int kPathRight = 780;    // clear of ほしのユメ
constexpr int kPathTop = 100;      // under the heading
constexpr int kPathBottom = 390;   // above the letter
constexpr int kPathGap = 10;       // between the lines, and again before the file's label
constexpr int kPathSizes[] = {24, 20, 16, 13, 11};

void StartVisit(RecordsPage& page, const history::History& history, int drill, const history::Moment& now) {
    page.entryPending = false;
    page.keys.Open();
    page.report = ReportNotice{};
    page.drill = drill;
    page.summary = history::SummarizeDrill(history, drill, now);
}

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

// Dialogue line 1, 2 or 3: her word on the report once R was pressed, else on the trend; then the keys.
const char* DialogueLine(const RecordsPage& page, int line) {
    if (page.report.outcome != ReportNotice::Outcome::None && line != 3) return ReportLine(page.report.outcome, line);
    return RecordsLine(page.summary.trend, line);
}

void DrawDialogue(const RecordsPage& page) {
    ::DrawDialogue(Label::Once, {DialogueLine(page, 1), DialogueLine(page, 2), DialogueLine(page, 3)});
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
    std::vector<std::string> folder, file;
};

// The largest size at which both labels and every line fit above the letter; the smallest else.
PathLines LayOutPath(const ReportNotice& report) {
    PathLines laid;
    for (const int size : kPathSizes) {
        platform::SetDefaultFontSize(size);
        laid = {size, WrapPath(report.folder + "/", kPathRight - kPathLeft), WrapPath(report.file, kPathRight - kPathLeft)};
        const int lines = 2 + static_cast<int>(laid.folder.size() + laid.file.size());
        if (kPathTop + lines * (size + kPathGap) + kPathGap <= kPathBottom) break;
    }
    return laid;
}

int DrawPathLines(int y, const char* label, const std::vector<std::string>& lines, int size) {
    platform::DrawText(kPathLeft, y, platform::MakeColor(255, 255, 0), "%s", label);
    for (const std::string& line : lines) {
        y += size + kPathGap;
        platform::DrawText(kPathLeft, y, platform::MakeColor(255, 255, 255), "%s", line.c_str());
    }
    return y + size + kPathGap;
}

void DrawReportPlace(const ReportNotice& report) {
    platform::SelectFont(chalk::kDialogueFace, platform::Charset::SystemDefault);
    const PathLines laid = LayOutPath(report);
    const int fileY = DrawPathLines(kPathTop, "フォルダ：", laid.folder, laid.size) + kPathGap;
    DrawPathLines(fileY, "ファイル：", laid.file, laid.size);
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
}

}  // namespace

const char* ReportLine(ReportNotice::Outcome outcome, int line) {
    for (const ReportLines& lines : kReportLines)
        if (lines.outcome == outcome && (line == 1 || line == 2)) return lines.lines[line - 1];
    return "";
}

const char* RecordsLine(history::Trend trend, int line) { return line == 3 ? kHint : TrendLine(trend, line); }

RecordsExit RunRecordsPage(RecordsPage& page, const history::History& history, int drill, const history::Moment& now) {
    if (page.entryPending) StartVisit(page, history, drill, now);
    page.pictures.Draw();
    DrawHeading(page);
    if (page.report.outcome == ReportNotice::Outcome::None) {
        DrawRecordsChart(page.summary);
        DrawWeeks(page.summary);
    } else {
        DrawReportPlace(page.report);
    }
    DrawDialogue(page);
    const int key = page.keys.Pressed(
        {platform::KeyEnter, platform::KeySpace, platform::KeyTab, platform::KeyRight, platform::KeyR});
    if (key == 0) return RecordsExit::Stay;
    if (key == platform::KeyR) return RecordsExit::Report;
    page.entryPending = true;
    return key == platform::KeyRight ? RecordsExit::FactMap : RecordsExit::Menu;
}
