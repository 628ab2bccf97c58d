/*
 * Loads a folder's history and lays it out as a table or as CSV rows. Both commands read through
 * ReadHistory, which puts its messages on the error stream and keeps them out of the printed
 * report. For one folder the text is printed directly; for several, a callback hands each child's
 * text to PrintEveryPlayer, which does the printing and sets the exit status.
 */
#include "report/history_report.h"

#include <optional>

#include "progress/csv_fields.h"
#include "progress/history_summary.h"

namespace history {
namespace {

// The folder's history, saying on `err` (led by whose it is) how many damaged rows were
// skipped; nothing, after a line saying why, when the file cannot be read.
std::optional<History> ReadHistory(const std::string& folder, const std::string& whose, std::FILE* err) {
    base::Result<History> history = LoadHistory(folder);
    if (!history) {
        std::fprintf(err, "yume-math: %s%s\n", whose.c_str(), history.Reason().c_str());
        return std::nullopt;
    }
    // The counts are read before TakeValue hands the history over on the next line.
    SaySkippedRows(err, whose, history->badRows, history->tornTail, kHistoryFileName);
    return history.TakeValue();
}

}  // namespace

std::string HistoryReport(const History& history, const Moment& now) {
    std::string text;
    // Each line is formatted here in turn; snprintf cuts anything longer than the buffer. The rows
    // repeat the header's column widths, so change both together.
    char line[128];
    std::snprintf(line, sizeof line, "%-14s %6s %5s %13s  %s\n", "drill", "drills", "best", "7-day average",
                  "trend");
    text += line;
    for (int drill = 1; drill <= 4; ++drill) {
        const DrillSummary summary = SummarizeDrill(history, drill, now);
        // A drill without rows still gets its line, with a dash for the best score and the
        // average.
        const std::string best = summary.best ? std::to_string(*summary.best) : "-";
        std::snprintf(line, sizeof line, "%-14s %6d %5s %13s  %s\n", DrillName(drill), summary.count, best.c_str(),
                      AverageText(summary.lastSevenDays, "-").c_str(), TrendName(summary.trend));
        text += line;
    }
    return text;
}

std::string HistoryCsv(const History& history) {
    std::string text = std::string(kHistoryHeader) + "\n";
    // No line end is added here, so FormatRow has to supply it.
    for (const HistoryRow& row : history.rows) text += FormatRow(row);
    return text;
}

int RunHistoryCommand(const std::string& folder, bool csv, const Moment& now, std::FILE* out, std::FILE* err) {
    const std::optional<History> history = ReadHistory(folder, "", err);
    // On failure nothing goes to `out`; ReadHistory has already said why on `err`.
    if (!history) return 1;
    const std::string text = csv ? HistoryCsv(*history) : HistoryReport(*history, now);
    std::fputs(text.c_str(), out);
    return 0;
}

int RunHistoryCommand(const std::vector<PlayerFolder>& players, bool csv, const Moment& now, std::FILE* out,
                      std::FILE* err) {
    return PrintEveryPlayer(players, csv, kHistoryHeader, [&](const PlayerFolder& player) -> std::optional<std::string> {
        const std::optional<History> history = ReadHistory(player.folder, player.name + ": ", err);
        if (!history) return std::nullopt;
        if (!csv) return HistoryReport(*history, now);
        std::string rows;
        // Rows alone, without HistoryCsv's header, because PrintEveryPlayer writes one header for
        // all the children.
        for (const HistoryRow& row : history->rows) rows += FormatRow(row);
        return rows;
    }, out);
}

}  // namespace history
