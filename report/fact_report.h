// The text of `yume-math --facts [--csv] [--all-players]`, for parents and teachers at a
// terminal.
//
//   return history::RunFactsCommand(folder, csv, stdout, stderr);
//   return history::RunFactsCommand(children, csv, stdout, stderr);  // every child's
//
// FactsReport gives, for each operation, how many facts are sure, slow, shaky and not yet
// asked, and the facts that need the most practice; FactsCsv gives one row per fact with its
// figures, for a spreadsheet. Both read the one summary (fact_summary.h) the fact map draws.
// For every child, each report stands under the child's name, and the CSV has one header with
// a player column first.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "progress/fact_summary.h"
#include "report/every_player.h"

namespace history {

constexpr const char* kFactsCsvHeader = "kind,left,right,state,attempts,recent_misses,thinking_ms,answer_ms";

std::string FactsReport(const FactSummary& summary);  // a few lines per operation
std::string FactsCsv(const FactSummary& summary);     // header and a row per fact of every grid
// Prints the report (or with csv the rows) of the folder's facts.csv, and on `err` how many
// damaged rows were skipped; 0, or 1 with a message on `err` when the file cannot be read.
int RunFactsCommand(const std::string& folder, bool csv, std::FILE* out, std::FILE* err);
// The same for every child: each report under a "== name ==" line, or with csv the header led
// by "player," and every child's rows led by their name; messages on `err` name the child. 0, or
// 1 when a child's file cannot be read (the others are still printed).
int RunFactsCommand(const std::vector<PlayerFolder>& players, bool csv, std::FILE* out, std::FILE* err);

}  // namespace history
