// The shared headless session with the run's Drill, and one Play frame as the scene table
// runs it (without the board and decoration under it).
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/game_types.h"
#include "drill/drill.h"
#include "drill/play_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/game_frames.h"
#include "support/headless_session.h"

namespace drill_testing {

namespace headless = platform::headless;
using testing_support::SoundStarts;
using testing_support::SoundStops;

class PlaySession : public testing_support::HeadlessSession {
protected:
    // One Play frame of modeRecord.mode.
    void Frame() {
        HeadlessSession::Frame([&] {
            LoadPlayAssets(drill);
            RunPlayScreen(drill, &modeRecord, hiddenMode, &scene);
        });
    }

    // What the frame loop does to the drill with ReturnToMenu.
    void Reset() { ResetDrill(drill, &scene); }

    static std::optional<std::string> Question() { return testing_support::TextAt(100, 100); }
    static std::optional<std::string> Remaining() { return testing_support::TextAt(100, 400); }
    static std::optional<std::string> Score() { return testing_support::TextAt(100, 300); }

    // The answer field's text on the last frame, or nullopt when no field was drawn.
    static std::optional<std::string> Field() {
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.kind == headless::DrawCall::InputField) return call.text;
        return std::nullopt;
    }

    static void Type(const std::string& text) { headless::TypeText(headless::Now(), text); }

    Drill drill;  // built after the platform started, as the game builds it
    ModeRecord modeRecord;
    bool hiddenMode = false;
    GameScene scene = GameScene::Play;
};

}  // namespace drill_testing
