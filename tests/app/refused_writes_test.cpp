// A player's folder that refuses every write: a drill that beats the best still plays through
// every results page back to the menu, each page says in one line that the record was not
// kept, and the log says why once for each file, however many frames the pages show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/base_state.h"
#include "base/log.h"
#include "common/chalk_style.h"
#include "common/common_state.h"
#include "common/dialogue_lines.h"
#include "common/saved_folders.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "results/results_script.h"
#include "support/game_frames.h"
#include "support/question_on_screen.h"
#include "support/scene_session.h"

namespace {

namespace headless = platform::headless;
using testing_support::TextAt;

// Nothing can be made under a file, whoever runs the test (a read-only folder stops no root).
constexpr const char* kRefusingFolder = "/dev/null/yume-math";
constexpr const char* kNotSavedLine = "きろくを ほぞんできませんでした";
constexpr int kAnswered = 8;

class RefusedWrites : public testing_support::SceneSession {
protected:
    RefusedWrites() {
        base::ResetBase();
        SetSavedFolders({kRefusingFolder, "", ""});
        testing_support::WriteFile("source/file/math_tasizan.asc", "5");  // read while its own is missing
        game.scene = GameScene::Play;
        game.modeRecord.mode = Addition;
    }
    ~RefusedWrites() override {
        ResetCommon();
        base::ResetBase();
    }

    static int TimesLogged(const std::string& part) {
        const auto& lines = base::LoggedLines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

    // The line is on the page: in her face and white, clear of the letter and of ほしのユメ.
    static void ExpectTheLine() {
        const std::optional<testing_support::DrawCall> line = testing_support::TextCall(kNotSavedLine);
        ASSERT_TRUE(line) << "the page does not say the record was not kept";
        EXPECT_EQ(line->face, chalk::kDialogueFace);
        EXPECT_EQ(line->colour, platform::MakeColor(255, 255, 255));
        platform::SelectFont(line->face.c_str(), platform::Charset::SystemDefault);
        platform::SetDefaultFontSize(line->size);
        EXPECT_LE(line->y + line->size, kLetterY);
        EXPECT_LE(line->x + platform::GetTextWidth(kNotSavedLine), 800);
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
    }
};

TEST_F(RefusedWrites, EveryResultsPageSaysSoAndTheLogSaysWhyOnceForEachFile) {
    SceneFrame();
    for (int answer = 0; answer < kAnswered; ++answer) {
        headless::Advance(500);
        headless::TypeText(headless::Now(), std::to_string(testing_support::CurrentQuestion(game.drill, Addition).answer));
        for (int frame = 0; frame < 10 && game.drill.state.score == answer; ++frame) SceneFrame();
        ASSERT_EQ(game.drill.state.score, answer + 1);
    }
    headless::Advance(game.drill.state.startTime + 60000 - headless::Now());
    SceneFrame();
    ASSERT_EQ(game.scene, GameScene::Results);
    EXPECT_EQ(TextAt(120, 455), sharedResultsLines.timeUp);
    ExpectTheLine();
    Frames(300);
    ExpectTheLine();

    HoldFor(platform::KeyEnter, 10);
    SceneFrame();
    ASSERT_EQ(game.drill.results.page, 1) << "the verdict still turns";
    EXPECT_EQ(TextAt(100, 150), "きろく：" + std::to_string(kAnswered));
    EXPECT_EQ(TextAt(120, 455), additionResults.newBestLines[0]);
    ExpectTheLine();
    Frames(300);
    ExpectTheLine();

    EXPECT_EQ(TimesLogged("history.csv not kept: "), 1);
    EXPECT_EQ(TimesLogged("facts.csv not kept: "), 1);
    EXPECT_EQ(TimesLogged("best score " + std::to_string(kAnswered) + " not kept: "), 1);

    HoldFor(platform::KeyEnter, 8 * 500);
    for (int frame = 0; TextAt(120, 525) != sharedResultsLines.closing.lines[2]; ++frame) {
        ASSERT_LT(frame, 8 * 30) << "no closing page";
        SceneFrame();
        ExpectTheLine();
    }
    headless::Advance(5000);
    HoldFor(platform::KeySpace, 10);
    SceneFrame();
    SceneFrame();
    EXPECT_EQ(game.scene, GameScene::Menu) << "the game goes on";
    SceneFrame();
    EXPECT_EQ(TextAt(330, 40), "メニュー");
    EXPECT_FALSE(testing_support::TextCall(kNotSavedLine)) << "the menu is as it always was";
}

}  // namespace
