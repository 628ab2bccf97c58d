/*
 * Takes CSV lines apart, turns number fields into ints, quotes text for a column and reports
 * skipped rows. SplitFields hands out views into the caller's line, so that text must outlive
 * them.
 */
#include "progress/csv_fields.h"

namespace history {

bool SplitFields(std::string_view line, std::span<std::string_view> fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t comma = line.find(',');
        const bool last = i + 1 == fields.size();
        // Every field but the last needs a comma after it: with three fields, "1,2" fails at the
        // second and "1,2,3,4" at the third.
        if ((comma == std::string_view::npos) != last) return false;
        fields[i] = line.substr(0, comma);
        line.remove_prefix(last ? line.size() : comma + 1);
    }
    return true;
}

std::optional<int> ParseNumber(std::string_view text, Sign sign) {
    bool negative = false;
    if (sign == Sign::Allowed && !text.empty() && text[0] == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // Seven digits reach 9999999 at most, so the sum below cannot overflow a 32-bit int. A lone
    // "-" is empty by now and fails.
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::string CsvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        // A quote inside is doubled: a"b becomes "a""b".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

void SaySkippedRows(std::FILE* err, std::string_view whose, int badRows, bool tornTail, std::string_view fileName) {
    const int skipped = badRows + (tornTail ? 1 : 0);
    if (skipped == 0) return;
    std::fprintf(err, "yume-math: %.*sskipped %d damaged %s of %.*s\n", static_cast<int>(whose.size()), whose.data(),
                 skipped, skipped == 1 ? "row" : "rows", static_cast<int>(fileName.size()), fileName.data());
}

}  // namespace history
