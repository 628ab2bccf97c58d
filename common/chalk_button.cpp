// Buttons in chalk: four ruled lines and a centred word.
#include "common/chalk_button.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// The board face inks a line's middle about four fifths of its size below the line's top.
constexpr int kInkMiddleFifths = 4;

}  // namespace

void DrawButtonEdge(const chalk::Box& box, bool lit) {
    const unsigned int colour = chalk::Colour(lit ? chalk::kYellow : chalk::kChalkWhite);
    const int edge = lit ? chalk::kLitButtonEdge : chalk::kButtonEdge;
    const int right = box.x + box.width - 1, bottom = box.y + box.height - 1;
    platform::DrawLine(box.x, box.y, right, box.y, colour, edge);
    platform::DrawLine(right, box.y, right, bottom, colour, edge);
    platform::DrawLine(right, bottom, box.x, bottom, colour, edge);
    platform::DrawLine(box.x, bottom, box.x, box.y, colour, edge);
}

void DrawButton(const chalk::Box& box, const char* label, int labelSize, bool lit) {
    DrawButtonEdge(box, lit);
    platform::SetDefaultFontSize(labelSize);
    const int x = box.x + (box.width - platform::GetTextWidth(label)) / 2;
    const int y = box.y + box.height / 2 - labelSize * kInkMiddleFifths / 5;
    platform::DrawText(x, y, chalk::Colour(lit ? chalk::kYellow : chalk::kWhite), "%s", label);
}

void DrawHoldBar(const chalk::Box& box, double done) {
    const int length = static_cast<int>(box.width * std::clamp(done, 0.0, 1.0));
    if (length <= 0) return;
    const int y = box.y + box.height - chalk::kHoldBarThickness;
    platform::DrawLine(box.x, y, box.x + length, y, chalk::Colour(chalk::kYellow), chalk::kHoldBarThickness);
}
