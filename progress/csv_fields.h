// Reading the game's CSV files (history.csv, facts.csv): plain fields, no quotes, one row a line.
//
//   std::string_view fields[4];
//   if (!SplitFields(line, fields)) return std::nullopt;   // exactly four fields
//   std::optional<int> score = ParseNumber(fields[2], Sign::NotAllowed);
//
// The game's own files hold only numbers and fixed words. A report that prints a child's name
// in a column writes it through CsvField, since a name is data and may hold a comma or a quote:
//
//   text += CsvField(name) + "," + FormatRow(row);
//
// ForEachLine walks a file's bytes as every reader does: a byte-order mark at the very start,
// empty lines, the header (also when it repeats) and a carriage return before a line end are
// skipped, and a last line without its line end (the remains of a write cut short) is left to
// the caller's torn flag rather than read. The commands that print a file's figures say what
// the reading left out with SaySkippedRows:
//
//   history::SaySkippedRows(stderr, "ゆい: ", history.badRows, history.tornTail, "history.csv");
#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace history {

enum class Sign { NotAllowed, Allowed };

bool SplitFields(std::string_view line, std::span<std::string_view> fields);  // exactly fields.size()
std::optional<int> ParseNumber(std::string_view text, Sign sign);  // at most seven digits
std::string CsvField(std::string_view text);  // in double quotes, doubled inside, when it holds , " or a line break
// "yume-math: <whose>skipped 3 damaged rows of <file>" on `err`, counting a torn last line as one;
// nothing when no row was left out.
void SaySkippedRows(std::FILE* err, std::string_view whose, int badRows, bool tornTail, std::string_view fileName);

// Calls row(line) for each complete line that is not the header; true when the bytes end in a
// torn line.
template <typename RowFunction>
bool ForEachLine(std::string_view bytes, std::string_view header, RowFunction&& row) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        if (end == std::string_view::npos) return true;
        std::string_view line = bytes.substr(0, end);
        bytes.remove_prefix(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line == header) continue;
        row(line);
    }
    return false;
}

}  // namespace history
