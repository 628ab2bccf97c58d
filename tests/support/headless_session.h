// The fixture every screen test starts from: the headless platform, started in a fresh run
// folder, and frames run the way the frame loop runs them.
//
//   class MyTest : public testing_support::HeadlessSession {};
//   TEST_F(MyTest, X) {
//       Frame([&] { menu.RunMenu(&scene, &record, false); });
//       EXPECT_EQ(SoundStarts("config2.mp3"), 1);
//   }
//
// Frame() clears, runs the screen, presents (moving the virtual clock 17, 17, 16 ms) and
// pumps messages. Keys are scripted with HoldFor or platform::headless::HoldKey. The
// functions below read what the last presented frame drew; sound_counts.h, included here,
// what has sounded so far.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "support/sound_counts.h"
#include "support/test_support.h"

namespace testing_support {

using platform::headless::DrawCall;

class HeadlessSession : public ::testing::Test {
protected:
    HeadlessSession();            // installs the headless backend and starts the platform
    ~HeadlessSession() override;  // ends the platform

    void Frame(const std::function<void()>& screen);  // one presented frame
    static int Now();                                 // platform::GetMilliseconds()
    static void HoldFor(int code, int ms);            // the key held from now for ms
    static void SelectBlackboardFace();               // the default font, as start-up leaves it

    RunFolder folder;  // the working directory of the test
};

// The last frame's draw calls of the picture loaded from "source/画像/<name>".
std::vector<DrawCall> ImageCalls(const std::string& name);
// Indexes in the last frame's draw calls of the picture "source/画像/<name>".
std::vector<int> ImageIndexes(const std::string& name);
// The last presented frame's text draw calls, in drawing order.
std::vector<DrawCall> TextCalls();
// The one text draw call with exactly this text, or nothing.
std::optional<DrawCall> TextCall(const std::string& text);

}  // namespace testing_support
