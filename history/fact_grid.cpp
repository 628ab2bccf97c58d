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

// A number or mark centred in its cell: the font's glyphs are about as wide as the size for
// marks and half of it per digit.
void DrawCentred(int cellX, int cellY, int cell, int size, unsigned int colour, const char* text, int widthInHalves) {
    platform::DrawText(cellX + (cell - size * widthInHalves / 2) / 2, cellY + (cell - size) / 2, colour, "%s", text);
}

}  // namespace

const FactMark& MarkOf(history::FactState state) { return kMarks[static_cast<int>(state)]; }

const char* OperationSign(int kind) { return kind == Subtraction ? "−" : kind == Multiplication ? "×" : "+"; }

int FactGridSize(int kind, int cell) { return (LastOperand(kind) - FirstOperand(kind) + 2) * cell; }

void DrawFactGrid(const history::OperationFacts& operation, int x, int y, int cell) {
    const int kind = operation.kind, first = FirstOperand(kind), last = LastOperand(kind);
    const int numberSize = cell * 6 / 10;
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
    // pixel of a line, blank or not. The face's × is narrower, so the few shaky facts are drawn
    // one by one on their cells.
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
    const FactMark& shaky = MarkOf(history::FactState::Shaky);
    const int markSize = cell * 7 / 10;
    platform::SetDefaultFontSize(markSize);
    for (const history::FactStanding& fact : operation.facts) {
        if (fact.state != history::FactState::Shaky) continue;
        DrawCentred(x + (fact.right - first + 1) * cell, y + (fact.left - first + 1) * cell, cell, markSize,
                    Colour(shaky), shaky.mark, 2);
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
