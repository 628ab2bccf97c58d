// The scene table from the last play frame to the menu: the results take over on the very
// frame the drill's time runs out, lie on the play scene's board, decoration and portrait,
// and Space on the closing page is served by the reset on the next frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drill/number_pad.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/game_frames.h"
#include "support/headless_session.h"
#include "support/scene_session.h"
#include "support/question_on_screen.h"
#include "support/reference_pictures.h"

namespace {

namespace headless = platform::headless;
using testing_support::SoundStarts;
using testing_support::TextAt;

struct ModeCase {
    const char* name;
    DrillMode mode;
    const char* scoreFile;
};

void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }

const ModeCase kModes[] = {
    {"Subtraction", Subtraction, "source/file/math_hikizan.asc"},
    {"Multiplication", Multiplication, "source/file/math_kakezan.asc"},
    {"Addition", Addition, "source/file/math_tasizan.asc"},
    {"Mixed", Mixed, "source/file/math.asc"},
};

// A run's Game put straight into a drill of the mode.
class PlayToResults : public testing_support::SceneSession,
                      public ::testing::WithParamInterface<ModeCase> {
protected:
    PlayToResults() {
        game.scene = GameScene::Play;
        game.modeRecord.mode = GetParam().mode;
    }

    void Frame() { SceneFrame(); }

    // Runs frames up to the last one on which the drill still runs.
    void PlayToLastRunningFrame() {
        Frame();
        headless::Advance(game.drill.state.startTime + 59999 - headless::Now());
        Frame();
        ASSERT_EQ(TextAt(100, 400), "のこり 1 びょう");
    }

    // The paths of the last frame's first n draw calls.
    static std::vector<std::string> FirstDraws(std::size_t n) {
        std::vector<std::string> paths;
        for (const DrawCall& call : headless::LastFrame())
            if (paths.size() < n) paths.push_back(call.path);
        return paths;
    }

    using DrawCall = headless::DrawCall;
};

const std::vector<std::string> kPlayBackdrop = {"source/画像/黒板.png", "source/画像/芹沢.png",
                                                "source/画像/yume_微笑.png"};

TEST_P(PlayToResults, TheFrameWhereTimeRunsOutIsTheFirstResultsFrame) {
    PlayToLastRunningFrame();
    EXPECT_EQ(SoundStarts("ホイッスル.mp3"), 0);
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(testing::Message() << "results frame " << frame);
        Frame();
        EXPECT_EQ(game.scene, GameScene::Results);
        EXPECT_EQ(FirstDraws(3), kPlayBackdrop);
        EXPECT_EQ(TextAt(120, 455), "時間終了です");
        EXPECT_EQ(TextAt(100, 400), std::nullopt);
        EXPECT_EQ(SoundStarts("ホイッスル.mp3"), 1) << "from the first results frame on, once";
    }
}

// The player heard the chime for it, so the results count it: the verdict shows it and the
// stored best holds it.
TEST_P(PlayToResults, AnAnswerOnTheLastRunningFrameCounts) {
    Frame();
    headless::Advance(game.drill.state.startTime + 59950 - headless::Now());
    const int firstAnswer = testing_support::CurrentQuestion(game.drill, GetParam().mode).answer;
    headless::TypeText(headless::Now(), std::to_string(firstAnswer));
    Frame();  // the digits reach the field after this frame
    headless::Advance(game.drill.state.startTime + 59999 - headless::Now());
    Frame();
    EXPECT_EQ(SoundStarts("正解.mp3"), 1);
    Frame();
    EXPECT_EQ(TextAt(100, 400), std::nullopt) << "time is up";

    headless::Advance(600);
    HoldFor(platform::KeyEnter, 10);
    Frame();
    EXPECT_EQ(TextAt(100, 150), "きろく：1") << "the verdict page";
    EXPECT_EQ(testing_support::ReadFile(GetParam().scoreFile), "1");
}

TEST_P(PlayToResults, SpaceOnTheClosingPageLeavesThroughTheResetToTheMenu) {
    PlayToLastRunningFrame();
    HoldFor(platform::KeyEnter, 10 * 500);
    while (TextAt(120, 525) != "スペースでメニュー画面へ") {
        ASSERT_LT(headless::Now(), game.drill.state.startTime + 70000) << "no closing page";
        Frame();
    }
    headless::Advance(5000);
    HoldFor(platform::KeySpace, 10);
    Frame();
    EXPECT_EQ(game.modeRecord.mode, ReturnToMenu);
    EXPECT_EQ(game.scene, GameScene::Results);
    EXPECT_EQ(SoundStarts("stop.mp3", platform::PlayMode::WaitToEnd), 1);

    Frame();
    EXPECT_EQ(FirstDraws(3), std::vector<std::string>({"source/画像/黒板.png",
                                                       "source/画像/芹沢.png"}))
        << "the reset frame shows the board and decoration only";
    EXPECT_EQ(game.scene, GameScene::Menu);
    EXPECT_EQ(game.drill.results.page, 0);

    // The menu comes back as on every visit: its music starts and the best scores are read
    // afresh, so the new best of the drill under the cursor shows.
    testing_support::WriteFile("source/file/math_hikizan.asc", "57");
    Frame();
    EXPECT_EQ(SoundStarts("config2.mp3"), 1);
    EXPECT_EQ(TextAt(100, 350), "ハイスコア：57");
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlayToResults, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

// The pad shown by a tap over the doodles that reach where it stands: its keys read on their
// own wiped patch, with 8+10= and 109 typed beside them.
class PadOverDoodle : public testing_support::SceneSession {};

TEST_F(PadOverDoodle, ReferencesOfThePadOnItsPatch) {
    struct Case {
        const char* picture;
        int decorationRoll;  // which doodle the run drew
    };
    const Case cases[] = {{"play-pad-over-serizawa.png", 0}, {"play-pad-over-not-good.png", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        game.pictures.decorationRoll = c.decorationRoll;
        game.scene = GameScene::Play;
        game.modeRecord.mode = Addition;
        game.drill.banks.addition.questions[0] = ::Question{8, 10, 18};
        SceneFrame();
        headless::Tap(headless::Now(), kPadColumns[2], kPadRows[3], platform::PointerDevice::Finger);  // no key there
        headless::TypeText(headless::Now() + 100, "109");
        for (int frame = 0; frame < 12; ++frame) SceneFrame();
        ASSERT_EQ(testing_support::TextAt(100, 100), "8+10=");
        headless::CaptureNextFrame();
        SceneFrame();
        testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference" / c.picture, 0.005);
        ClearDrill(game.drill);
    }
}

}  // namespace
