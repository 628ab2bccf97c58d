// A headless platform in a fresh run folder, with the clock past one drill, and one
// results frame as a play screen hands it over.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "drill/drill_state.h"
#include "drill/play_screens.h"
#include "drill/scene.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "results/results_screen.h"
#include "results/results_script.h"
#include "support/test_support.h"

namespace results_testing {

namespace headless = platform::headless;
using headless::DrawCall;

inline const std::string kLabel = "【ほしのユメ】";
inline const std::string kPictures = "source/画像/";
inline const std::string kSounds = "source/サウンド/";

class ResultsSession : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        platform::PlatformInit();
        StartDrills();  // as start-up leaves them, whatever an earlier test did
        ResetLetterPictures();
        LoadPlayAssets();
        headless::Advance(61000);  // results come after a whole drill, never near clock 0
    }
    void TearDown() override { platform::PlatformEnd(); }

    // One frame of the results screen, drawn over the play screen's portrait.
    void Frame(const ResultsScript& script) {
        platform::ClearScreen();
        ResultsScreen(script, &modeRecord);
        platform::FlipScreen();
        platform::PumpMessages();
    }

    // Enter held over the next frame only.
    static void TapEnter() {
        headless::HoldKey(platform::KeyEnter, headless::Now(), headless::Now() + 10);
    }

    // The mode's high-score file in the run folder.
    std::string ScoreFile(const ResultsScript& script) const {
        return (runFolder_.path() / script.highScorePath).string();
    }

    // The texts drawn on dialogue lines 1 to 4 of the last frame; "" for an empty line.
    static std::vector<std::string> DialogueLines() {
        std::vector<std::string> lines(4);
        for (const DrawCall& call : headless::LastFrame())
            if (call.kind == DrawCall::Text && call.x == 150 && (call.y - 455) % 35 == 0 &&
                call.y >= 455 && call.y <= 560)
                lines[(call.y - 455) / 35] = call.text;
        return lines;
    }

    // The text drawn at (x, y) on the last frame, if any.
    static std::optional<DrawCall> TextAt(int x, int y) {
        for (const DrawCall& call : headless::LastFrame())
            if (call.kind == DrawCall::Text && call.x == x && call.y == y) return call;
        return std::nullopt;
    }

    // Indexes in the last frame of the draw calls of the picture "source/画像/<name>".
    static std::vector<int> ImageIndexes(const std::string& name) {
        std::vector<int> indexes;
        const auto& calls = headless::LastFrame();
        for (int i = 0; i < static_cast<int>(calls.size()); ++i)
            if (calls[i].kind != DrawCall::Text && calls[i].path == kPictures + name)
                indexes.push_back(i);
        return indexes;
    }

    static int SoundStarts(const std::string& name, int mode) {
        int count = 0;
        for (const headless::SoundEvent& event : headless::Sounds())
            if (event.path == kSounds + name && event.started && event.mode == mode) ++count;
        return count;
    }

    ModeRecord modeRecord;

private:
    testing_support::RunFolder runFolder_;
};

}  // namespace results_testing
