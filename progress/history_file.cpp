// history.csv: every finished drill, one line each, oldest first.
//
// The file is UTF-8 text (in practice plain ASCII) with lines ended by a line feed. Its
// first line is the header
//
//     finished_at,drill,score,best_before
//
// and every further line is one drill that reached time up, in the order they finished:
//
//     2026-12-17T09:30:00+09:00,subtraction,23,21
//
// - finished_at: the local date and time when the drill's time-up page first showed, with
//   the offset from UTC in force then: YYYY-MM-DDThh:mm:ss followed by +hh:mm or -hh:mm.
//   Exactly 25 characters; no fractions of a second and no "Z".
// - drill: one of subtraction, multiplication, addition, mixed.
// - score: the correct answers of that drill, 0 to 999, decimal digits, no sign. The answer
//   field holds three digits and no child answers sixteen sums a second, so a larger score
//   cannot have come from a drill: its row counts as damaged.
// - best_before: the stored best of that drill before it, as the score file held it
//   (0 when there was none); may carry a leading minus sign, since a best-score file may, and
//   up to seven digits, since it only repeats what that file held.
//
// No field is quoted and none holds a comma, so any spreadsheet opens the file as it is.
//
// Writing (saved::AppendRows, common/saved_file.h). A missing folder is made first. Rows are
// only ever appended, each line with its line end in one write, then the file is synced; a
// newly created file is written with its header and first row in one write and its folder
// is synced too, so the new name survives a power cut. Nothing before the end of the file is
// rewritten, so a kill or power cut at any moment can lose at most the row being written.
//
// Torn lines. A write cut short leaves a last line without its line end. Readers ignore it.
// The next append cuts the file back to just after the last line end, then writes its row:
// the bytes cut are only ever the remains of that one lost row, never a complete line, so
// every earlier row stays exactly as it was. A file without any line end at all holds no
// complete row (not even the header), so it is cut to nothing and starts again with the
// header. The repair runs under an exclusive lock, so two copies of the game never cut
// each other's row.
//
// Reading. Lines are read one by one: the header (also when it repeats), empty lines and a
// carriage return before a line end are skipped; any other line that does not read as a
// row (wrong field count, unknown drill, a date that does not exist, a number out of
// range, a score above 999) is counted as bad and left out, but never removed from the file,
// because it may be a row edited by hand or written by a later version. A byte-order mark at the very start
// is allowed. Files larger than 64 MiB (about 1.4 million rows) are refused rather than read.
#include "progress/history_file.h"

#include "progress/csv_fields.h"

#include "base/saved_file.h"

namespace history {
namespace {

constexpr std::size_t kLargestFile = std::size_t{64} << 20;
// The most a sixty-second drill can score: the answer field's three digits (see the format above).
constexpr int kMostScore = 999;

constexpr const char* kDrillNames[] = {"subtraction", "multiplication", "addition", "mixed"};

}  // namespace

const char* DrillName(int drill) { return drill >= 1 && drill <= 4 ? kDrillNames[drill - 1] : ""; }

std::optional<int> DrillFromName(std::string_view name) {
    for (int drill = 1; drill <= 4; ++drill)
        if (name == kDrillNames[drill - 1]) return drill;
    return std::nullopt;
}

std::string FormatRow(const HistoryRow& row) {
    return FormatMoment(row.finishedAt) + "," + DrillName(row.drill) + "," + std::to_string(row.score) + "," +
           std::to_string(row.bestBefore) + "\n";
}

std::optional<HistoryRow> ParseRow(std::string_view line) {
    std::string_view fields[4];
    if (!SplitFields(line, fields)) return std::nullopt;
    const std::optional<Moment> finishedAt = ParseMoment(fields[0]);
    const std::optional<int> drill = DrillFromName(fields[1]);
    const std::optional<int> score = ParseNumber(fields[2], Sign::NotAllowed);
    const std::optional<int> bestBefore = ParseNumber(fields[3], Sign::Allowed);
    if (!finishedAt || !drill || !score || !bestBefore || *score > kMostScore) return std::nullopt;
    return HistoryRow{*finishedAt, *drill, *score, *bestBefore};
}

std::string HistoryPath(const std::string& folder) { return folder + "/" + kHistoryFileName; }

History ParseHistory(std::string_view bytes) {
    History history;
    history.rows.reserve(bytes.size() / 40);
    history.tornTail = ForEachLine(bytes, kHistoryHeader, [&](std::string_view line) {
        if (std::optional<HistoryRow> row = ParseRow(line)) {
            history.rows.push_back(*row);
        } else {
            ++history.badRows;
        }
    });
    return history;
}

base::Result<History> LoadHistory(const std::string& folder) {
    base::Result<saved::SavedBytes> read = saved::ReadSavedFile(HistoryPath(folder), kLargestFile);
    if (!read) return base::Failure{read.Reason()};
    return ParseHistory(read->bytes);
}

base::Result<> AppendHistoryRow(const std::string& folder, const HistoryRow& row) {
    if (DrillName(row.drill)[0] == '\0') return base::Failure{"no such drill: " + std::to_string(row.drill)};
    // A row that would read back as damaged is not written at all.
    if (row.score < 0 || row.score > kMostScore) return base::Failure{"no such score: " + std::to_string(row.score)};
    return saved::AppendRows(HistoryPath(folder), kHistoryHeader, FormatRow(row));
}

}  // namespace history
