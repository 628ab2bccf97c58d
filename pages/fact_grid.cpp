#include "pages/fact_grid.h"

#include <algorithm>
#include <string>

#include "common/chalk_style.h"
#include "common/game_types.h"
#include "common/operands.h"
#include "platform/platform.h"

namespace {

// Where the face inks its ○ in a mark's square of size s, in hundredths of s: from 7 in and
// 37 down, 86 across and tall (the face sets its glyphs low). The cross's strokes span that
// same square, about as thick as the ○'s line.
constexpr int kGlyphInkLeft = 7, kGlyphInkTop = 37, kGlyphInkSpan = 86;
constexpr int kCrossStrokePerCent = 9;
constexpr int kThinnestStroke = 2;

constexpr int kGridNumberPerCent = 60;  // the operands' size, of a cell
constexpr int kSignHalves = 2;          // the operation's sign is full-width: two halves of the size
constexpr int kRuleWidth = 2;           // the rules under the header row and beside the header column
constexpr int kLegendStep = 140, kLegendRowHeight = 28;
constexpr int kLegendWordAfter = chalk::kLegendSize * 3 / 2;  // a legend's word after its mark

// The faint dot is meant to recede in the grid, but the legend's dot and word must still read
// on the board (a contrast of 5 to 1): the legend draws it in chalk::kLegendGrey.
unsigned int Colour(const FactMark& mark) { return chalk::Colour(chalk::Rgb{mark.red, mark.green, mark.blue}); }
unsigned int HeaderColour() { return chalk::Colour(chalk::kSoftYellow); }
unsigned int RuleColour() { return chalk::Colour(chalk::kChalkWhite); }


// A number or mark centred in its cell: the font's glyphs are about as wide as the size for
// marks and half of it per digit.
void DrawCentred(int cellX, int cellY, int cell, int size, unsigned int colour, const char* text, int widthInHalves) {
    const int width = size * widthInHalves / 2;
    const int left = cellX + (cell - width) / 2, top = cellY + (cell - size) / 2;
    platform::DrawText(left, top, colour, "%s", text);
}

// The corner of the cell of operands (`row`, `column`) in a grid at (x, y) whose first operand is `first`.
int CellX(int x, int column, int first, int cell) { return x + (column - first + 1) * cell; }
int CellY(int y, int row, int first, int cell) { return y + (row - first + 1) * cell; }

}  // namespace

int FactGridCells(int kind) { return OperandsOf(kind).Count() + 1; }

int FactGridSize(int kind, int cell) { return FactGridCells(kind) * cell; }

void DrawFactGrid(const history::OperationFacts& operation, int x, int y, int cell) {
    const int kind = operation.kind, first = OperandsOf(kind).first, last = OperandsOf(kind).last;
    const int numberSize = std::max(cell * kGridNumberPerCent / 100, chalk::kLeastGridNumberSize);
    platform::SetDefaultFontSize(numberSize);
    DrawCentred(x, y, cell, numberSize, HeaderColour(), OperationSign(kind), kSignHalves);
    for (int operand = first; operand <= last; ++operand) {
        const std::string number = std::to_string(operand);
        const int halves = static_cast<int>(number.size());
        DrawCentred(CellX(x, operand, first, cell), y, cell, numberSize, HeaderColour(), number.c_str(), halves);
        DrawCentred(x, CellY(y, operand, first, cell), cell, numberSize, HeaderColour(), number.c_str(), halves);
    }
    const int size = FactGridSize(kind, cell);
    const int ruled = cell - kRuleWidth;  // the rules lie just inside the header's cells
    platform::DrawLine(x + cell, y + ruled, x + size, y + ruled, RuleColour(), kRuleWidth);
    platform::DrawLine(x + ruled, y + cell, x + ruled, y + size, RuleColour(), kRuleWidth);
    // A row's marks of one state go in one line of text, from its first mark to its last, the
    // cells between left as full-width spaces: the face is fixed-pitch and ○, △ and ・ full-width,
    // so at the cell's size they fall on the cells, and a grid costs a few cached lines a frame
    // instead of a text per fact. Each line is trimmed because the software renderer blends every
    // pixel of a line, blank or not. The few shaky facts get their crossed strokes one by one.
    platform::SetDefaultFontSize(cell);
    for (int row = first; row <= last; ++row) {
        for (const history::FactState state : {history::FactState::NotAsked, history::FactState::Sure,
                                               history::FactState::Slow}) {
            std::string line, gap;
            int from = -1;
            for (int column = first; column <= last; ++column) {
                const int index = history::GridIndex(kind, row, column);
                if (index < 0 || operation.facts[static_cast<std::size_t>(index)].state != state) {
                    if (from >= 0) gap += "　";
                    continue;
                }
                if (from < 0) from = column;
                line += gap + MarkOf(state).mark;
                gap.clear();
            }
            if (from >= 0)
                platform::DrawText(CellX(x, from, first, cell), CellY(y, row, first, cell), Colour(MarkOf(state)), "%s",
                                   line.c_str());
        }
    }
    for (const history::FactStanding& fact : operation.facts) {
        if (fact.state != history::FactState::Shaky) continue;
        DrawFactMark(fact.state, CellX(x, fact.right, first, cell), CellY(y, fact.left, first, cell), cell,
                     FactMarkColour(fact.state));
    }
}

unsigned int FactMarkColour(history::FactState state) { return Colour(MarkOf(state)); }

void DrawFactMark(history::FactState state, int x, int y, int size, unsigned int colour) {
    if (state != history::FactState::Shaky) {
        platform::SetDefaultFontSize(size);
        platform::DrawText(x, y, colour, "%s", MarkOf(state).mark);
        return;
    }
    const int stroke = std::max(size * kCrossStrokePerCent / 100, kThinnestStroke);
    const int left = x + size * kGlyphInkLeft / 100, top = y + size * kGlyphInkTop / 100;
    const int span = size * kGlyphInkSpan / 100 - 1;
    platform::DrawLine(left, top, left + span, top + span, colour, stroke);
    platform::DrawLine(left + span, top, left, top + span, colour, stroke);
}

void DrawFactLegend(int x, int y, int columns) {
    const history::FactState order[] = {history::FactState::Sure, history::FactState::Slow, history::FactState::Shaky,
                                        history::FactState::NotAsked};
    for (int i = 0; i < 4; ++i) {
        const int markX = x + i % columns * kLegendStep, markY = y + i / columns * kLegendRowHeight;
        const unsigned int colour = order[i] == history::FactState::NotAsked ? chalk::Colour(chalk::kLegendGrey)
                                                                            : FactMarkColour(order[i]);
        DrawFactMark(order[i], markX, markY, chalk::kLegendSize, colour);
        platform::SetDefaultFontSize(chalk::kLegendSize);
        platform::DrawText(markX + kLegendWordAfter, markY, colour, "%s", MarkOf(order[i]).label);
    }
}
