// facts.csv: every question of every drill that reached time up, one line each, oldest first.
//
// UTF-8 text (in practice plain ASCII), lines ended by a line feed, the first line the header
//
//     finished_at,drill,kind,left,right,shown_ms,typed_ms,wrong,answered
//
// and then one line per question, the questions of a drill in the order they were shown:
//
//     2026-12-17T09:30:00+09:00,mixed,multiplication,7,8,5200,900,1,1
//
// - finished_at: the drill's time-up moment, exactly as its history.csv row has it, so the
//   two files join on it.
// - drill: subtraction, multiplication, addition or mixed; a practice drill of an operation
//   is practice-subtraction, practice-multiplication or practice-addition.
// - kind: the question's own operation, subtraction, multiplication or addition (a mixed
//   drill names each question's).
// - left, right: the operands as shown, inside the ranges the drill's banks use (subtraction
//   0..9 with right <= left, multiplication 1..9, addition 0..10).
// - shown_ms: milliseconds from the question's first frame to the frame that accepted its
//   answer, or to time up; typed_ms: from its first typed digit to that frame (0 when no
//   digit was typed), so at most shown_ms. A drill lasts sixty seconds: both are at most
//   61000 (the sixty seconds and the frame that ended them).
// - wrong: how often the field held a wrong number of the answer's length, or was cleared
//   with Enter, at most 9999 (more than a minute of typing could make); answered: 1, or 0
//   for the question on screen at time up.
//
// A row outside any of these bounds cannot have come from a drill: it counts as damaged.
//
// Writing and reading follow history.csv exactly (appends of whole rows, synced; a torn last
// line ignored and cut by the next append; bad lines counted and kept in the file).
#include "progress/fact_file.h"

#include "common/game_types.h"
#include "common/operands.h"
#include "base/saved_file.h"
#include "progress/csv_fields.h"
#include "progress/history_file.h"

namespace history {
namespace {

constexpr int kMostWrong = 9999;        // more than a minute of typing could make
constexpr std::string_view kPracticePrefix = "practice-";
constexpr int kFieldCount = 9;
// About 2 million questions, thirty years of daily play; a larger file is refused, not read.
constexpr std::size_t kLargestFile = std::size_t{128} << 20;

bool IsOperation(int kind) { return kind == Subtraction || kind == Multiplication || kind == Addition; }

std::optional<bool> ParseFlag(std::string_view text) {
    if (text == "0") return false;
    if (text == "1") return true;
    return std::nullopt;
}

}  // namespace

bool IsFactInRange(int kind, int left, int right) {
    switch (kind) {
        case Subtraction: return kSubtractionOperands.Holds(left) && right >= 0 && right <= left;
        case Multiplication: return kMultiplicationOperands.Holds(left) && kMultiplicationOperands.Holds(right);
        case Addition: return kAdditionOperands.Holds(left) && kAdditionOperands.Holds(right);
        default: return false;
    }
}

std::string FactDrillName(int drill, bool practice) {
    const std::string name = DrillName(drill);
    if (name.empty() || !practice) return name;
    return IsOperation(drill) ? std::string(kPracticePrefix) + name : std::string();
}

std::string FormatFactRow(const FactRow& row) {
    return FormatMoment(row.finishedAt) + "," + FactDrillName(row.drill, row.practice) + "," + DrillName(row.kind) + "," +
           std::to_string(row.left) + "," + std::to_string(row.right) + "," + std::to_string(row.shownMs) + "," +
           std::to_string(row.typedMs) + "," + std::to_string(row.wrong) + "," + (row.answered ? "1" : "0") + "\n";
}

std::optional<FactRow> ParseFactRow(std::string_view line) {
    std::string_view fields[kFieldCount];
    if (!SplitFields(line, fields)) return std::nullopt;
    FactRow row;
    std::string_view drillName = fields[1];
    row.practice = drillName.starts_with(kPracticePrefix);
    if (row.practice) drillName.remove_prefix(kPracticePrefix.size());
    const std::optional<Moment> finishedAt = ParseMoment(fields[0]);
    const std::optional<int> drill = DrillFromName(drillName);
    const std::optional<int> kind = DrillFromName(fields[2]);
    const std::optional<int> left = ParseNumber(fields[3], Sign::NotAllowed);
    const std::optional<int> right = ParseNumber(fields[4], Sign::NotAllowed);
    const std::optional<int> shown = ParseNumber(fields[5], Sign::NotAllowed);
    const std::optional<int> typed = ParseNumber(fields[6], Sign::NotAllowed);
    const std::optional<int> wrong = ParseNumber(fields[7], Sign::NotAllowed);
    const std::optional<bool> answered = ParseFlag(fields[8]);
    if (!finishedAt || !drill || !kind || !left || !right || !shown || !typed || !wrong || !answered) return std::nullopt;
    if (row.practice && !IsOperation(*drill)) return std::nullopt;
    // A mixed drill asks all three operations; any other drill only its own.
    if (!IsOperation(*kind) || (*drill != Mixed && *drill != *kind)) return std::nullopt;
    if (!IsFactInRange(*kind, *left, *right)) return std::nullopt;
    if (*shown > kLongestShownMs || *typed > *shown || *wrong > kMostWrong) return std::nullopt;
    row.finishedAt = *finishedAt;
    row.drill = *drill;
    row.kind = *kind;
    row.left = *left;
    row.right = *right;
    row.shownMs = *shown;
    row.typedMs = *typed;
    row.wrong = *wrong;
    row.answered = *answered;
    return row;
}

Facts ParseFacts(std::string_view bytes) {
    Facts facts;
    facts.rows.reserve(bytes.size() / 48);
    facts.tornTail = ForEachLine(bytes, kFactsHeader, [&](std::string_view line) {
        if (std::optional<FactRow> row = ParseFactRow(line)) {
            facts.rows.push_back(*row);
        } else {
            ++facts.badRows;
        }
    });
    return facts;
}

std::string FactsPath(const std::string& folder) { return folder + "/" + kFactsFileName; }

base::Result<Facts> LoadFacts(const std::string& folder) {
    base::Result<saved::SavedBytes> read = saved::ReadSavedFile(FactsPath(folder), kLargestFile);
    if (!read) return base::Failure{read.Reason()};
    return ParseFacts(read->bytes);
}

base::Result<> AppendFacts(const std::string& folder, const std::vector<FactRow>& rows) {
    if (rows.empty()) return base::Done{};
    std::string text;
    for (const FactRow& row : rows) text += FormatFactRow(row);
    return saved::AppendRows(FactsPath(folder), kFactsHeader, text);
}

}  // namespace history
