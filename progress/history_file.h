// The drill history: one row per drill that reached time up, kept in history.csv.
//
// The caller names the folder (the per-user data folder, or source/file in a portable run
// folder); the file inside it is always "history.csv". When a drill's time-up page first
// shows, AppendHistoryRow adds its row and syncs it; LoadHistory reads every complete row
// back for the records page and `--history`. The format is described in history_file.cpp.
//
//   history::HistoryRow row{history::LocalNow(), Subtraction, score, storedBest};
//   base::Result<> appended = history::AppendHistoryRow(folder, row);
//   if (!appended) base::Log("%s", appended.Reason().c_str());
//
// Neither call throws; a failure comes back as a base::Result with a short reason.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "progress/local_time.h"

namespace history {

constexpr const char* kHistoryFileName = "history.csv";                   // inside the caller's folder
constexpr const char* kHistoryHeader = "finished_at,drill,score,best_before";  // the first line

// One finished drill.
struct HistoryRow {
    Moment finishedAt;   // when its time-up page first showed
    int drill = 0;       // DrillMode: Subtraction 1, Multiplication 2, Addition 3, Mixed 4
    int score = 0;       // correct answers
    int bestBefore = 0;  // the stored best of the drill before this one (0 when none)
};

// Every complete row of the file, in the order they were written.
struct History {
    std::vector<HistoryRow> rows;
    int badRows = 0;         // complete lines that did not read as a row, left out
    bool tornTail = false;   // the file ended in a line without its line end, left out
};

const char* DrillName(int drill);                      // "subtraction"..."mixed"; "" for others
std::optional<int> DrillFromName(std::string_view name);
std::string FormatRow(const HistoryRow& row);          // one line with its line end
std::optional<HistoryRow> ParseRow(std::string_view line);  // without line end; empty if bad
std::string HistoryPath(const std::string& folder);    // folder + "/history.csv"

// Every row of history.csv in the folder; a missing file is an empty history.
base::Result<History> LoadHistory(const std::string& folder);
// Every row of the file's bytes, as LoadHistory reads them (for callers that hold the bytes).
History ParseHistory(std::string_view bytes);
// Appends one row and syncs it; creates the folder and the file when missing.
base::Result<> AppendHistoryRow(const std::string& folder, const HistoryRow& row);

}  // namespace history
