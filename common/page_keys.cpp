/*
 * Turns polled key states into one action per release. Open starts the gap and forgets all keys;
 * Pressed then takes a key from armed to pressing to released.
 */
#include "common/page_keys.h"

#include "platform/platform.h"

void PageKeys::Open() {
    openedAt_ = platform::GetMilliseconds();
    armed_.reset();
    pressing_.reset();
}

int PageKeys::Pressed(std::initializer_list<int> keys) {
    const bool gapPassed = platform::MillisecondsSince(openedAt_) > kPageKeyGapMs;
    int released = 0;
    for (const int key : keys) {
        if (key <= 0 || key >= static_cast<int>(armed_.size())) continue;
        const std::size_t bit = static_cast<std::size_t>(key);
        if (platform::IsKeyDown(key) == platform::KeyState::Held) {
            if (armed_.test(bit) && gapPassed) pressing_.set(bit);
            continue;
        }
        // Of two keys let go together, the first listed wins.
        if (pressing_.test(bit) && released == 0) released = key;
        pressing_.reset(bit);
        armed_.set(bit);
    }
    return released;
}
