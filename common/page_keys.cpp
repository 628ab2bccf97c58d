#include "common/page_keys.h"

#include "platform/platform.h"

void PageKeys::Open() {
    openedAt_ = platform::GetMilliseconds();
    armed_.reset();
}

int PageKeys::Pressed(std::initializer_list<int> keys) {
    const bool gapPassed = platform::MillisecondsSince(openedAt_) > kPageKeyGapMs;
    int pressed = 0;
    for (const int key : keys) {
        if (key <= 0 || key >= static_cast<int>(armed_.size())) continue;
        const bool held = platform::IsKeyDown(key) == platform::KeyState::Held;
        const std::size_t bit = static_cast<std::size_t>(key);
        if (!held) {
            armed_.set(bit);
        } else if (armed_.test(bit) && gapPassed && pressed == 0) {
            armed_.reset(bit);  // once per press: held on, it waits to be let go
            pressed = key;
        }
    }
    return pressed;
}
