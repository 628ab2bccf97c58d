// The R key of the records page: the child's printable report, written into the per-user
// folder and opened in the desktop's browser.
//
//   if (exit == RecordsExit::Report) game.records.report = OpenRecordsReport(game.roster, history::LocalNow());
//
// The report covers the child in play and goes to yume-math-report.html in the per-user folder
// (the player's own folder when there is none). What it returns is for the records page: where
// the report is, and whether a browser opened it, or the file could not be written at all.
#pragma once

#include <string>

#include "players/players.h"
#include "progress/local_time.h"
#include "pages/records_screen.h"

// Writes and opens the report of the roster's current player; what the page should tell.
ReportNotice OpenRecordsReport(const players::Roster& roster, const history::Moment& now);
// "file://" and the absolute path, each byte outside the unreserved set and '/' as %XX.
std::string FileUrl(const std::string& path);
