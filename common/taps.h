// What the pointer did to a page's boxes: taps and clicks, the same thing to the game.
//
// A page keeps one Taps while it is shown and calls Collect once a frame, before it asks:
//
//   taps.Collect();
//   if (taps.Tapped(kBackBox)) ...                     // pressed and let go inside the box
//   DrawKey(kOneBox, taps.Pressing(kOneBox));          // lit while the finger rests on it
//
// A tap is a press and its release both inside one box, so a drag from one box to another
// presses neither, and a tap between boxes hits none. A release whose press came before the
// page (on the screen before) is no tap. Boxes are the drawn rectangles of the chalk style.
#pragma once

#include <optional>
#include <vector>

#include "common/chalk_style.h"

bool BoxHolds(const chalk::Box& box, chalk::Point point);  // the point lies inside the box

class Taps {  // what the pointer did to a page's boxes this frame
public:
    void Collect();                                   // takes this frame's pointer events
    bool Tapped(const chalk::Box& box) const;         // down and up both inside box (a tap or click)
    bool Pressing(const chalk::Box& box) const;       // the pointer is down inside box now (for lighting)
    bool TappedAnywhere() const;                      // any completed tap this frame

private:
    struct Press {
        chalk::Point from, to;  // where it went down, and where it is now or was let go
    };
    std::optional<Press> down_;   // the press under way, begun on this page
    std::vector<Press> tapped_;   // presses let go this frame
};
