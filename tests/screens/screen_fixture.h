// A headless platform in a fresh run folder, and frames run the way the game loop runs them.
//
// Each test drives one screen's per-frame operation through Frame(), which clears, calls the
// screen, presents (moving the virtual clock 17, 17, 16 ms) and pumps messages. Keys are
// scripted with platform::headless::HoldKey against platform::GetMilliseconds() readings.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/test_support.h"

namespace screens_test {

using platform::headless::DrawCall;

class ScreenTest : public ::testing::Test {
protected:
    ScreenTest();
    ~ScreenTest() override;

    void Frame(const std::function<void()>& screen);  // one presented frame
    static int Now();                                 // platform::GetMilliseconds()
    void HoldFor(int code, int ms);                   // held from now for ms

    testing_support::RunFolder folder;
};

// The last presented frame's draw calls of the picture loaded from "source/画像/<name>".
std::vector<DrawCall> ImageCalls(const std::string& name);
// Checks that the last frame drew the menu portrait's picture for hiddenMode once at (800, 25),
// and not the other one.
void ExpectMenuPortrait(unsigned char hiddenMode);
// The last presented frame's text draw calls, in drawing order.
std::vector<DrawCall> TextCalls();
// The one text draw call with exactly this text, or nothing.
std::optional<DrawCall> TextCall(const std::string& text);
// How many times the sound loaded from "source/サウンド/<name>" was started (or stopped).
int SoundStarts(const std::string& name);
int SoundStops(const std::string& name);

}  // namespace screens_test
