// The figures of the printable report, as inline SVG and HTML tables: no picture files, no
// script, nothing fetched. Each takes a summary the game and the commands also read, so the
// page, the records page, the fact map and `--history` / `--facts` never disagree.
//
//   html += history::ScoreChartSvg(history::SummarizeDrill(records, Addition, now));
//   html += history::FactMapTable(factSummary.Of(Multiplication));
//
// Every tag and attribute here is written by this code; a child's data only ever reaches the
// page through HtmlText (html_text.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "progress/fact_summary.h"
#include "progress/history_summary.h"

namespace history {

// The last kRecentDrills scores as a line, the best as a dashed line, on a scale from 0.
std::string ScoreChartSvg(const DrillSummary& summary);
// A strip of weeks side by side, a square per day (Monday at the top), filled when played;
// each week headed by its Monday's date (firstDay is the first week's, a local day number) and
// each row by its weekday, so a parent can find any day.
std::string CalendarSvg(const std::vector<int>& drillsPerDay, std::int64_t firstDay);
// The operation's grid with the fact map's mark for each fact's state, in its own colour.
std::string FactMapTable(const OperationFacts& operation);
// The four marks with the words the fact map's legend gives them.
std::string FactLegend();

}  // namespace history
