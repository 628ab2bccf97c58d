/*
 * Draws a button from four chalk lines and a centred label, and tests whether a point falls in the
 * same box, so what is seen and what is tapped share one rectangle.
 */
#include "common/chalk_button.h"

#include "platform/platform.h"

void DrawChalkButton(const chalk::Box& box, const char* label, int size, Lit lit) {
    const unsigned int colour = chalk::Colour(lit == Lit::Yes ? chalk::kYellow : chalk::kChalkWhite);
    const int right = box.x + box.width, bottom = box.y + box.height;
    platform::DrawLine(box.x, box.y, right, box.y, colour, chalk::kButtonEdgeWidth);
    platform::DrawLine(right, box.y, right, bottom, colour, chalk::kButtonEdgeWidth);
    platform::DrawLine(right, bottom, box.x, bottom, colour, chalk::kButtonEdgeWidth);
    platform::DrawLine(box.x, bottom, box.x, box.y, colour, chalk::kButtonEdgeWidth);
    // Centred by the label's own width; its height is taken as its size, since the platform
    // measures widths only.
    platform::SetDefaultFontSize(size);
    // The width is measured after the size is set: a 60 px label in a 180 px box starts 60 px in.
    const int x = box.x + (box.width - platform::GetTextWidth(label)) / 2;
    const int y = box.y + (box.height - size) / 2;
    platform::DrawText(x, y, chalk::Colour(lit == Lit::Yes ? chalk::kYellow : chalk::kWhite), "%s", label);
}

bool BoxHolds(const chalk::Box& box, chalk::Point point) {
    // Right and bottom edges are excluded, so of two boxes that touch only one holds a point.
    return point.x >= box.x && point.x < box.x + box.width && point.y >= box.y && point.y < box.y + box.height;
}
