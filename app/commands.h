// The commands that print and exit without a window: the --history and --facts reports for
// one player or every one, the printable --report, --players and --add-player. Each prints for a parent or teacher at
// a terminal (or a script) and returns the exit status. main calls UseUserFolders first, so
// they see the players and files the game would see:
//
//   UseUserFolders(std::nullopt);
//   return RunCommand(line, history::LocalNow(), stdout, stderr);
//
//   --players             1  プレイヤー1
//                         2  ゆい
//   --add-player ゆい     2 (the new number)
//
// A report without --player or --all-players covers the player last chosen. A name that is no
// player's, or a name --add-player refuses, gets one line on `err` and status 2; --add-player
// writes only under the per-user folder's players/. --report writes one HTML file (--out, else
// yume-math-report.html in the working folder) and prints its path.
#pragma once

#include <cstdio>

#include "app/command_line.h"
#include "progress/local_time.h"

// Runs the History, Facts, Report, Players or AddPlayer command of `line`; its exit status.
int RunCommand(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err);
