// The shared headless session with a run's Drill past one drill's time, and one results
// frame as the scene table runs it (without the board, decoration and play portrait).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_types.h"
#include "drill/drill.h"
#include "drill/play_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "results/letter_pictures.h"
#include "results/results_screen.h"
#include "results/results_script.h"
#include "support/game_frames.h"
#include "support/headless_session.h"

namespace results_testing {

namespace headless = platform::headless;
using headless::DrawCall;
using testing_support::ImageIndexes;
using testing_support::SoundStarts;
using testing_support::SoundStops;
using testing_support::TextAt;
using testing_support::TextCall;

inline const std::string kLabel = "【ほしのユメ】";

class ResultsSession : public testing_support::HeadlessSession {
protected:
    ResultsSession() {
        LoadPlayAssets(drill);
        headless::Advance(61000);  // results come after a whole drill, never near clock 0
    }

    // One frame of the results screen of the script's mode.
    void Frame(const ResultsScript& script) {
        for (DrillMode mode : {Subtraction, Multiplication, Addition, Mixed})
            if (ResultsScriptOf(mode) == &script) modeRecord.mode = mode;
        HeadlessSession::Frame([&] { ResultsScreen(drill, letters, &modeRecord); });
    }

    // What the frame loop does with ReturnToMenu.
    void Reset() {
        GameScene scene = GameScene::Results;
        ResetDrill(drill, &scene);
    }

    // Enter held over the next frame only.
    static void TapEnter() {
        headless::HoldKey(platform::KeyEnter, headless::Now(), headless::Now() + 10);
    }

    // The mode's high-score file in the run folder.
    std::string ScoreFile(const ResultsScript& script) const {
        return (folder.path() / script.highScorePath).string();
    }

    // The texts drawn on dialogue lines 1 to 4 of the last frame; "" for an empty line.
    static std::vector<std::string> DialogueLines() {
        std::vector<std::string> lines(4);
        for (const DrawCall& call : headless::LastFrame())
            if (call.kind == DrawCall::Text && call.x == 120 && (call.y - 455) % 35 == 0 &&
                call.y >= 455 && call.y <= 560)
                lines[(call.y - 455) / 35] = call.text;
        return lines;
    }

    Drill drill;  // built after the platform started, as the game builds it
    LetterPictures letters;
    ModeRecord modeRecord;
};

}  // namespace results_testing
