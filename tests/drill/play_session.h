// A headless platform in a fresh run folder, and one Play frame as the frame loop runs it.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "drill/drill_state.h"
#include "drill/play_screens.h"
#include "drill/question_bank.h"
#include "drill/scene.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/game_frames.h"
#include "support/test_support.h"

namespace drill_testing {

namespace headless = platform::headless;

using PlayScreenFunction = void (*)(ModeRecord*, unsigned char);

class PlaySession : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        platform::PlatformInit();
        StartDrills();  // as start-up leaves them, whatever an earlier test did
    }
    void TearDown() override { platform::PlatformEnd(); }

    // One Play frame: what the frame loop does for a play mode, minus the background.
    void Frame(PlayScreenFunction screen) {
        platform::ClearScreen();
        LoadPlayAssets();
        screen(&modeRecord, hiddenMode);
        platform::FlipScreen();
        platform::PumpMessages();
    }

    static std::optional<std::string> Question() { return testing_support::TextAt(100, 100); }
    static std::optional<std::string> Remaining() { return testing_support::TextAt(100, 400); }
    static std::optional<std::string> Score() { return testing_support::TextAt(100, 300); }

    // The answer field's text on the last frame, or nullopt when no field was drawn.
    static std::optional<std::string> Field() {
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.kind == headless::DrawCall::InputField) return call.text;
        return std::nullopt;
    }

    // How often the sound loaded from `path` started, so far.
    static int Starts(const std::string& path) {
        int count = 0;
        for (const headless::SoundEvent& event : headless::Sounds())
            if (event.path == path && event.started) ++count;
        return count;
    }

    static void Type(const std::string& text) { headless::TypeText(headless::Now(), text); }

    ModeRecord modeRecord;
    unsigned char hiddenMode = 0;

private:
    testing_support::RunFolder runFolder_;
};

// The question text a bank's mode shows.
inline std::string QuestionText(const ::Question& q, const char* op) {
    return std::to_string(q.left) + op + std::to_string(q.right) + "=";
}

}  // namespace drill_testing
