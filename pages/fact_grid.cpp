#include "pages/fact_grid.h"

#include <algorithm>
#include <string>

#include "common/game_types.h"
#include "platform/platform.h"

namespace {

// The faint dot is meant to recede in the grid, but the legend's dot and word must still read
// on the board (a contrast of 5 to 1).
constexpr unsigned char kLegendGrey = 210;

// Where the face inks its ○ in a mark's square of size s, in hundredths of s: from 7 in and
// 37 down, 86 across and tall (the face sets its glyphs low). The cross's strokes span that
// same square, about as thick as the ○'s line.
constexpr int kGlyphInkLeft = 7, kGlyphInkTop = 37, kGlyphInkSpan = 86;
constexpr int kCrossStrokePerCent = 9;
constexpr int kThinnestStroke = 2;

constexpr int kLegendSize = 20, kLegendStep = 140, kLegendRowHeight = 28;

unsigned int Colour(const FactMark& mark) { return platform::MakeColor(mark.red, mark.green, mark.blue); }
unsigned int HeaderColour() { return platform::MakeColor(250, 232, 100); }
unsigned int RuleColour() { return platform::MakeColor(245, 245, 240); }

int FirstOperand(int kind) { return kind == Multiplication ? 1 : 0; }
int LastOperand(int kind) { return kind == Addition ? 10 : 9; }

// A number or mark centred in its cell: the font's glyphs are about as wide as the size for
// marks and half of it per digit.
void DrawCentred(int cellX, int cellY, int cell, int size, unsigned int colour, const char* text, int widthInHalves) {
    platform::DrawText(cellX + (cell - size * widthInHalves / 2) / 2, cellY + (cell - size) / 2, colour, "%s", text);
}

}  // namespace

int FactGridSize(int kind, int cell) { return (LastOperand(kind) - FirstOperand(kind) + 2) * cell; }

void DrawFactGrid(const history::OperationFacts& operation, int x, int y, int cell) {
    const int kind = operation.kind, first = FirstOperand(kind), last = LastOperand(kind);
    const int numberSize = std::max(cell * 6 / 10, kLeastGridNumberSize);
    platform::SetDefaultFontSize(numberSize);
    DrawCentred(x, y, cell, numberSize, HeaderColour(), OperationSign(kind), 2);
    for (int operand = first; operand <= last; ++operand) {
        const int at = (operand - first + 1) * cell;
        const std::string number = std::to_string(operand);
        const int halves = static_cast<int>(number.size());
        DrawCentred(x + at, y, cell, numberSize, HeaderColour(), number.c_str(), halves);
        DrawCentred(x, y + at, cell, numberSize, HeaderColour(), number.c_str(), halves);
    }
    const int size = FactGridSize(kind, cell);
    platform::DrawLine(x + cell, y + cell - 2, x + size, y + cell - 2, RuleColour(), 2);
    platform::DrawLine(x + cell - 2, y + cell, x + cell - 2, y + size, RuleColour(), 2);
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
                platform::DrawText(x + (from - first + 1) * cell, y + (row - first + 1) * cell, Colour(MarkOf(state)), "%s",
                                   line.c_str());
        }
    }
    for (const history::FactStanding& fact : operation.facts) {
        if (fact.state != history::FactState::Shaky) continue;
        DrawFactMark(fact.state, x + (fact.right - first + 1) * cell, y + (fact.left - first + 1) * cell, cell,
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
        const unsigned int colour = order[i] == history::FactState::NotAsked
                                        ? platform::MakeColor(kLegendGrey, kLegendGrey, kLegendGrey)
                                        : FactMarkColour(order[i]);
        DrawFactMark(order[i], markX, markY, kLegendSize, colour);
        platform::SetDefaultFontSize(kLegendSize);
        platform::DrawText(markX + kLegendSize * 3 / 2, markY, colour, "%s", MarkOf(order[i]).label);
    }
}
