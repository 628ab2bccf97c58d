// The fact record: one row per question a child was shown, kept in facts.csv beside history.csv.
//
// When a drill's time-up page first shows, the game appends one row for every question of
// that drill (the answered ones and the one left on screen) in one write, in the same frame
// as its history.csv row; a drill left with Space writes nothing. The fact map, `--facts`
// and the report read the rows back through ParseFacts and summarise them (fact_summary.h).
// The format is described in fact_file.cpp.
//
//   std::vector<history::FactRow> rows = ...;   // one drill's questions, in the order shown
//   base::Result<> kept = history::AppendFacts(folder, rows);
//   base::Result<history::Facts> facts = history::LoadFacts(folder);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "progress/local_time.h"

namespace history {

constexpr const char* kFactsFileName = "facts.csv";  // inside the player's folder, beside history.csv
constexpr const char* kFactsHeader = "finished_at,drill,kind,left,right,shown_ms,typed_ms,wrong,answered";
// A drill lasts sixty seconds; a question's time is kept within them and the frame that ended
// them, even when an inactive window let the clock run on, and a longer one is no row.
constexpr int kLongestShownMs = 61000;

// One question as the child met it.
struct FactRow {
    Moment finishedAt;      // the drill's time-up moment: the same text as its history.csv row
    int drill = 0;          // the drill played: Subtraction 1, Multiplication 2, Addition 3, Mixed 4
    bool practice = false;  // a practice drill of that operation rather than the drill itself
    int kind = 0;           // the question's own operation: Subtraction, Multiplication or Addition
    int left = 0;           // the operands as shown
    int right = 0;
    int shownMs = 0;        // first frame on screen to the accepting frame (or to time up)
    int typedMs = 0;        // first digit typed to the accepting frame; 0 when none was typed
    int wrong = 0;          // wrong numbers of the answer's length, and Enter clears
    bool answered = false;  // false for the question on screen at time up
};

// Every complete row of the file, in the order they were written.
struct Facts {
    std::vector<FactRow> rows;
    int badRows = 0;        // complete lines that did not read as a row, left out
    bool tornTail = false;  // the file ended in a line without its line end, left out
};

std::string FactDrillName(int drill, bool practice);        // "mixed", "practice-addition"; "" if none
std::string FormatFactRow(const FactRow& row);             // one line with its line end
std::optional<FactRow> ParseFactRow(std::string_view line);  // without line end; empty if bad
Facts ParseFacts(std::string_view bytes);                   // the file's bytes, as LoadFacts reads them
std::string FactsPath(const std::string& folder);           // folder + "/facts.csv"
// Every row of facts.csv in the folder; a missing file is an empty record.
base::Result<Facts> LoadFacts(const std::string& folder);
// Appends the rows of one drill in one write and syncs them; no rows writes nothing.
base::Result<> AppendFacts(const std::string& folder, const std::vector<FactRow>& rows);
bool IsFactInRange(int kind, int left, int right);          // a question the drill's banks can ask

}  // namespace history
