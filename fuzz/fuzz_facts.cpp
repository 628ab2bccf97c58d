// libFuzzer harness: reads the input as facts.csv, as the fact map, `--facts` and the report
// do. Every row read is a question a drill could have asked and timed (inside the banks'
// ranges, at most the drill's sixty seconds on screen, typed no longer than shown), and formats
// back to a line that reads as the same row.
#include <cstdint>
#include <string_view>

#include "progress/fact_file.h"
#include "fuzz/fuzz_require.h"

namespace {

constexpr int kLongestShownMs = 61000;  // fact_file.cpp's bound: sixty seconds and the last frame

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const history::Facts facts = history::ParseFacts(bytes);
    fuzz::Require(facts.badRows >= 0);
    for (const history::FactRow& row : facts.rows) {
        fuzz::Require(history::IsFactInRange(row.kind, row.left, row.right));
        fuzz::Require(row.shownMs >= 0 && row.shownMs <= kLongestShownMs);
        fuzz::Require(row.typedMs >= 0 && row.typedMs <= row.shownMs);
        fuzz::RequireSameRowBack(row, history::FormatFactRow, history::ParseFactRow);
    }
    return 0;
}
