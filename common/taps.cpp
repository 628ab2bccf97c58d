// Taps: the frame's pointer events folded into presses and releases.
#include "common/taps.h"

#include <algorithm>

#include "platform/platform.h"

// Left and top edges are inside, right and bottom outside: with x 10 and width 5, 10 is in and 15
// is out, so adjoining boxes never share a point.
bool BoxHolds(const chalk::Box& box, chalk::Point point) {
    return point.x >= box.x && point.y >= box.y && point.x < box.x + box.width && point.y < box.y + box.height;
}

// Empties the queue, so several taps in one frame are all kept; down_ lasts between calls, so a
// press may end frames later.
void Taps::Collect() {
    tapped_.clear();
    platform::PointerEvent event{};
    while (platform::NextPointerEvent(event)) {
        const chalk::Point at{event.x, event.y};
        switch (event.phase) {
        case platform::PointerPhase::Down: down_ = Press{at, at}; break;
        case platform::PointerPhase::Move:
            if (down_) down_->to = at;
            break;
        case platform::PointerPhase::Up:
            if (down_) tapped_.push_back(Press{down_->from, at});
            down_.reset();
            break;
        }
    }
}

// Only the two ends count: a drag that leaves the box and returns is a tap.
bool Taps::Tapped(const chalk::Box& box) const {
    return std::any_of(tapped_.begin(), tapped_.end(),
                       [&](const Press& tap) { return BoxHolds(box, tap.from) && BoxHolds(box, tap.to); });
}

bool Taps::Pressing(const chalk::Box& box) const { return down_ && BoxHolds(box, down_->from) && BoxHolds(box, down_->to); }

bool Taps::TappedAnywhere() const { return !tapped_.empty(); }
