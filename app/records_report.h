// The R key of the records page: the child's printable report, written beside the family's
// files and opened in the desktop's browser (in a browser tab: a new tab, or a download); and
// the players page's R: one report of every child of the family, as --report --all-players.
//
//   if (exit == RecordsExit::Report) game.records.ShowReport(OpenRecordsReport(game.roster, history::LocalNow()));
//
// The reports go into the folder of the first player's files: a portable run folder's own
// source/file/, else the per-user folder. Each child's is named by their player number and the
// day, yume-math-report-2-2026-12-18.html (never by the typed name, which is data, not a path),
// so one child's R never replaces another's; the family's is yume-math-report-all-<day>.html.
// What they return is for the page: where the report is, and whether a browser opened it, it was
// saved as a download, or the file could not be written at all.
#pragma once

#include <string>

#include "players/players.h"
#include "progress/local_time.h"
#include "pages/records_screen.h"

// Writes and opens the report of the roster's current player; what the page should tell.
ReportNotice OpenRecordsReport(const players::Roster& roster, const history::Moment& now);
// Writes and opens one report of every child of the roster, a first sheet summing them up.
ReportNotice OpenFamilyReport(const players::Roster& roster, const history::Moment& now);
std::string ChildReportName(int player, const history::Moment& now);  // "yume-math-report-2-2026-12-18.html"
std::string FamilyReportName(const history::Moment& now);             // "yume-math-report-all-2026-12-18.html"
// "file://" and the absolute path, each byte outside the unreserved set and '/' as %XX.
std::string FileUrl(const std::string& path);
