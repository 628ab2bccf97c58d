// What a harness that checks properties calls on each: a property that does not hold is a
// finding, so the harness stops there as a crash would, and libFuzzer keeps the input.
//
//   fuzz::Require(row.score <= 999);
//   fuzz::RequireSameRowBack(row, history::FormatRow, history::ParseRow);
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline void Require(bool holds) {  // aborts when `holds` is false
    if (!holds) std::abort();
}

// A row read from a file writes (`format`, with its line end) a line that reads (`parse`,
// without it) as a row writing the same line: what a reader keeps, a writer keeps too.
template <typename Row>
void RequireSameRowBack(const Row& row, std::string (*format)(const Row&),
                        std::optional<Row> (*parse)(std::string_view)) {
    const std::string line = format(row);
    Require(!line.empty() && line.back() == '\n');
    const std::optional<Row> again = parse(std::string_view(line).substr(0, line.size() - 1));
    Require(again.has_value() && format(*again) == line);
}

}  // namespace fuzz
