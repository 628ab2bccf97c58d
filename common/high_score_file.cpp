#include "common/high_score_file.h"

#include <climits>
#include <cstdio>
#include <string>
#include <utility>

#include "base/log.h"
#include "base/saved_file.h"
#include "common/saved_folders.h"

namespace {

// A score is a few digits; a larger file is not one of the game's and holds no score.
constexpr std::size_t kLargestScoreFile = 64 << 10;

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The bytes of the first of these paths that opens, or why the last one tried did not.
base::Result<std::string> ReadFirst(const std::string& path, const std::string& fallback) {
    base::Result<saved::SavedBytes> read = saved::ReadSavedFile(path, kLargestScoreFile);
    if ((!read || !read->found) && fallback != path) read = saved::ReadSavedFile(fallback, kLargestScoreFile);
    if (!read) return base::Failure{read.Reason()};
    if (!read->found) return base::Failure{"no such file"};
    return std::move(read->bytes);
}

base::Result<int> ScoreIn(const std::string& path, const std::string& fallback) {
    base::Result<std::string> bytes = ReadFirst(path, fallback);
    if (!bytes) return base::Failure{bytes.Reason()};
    const std::optional<int> value = ScanScore(*bytes);
    if (!value) return base::Failure{"no score in it"};
    return *value;
}

}  // namespace

// "%d" scanning done by hand so that a number too large for an int yields nothing instead of
// the undefined result of sscanf.
std::optional<int> ScanScore(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && IsScanSpace(text[at])) ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (at == text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > limit) return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

base::Result<int> ReadHighScore(const char* path) {
    // Before the first best is written to its own folder, the data folder's template counts.
    base::Result<int> score = ScoreIn(StoredScorePath(path), path);
    if (!score) base::Log("best score not read: %s: %s", path, score.Reason().c_str());
    return score;
}

base::Result<> WriteHighScore(const char* given, int score) {
    const std::string path = StoredScorePath(given);
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", score);
    base::Result<> written = saved::ReplaceFile(path, std::string_view(text, static_cast<std::size_t>(length)));
    if (!written) base::Log("best score %d not kept: %s", score, written.Reason().c_str());
    return written;
}
