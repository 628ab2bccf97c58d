// The text of `yume-math --history [--csv] [--all-players]`, for parents and teachers at a
// terminal.
//
// HistoryReport gives one line per drill (count, best, average over the last 7 days,
// trend) under a header line; HistoryCsv gives the header and every complete row as
// history.csv holds them, leaving out torn and bad lines. RunHistoryCommand loads the file
// from one child's folder and prints one or the other, for main to call when it sees the flag;
// given every child's folder, it prints each table under the child's name, or one CSV with a
// player column first:
//
//   return history::RunHistoryCommand(folder, csv, history::LocalNow(), stdout, stderr);
//   return history::RunHistoryCommand(children, csv, history::LocalNow(), stdout, stderr);
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "progress/history_file.h"
#include "progress/local_time.h"
#include "report/every_player.h"

namespace history {

std::string HistoryReport(const History& history, const Moment& now);  // the per-drill table
std::string HistoryCsv(const History& history);                        // header and rows
// Prints the table (or with csv the rows) of the folder's history.csv, and on `err` how many
// damaged rows were skipped; 0, or 1 with a message on `err` when the file cannot be read.
int RunHistoryCommand(const std::string& folder, bool csv, const Moment& now, std::FILE* out, std::FILE* err);
// The same for every child: each table under a "== name ==" line, or with csv the header led by
// "player," and every child's rows led by their name; 0, or 1 when a child's file cannot be
// read (the message names the child; the others are still printed).
int RunHistoryCommand(const std::vector<PlayerFolder>& players, bool csv, const Moment& now, std::FILE* out,
                      std::FILE* err);

}  // namespace history
