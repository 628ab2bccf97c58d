// The printable report: one self-contained HTML page, an A4 sheet per child, for a parent to
// print or a teacher to collect. It loads nothing, runs no script, and draws its figures with
// inline SVG and CSS; in print, each child starts a new sheet.
//
//   std::vector<history::ChildRecords> children = {{"ゆい", history, history::SummarizeFacts(facts)}};
//   const std::string html = history::ReportHtml(children, history::LocalNow(), false);
//
// A child's sheet: the name, the dates of the first and last drill and how many; each drill's
// last 30 scores with the best dashed, this week's average against last week's; the days
// practised over the last eight weeks, each week headed by its Monday's date and each row by
// its weekday; the three fact maps with the fact map's marks; the ten facts that need the most
// practice with how often each was tried; ほしのユメ's word on the trend of the drill played
// last, naming that drill. Every column heading says what its figures count.
// With `classPage`, a first sheet sums up the class: each child's drills this week, and the
// facts the most children find hard. Every figure comes from history_summary.h and
// fact_summary.h, and names and texts from the files go through HtmlText.
#pragma once

#include <string>
#include <vector>

#include "progress/fact_summary.h"
#include "progress/history_file.h"
#include "progress/local_time.h"

namespace history {

constexpr int kCalendarWeeks = 8;  // the days-practised strip
constexpr int kClassHardFacts = 10;  // facts on the class sheet

struct ChildRecords {
    std::string name;  // as the child's name file holds it: data, escaped on the page
    History history;
    FactSummary facts;  // the summary, not the rows: a year of questions is megabytes a child
};

std::string ReportHtml(const std::vector<ChildRecords>& children, const Moment& now, bool classPage);

}  // namespace history
