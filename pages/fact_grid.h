// A fact grid in chalk: one operation's facts as a table, each cell marked with its state.
//
// DrawFactGrid draws the grid of `operation` with its top-left corner at (x, y) and square
// cells of `cell` pixels: a header row and column of operands, then a cell per fact (the
// subtraction grid is a triangle, the others squares). The four states differ in mark as
// well as in colour, so they read apart without colour and in grey:
//   sure: ○ in white;  slow: △ in amber;  shaky: × in red;  not asked: a faint ・.
// The face's × is a small glyph, so the cross is drawn as two chalk strokes over the same
// square as ○ and △ (DrawFactMark); the grid, its legend and the practice lists draw every mark
// that way. The row and column numbers are never smaller than kLeastGridNumberSize. These
// functions leave the default font size changed. FactGridSize tells how much room a grid takes.
#pragma once

#include "progress/fact_summary.h"
#include "report/summary_words.h"

constexpr int kLeastGridNumberSize = 14;  // the operands' size in the smallest grids

int FactGridSize(int kind, int cell);  // width and height, header included
void DrawFactGrid(const history::OperationFacts& operation, int x, int y, int cell);
void DrawFactLegend(int x, int y, int columns);  // the four marks with their words, `columns` a row
unsigned int FactMarkColour(history::FactState state);  // the mark's chalk, as the grid draws it
// The mark of `state` in `colour`, filling the square of `size` pixels at (x, y) as a grid cell holds it.
void DrawFactMark(history::FactState state, int x, int y, int size, unsigned int colour);
