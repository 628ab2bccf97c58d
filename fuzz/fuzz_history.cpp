// libFuzzer harness: reads the input as history.csv, as the records page and `--history` do.
// Whatever the bytes, every row read is one a drill could have written (a drill, a score of at
// most 999), formats back to a line that reads as the same row, and every summary of it can be
// made, its best inside the chart's scale.
#include <cstdint>
#include <string_view>

#include "progress/history_file.h"
#include "progress/history_summary.h"
#include "fuzz/fuzz_require.h"

namespace {

constexpr int kMostScore = 999;  // history_file.cpp's bound on a drill's score
// A fixed "now" inside the rows' usual years, so the weekly figures see some of them.
constexpr history::Moment kNow{1797500000, 9 * 3600};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const history::History history = history::ParseHistory(bytes);
    fuzz::Require(history.badRows >= 0);
    for (const history::HistoryRow& row : history.rows) {
        fuzz::Require(row.drill >= 1 && row.drill <= 4);
        fuzz::Require(row.score >= 0 && row.score <= kMostScore);
        fuzz::RequireSameRowBack(row, history::FormatRow, history::ParseRow);
    }
    for (int drill = 1; drill <= 4; ++drill) {
        const history::DrillSummary summary = history::SummarizeDrill(history, drill, kNow);
        fuzz::Require(summary.recent.size() <= static_cast<std::size_t>(history::kRecentDrills));
        fuzz::Require(!summary.best || *summary.best < history::ScaleTop(summary));
    }
    history::DrillsPerDay(history, kNow, 8);
    return 0;
}
