#include "history/fact_grid.h"

#include <string>

#include "common/game_types.h"
#include "platform/platform.h"

namespace {

// Bright, mid and dark chalk, so the states stay apart in grey as well (luma about 244, 182
// and 132; the faint dot of a fact not asked is 95).
constexpr FactMark kMarks[] = {
    {"・", 95, 95, 95, "まだ"},        // NotAsked
    {"○", 245, 245, 240, "すらすら"},  // Sure
    {"△", 240, 180, 40, "ゆっくり"},   // Slow
    {"×", 240, 80, 120, "にがて"},     // Shaky
};

unsigned int Colour(const FactMark& mark) { return platform::MakeColor(mark.red, mark.green, mark.blue); }
unsigned int HeaderColour() { return platform::MakeColor(250, 232, 100); }
unsigned int RuleColour() { return platform::MakeColor(245, 245, 240); }

int FirstOperand(int kind) { return kind == Multiplication ? 1 : 0; }
int LastOperand(int kind) { return kind == Addition ? 10 : 9; }
const char* Sign(int kind) { return kind == Subtraction ? "−" : kind == Multiplication ? "×" : "+"; }

// A number or mark centred in its cell: the font's glyphs are about as wide as the size for
// marks and half of it per digit.
void DrawCentred(int cellX, int cellY, int cell, int size, unsigned int colour, const char* text, int widthInHalves) {
    platform::DrawText(cellX + (cell - size * widthInHalves / 2) / 2, cellY + (cell - size) / 2, colour, "%s", text);
}

}  // namespace

const FactMark& MarkOf(history::FactState state) { return kMarks[static_cast<int>(state)]; }

int FactGridSize(int kind, int cell) { return (LastOperand(kind) - FirstOperand(kind) + 2) * cell; }

void DrawFactGrid(const history::OperationFacts& operation, int x, int y, int cell) {
    const int kind = operation.kind, first = FirstOperand(kind), last = LastOperand(kind);
    const int numberSize = cell * 6 / 10, markSize = cell * 7 / 10;
    platform::SetDefaultFontSize(numberSize);
    DrawCentred(x, y, cell, numberSize, HeaderColour(), Sign(kind), 2);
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
    platform::SetDefaultFontSize(markSize);
    for (const history::FactStanding& fact : operation.facts) {
        const FactMark& mark = MarkOf(fact.state);
        const int cellX = x + (fact.right - first + 1) * cell, cellY = y + (fact.left - first + 1) * cell;
        DrawCentred(cellX, cellY, cell, markSize, Colour(mark), mark.mark, 2);
    }
}

void DrawFactLegend(int x, int y, int columns) {
    constexpr int kSize = 20, kStep = 140, kRowHeight = 28;
    platform::SetDefaultFontSize(kSize);
    const history::FactState order[] = {history::FactState::Sure, history::FactState::Slow, history::FactState::Shaky,
                                        history::FactState::NotAsked};
    for (int i = 0; i < 4; ++i) {
        const FactMark& mark = MarkOf(order[i]);
        platform::DrawText(x + i % columns * kStep, y + i / columns * kRowHeight, Colour(mark), "%s %s", mark.mark,
                           mark.label);
    }
}
