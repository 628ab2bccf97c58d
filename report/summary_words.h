// The summary in the game's own words and marks, shared by the pages that draw it and the
// report that prints it, so a parent reads the same mark and the same sentence in both.
//
//   const FactMark& mark = MarkOf(history::FactState::Shaky);   // "×", its chalk, "にがて"
//   const char* word = TrendLine(history::Trend::Rising, 1);     // her first line on the trend
//   const char* drill = DrillLabel(Multiplication);              // "かけざん"
#pragma once

#include "progress/fact_summary.h"
#include "progress/history_summary.h"

// A fact state as the map marks it.
struct FactMark {
    const char* mark;                // the glyph of the state
    unsigned char red, green, blue;  // its chalk colour
    const char* label;               // what the legend calls it
};

const FactMark& MarkOf(history::FactState state);            // by state
const char* TrendLine(history::Trend trend, int line);       // her line 1 or 2 on the trend; "" otherwise
const char* DrillLabel(int drill);                           // "ひきざん".."ごちゃまぜ"; the first for others
const char* OperationSign(int kind);                         // "−", "×" or "+": the fact grid's corner
