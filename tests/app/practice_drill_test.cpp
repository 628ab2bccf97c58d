// The practice drill through the game's own scene table: Enter on the multiplication map of a
// child for whom 7×8 and 6×9 are shaky plays a multiplication drill that asks them often,
// keeps its questions in facts.csv as practice, and leaves the bests, history.csv and the
// drills' own banks exactly as they were; its end page goes back to the map.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/user_folder.h"
#include "base/base_state.h"
#include "base/log.h"
#include "common/chalk_style.h"
#include "common/common_state.h"
#include "common/saved_folders.h"
#include "progress/fact_file.h"
#include "progress/history_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "practice/practice_record.h"
#include "results/results_script.h"
#include "support/game_frames.h"
#include "support/reference_pictures.h"
#include "support/rgba_picture.h"
#include "support/scene_session.h"
#include "support/test_support.h"

namespace {

namespace headless = platform::headless;
using platform::headless::DrawCall;
using testing_support::TextAt;

constexpr const char* kScoreFiles[] = {"source/file/math.asc", "source/file/math_hikizan.asc",
                                       "source/file/math_kakezan.asc", "source/file/math_tasizan.asc"};
constexpr int kAnswered = 20;
constexpr const char* kNotSavedLine = "きろくを ほぞんできませんでした";

class PracticeDrill : public testing_support::SceneSession {
protected:
    PracticeDrill() {
        const std::string folder = HistoryFolder();
        EXPECT_TRUE(history::AppendFacts(folder, practice_test::ShakyRecord().rows));
        EXPECT_TRUE(history::AppendHistoryRow(folder, {practice_test::kLastDrill, Multiplication, 31, 28}));
        testing_support::WriteFile("source/file/math_kakezan.asc", "31");
        factsBefore = testing_support::ReadFile(history::FactsPath(folder));
        for (const char* file : kScoreFiles) kept.push_back(testing_support::ReadFile(file));
        kept.push_back(testing_support::ReadFile(folder + "/history.csv"));
    }

    std::vector<std::string> KeptFiles() const {
        std::vector<std::string> files;
        for (const char* file : kScoreFiles) files.push_back(testing_support::ReadFile(file));
        files.push_back(testing_support::ReadFile(HistoryFolder() + "/history.csv"));
        return files;
    }

    // Frames until `done` holds, at most `limit` of them, 16 ms apart.
    template <typename Done>
    void FramesUntil(Done done, int limit = 600) {
        for (int frame = 0; !done(); ++frame) {
            ASSERT_LT(frame, limit);
            SceneFrame();
            headless::Advance(16);
        }
    }

    // A page key pressed and let go, acted on as it comes up; the page sees it up first.
    void Tap(int key) {
        SceneFrame();
        headless::Advance(300);
        SceneFrame();
        HoldFor(key, 50);
        for (int frame = 0; frame < 8; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
    }

    // From the menu to the fact map of the multiplication drill.
    void OpenMultiplicationMap() {
        game.scene = GameScene::Menu;
        SceneFrame();
        for (int move = 0; move < 4 && game.menu.SelectedMode() != Multiplication; ++move) {
            headless::Advance(300);
            HoldFor(platform::KeyDown, 20);
            SceneFrame();
            if (game.menu.SelectedMode() == Multiplication) break;
            headless::Advance(300);
            HoldFor(platform::KeyRight, 20);
            SceneFrame();
        }
        ASSERT_EQ(game.menu.SelectedMode(), Multiplication);
        headless::Advance(300);
        HoldFor(platform::KeyTab, 20);
        SceneFrame();
        ASSERT_EQ(game.scene, GameScene::Records);
        Tap(platform::KeyRight);
        ASSERT_EQ(game.scene, GameScene::FactMap);
    }

    // From the fact map through the countdown to the practice drill's first play frame.
    void StartPracticeDrill() {
        Tap(platform::KeyEnter);
        ASSERT_EQ(game.scene, GameScene::Countdown);
        ASSERT_TRUE(game.drill.state.ownQuestions);
        FramesUntil([&] { return game.scene == GameScene::Play; });
        SceneFrame();
    }

    // Types the answer of the question on screen, a while after it showed, until it counts.
    void AnswerOne() {
        const Question& question = game.drill.state.ownQuestions->At(game.drill.state.score);
        headless::Advance(700);
        headless::TypeText(headless::Now(), std::to_string(question.answer));
        const int score = game.drill.state.score;
        FramesUntil([&] { return game.drill.state.score == score + 1; }, 10);
    }

    // The frame on which the drill's sixty seconds run out: its time-up page.
    void RunOutTheTime() {
        headless::Advance(game.drill.state.startTime + 60000 - headless::Now());
        SceneFrame();
        ASSERT_EQ(game.scene, GameScene::Results);
    }

    ~PracticeDrill() override {
        ResetCommon();
        base::ResetBase();
    }
    // Whichever play decoration the run drew, none of its chalk lies under the end page's lists.
    void ExpectNoDecorationUnderTheLists() {
        const int roll = game.pictures.decorationRoll;
        for (int decoration = 0; decoration < kDecorations; ++decoration) {
            SCOPED_TRACE(decoration);
            game.pictures.decorationRoll = decoration;
            SceneFrame();
            std::vector<DrawCall> lists, pictures;
            for (const DrawCall& call : headless::LastFrame()) {
                if (call.kind == DrawCall::Text && call.face != chalk::kDialogueFace && call.y > kTitleBottom) lists.push_back(call);
                if ((call.kind == DrawCall::Image || call.kind == DrawCall::RotatedImage) &&
                    std::find(std::begin(kDecorationPaths), std::end(kDecorationPaths), call.path) != std::end(kDecorationPaths))
                    pictures.push_back(call);
            }
            ASSERT_GE(lists.size(), 2u) << "the two lists' titles at least";
            headless::CaptureNextFrame();
            Frame([&] {
                for (const DrawCall& call : pictures) {
                    const int image = platform::LoadImage(call.path.c_str(), platform::ImageKind::Whole);
                    if (call.kind == DrawCall::Image) {
                        platform::DrawImage(call.x, call.y, image, platform::Alpha::Used);
                    } else {
                        platform::DrawImageRotated(call.x, call.y, call.cx, call.cy, call.scale, call.angle, image,
                                                   platform::Alpha::Used, platform::Mirror::No);
                    }
                }
            });
            SDL_Surface* shot = SDL_ConvertSurfaceFormat(headless::Screenshot(), SDL_PIXELFORMAT_RGBA32, 0);
            for (const DrawCall& text : lists) {
                platform::SelectFont(text.face.c_str(), platform::Charset::SystemDefault);
                platform::SetDefaultFontSize(text.size);
                const int right = std::min(text.x + platform::GetTextWidth(text.text.c_str()), shot->w);
                const int bottom = std::min(text.y + text.size * kLineHeightPerCent / 100, shot->h);
                int chalk = 0;
                for (int y = text.y; y < bottom; ++y)
                    for (int x = text.x; x < right; ++x) {
                        const Uint8* pixel = testing_support::PixelAt(*shot, x, y);
                        chalk += std::max({pixel[0], pixel[1], pixel[2]}) > kChalkLevel;
                    }
                EXPECT_EQ(chalk, 0) << text.text;
            }
            SDL_FreeSurface(shot);
        }
        game.pictures.decorationRoll = roll;
    }

    static constexpr int kDecorations = 4;            // rolls 0 to 3 draw one, 4 none
    static constexpr const char* kDecorationPaths[] = {"source/画像/芹沢.png", "source/画像/smile.png",
                                                      "source/画像/うまくない.png", "source/画像/芹沢２.png"};
    static constexpr int kTitleBottom = 80;           // the page's title line, above the lists
    static constexpr int kLineHeightPerCent = 130;    // the face inks a line down to about 1.2 of its size
    static constexpr int kChalkLevel = 40;            // brighter than the cleared frame's black

    std::string factsBefore;
    std::vector<std::string> kept;  // the score files and history.csv before the practice
};

// How many of the last frame's texts are not exactly `text`.
std::size_t TextsOtherThan(const std::string& text) {
    const std::vector<DrawCall> texts = testing_support::TextCalls();
    return static_cast<std::size_t>(
        std::count_if(texts.begin(), texts.end(), [&](const DrawCall& call) { return call.text != text; }));
}

TEST_F(PracticeDrill, AsksTheShakyFactsOftenAndKeepsOnlyItsFacts) {
    const QuestionBanks banksBefore = game.drill.banks;
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    EXPECT_EQ(TextAt(120, 525), "エンター：にがて練習 ←：きろく スペース・タブ：メニュー");

    Tap(platform::KeyEnter);
    ASSERT_EQ(game.scene, GameScene::Countdown);
    ASSERT_TRUE(game.drill.state.ownQuestions);
    FramesUntil([&] { return game.scene == GameScene::Play; });
    SceneFrame();

    int sevenEights = 0, sixNines = 0;
    for (int answer = 0; answer < kAnswered; ++answer) {
        const Question& question = game.drill.state.ownQuestions->At(game.drill.state.score);
        ASSERT_EQ(TextAt(100, 100), std::to_string(question.left) + "×" + std::to_string(question.right) + "=");
        EXPECT_TRUE(history::IsFactInRange(Multiplication, question.left, question.right));
        sevenEights += question.left == 7 && question.right == 8;
        sixNines += question.left == 6 && question.right == 9;
        AnswerOne();
    }
    EXPECT_GE(sevenEights, 3);
    EXPECT_GE(sixNines, 3);

    ASSERT_NO_FATAL_FAILURE(RunOutTheTime());
    EXPECT_EQ(TextAt(120, 455), sharedResultsLines.timeUp) << "time up, as in every drill";
    EXPECT_EQ(testing_support::SoundStarts("ホイッスル.mp3"), 1);
    Tap(platform::KeyEnter);
    EXPECT_EQ(TextAt(60, 25), "にがて練習　きろく：20");
    EXPECT_EQ(TextAt(120, 525), "エンター・スペース：おぼえぐあいへ");
    headless::Advance(16);
    headless::CaptureNextFrame();
    SceneFrame();
    testing_support::CompareWithReference(
        testing_support::SourceTree() / "tests" / "app" / "reference" / "practice-end.png", 0.005);
    // The facts the page lists under 「まだ にがて」, as the child reads them: below its title and
    // indented under it, above the letter.
    const std::vector<DrawCall> texts = testing_support::TextCalls();
    const auto hardTitle = std::find_if(texts.begin(), texts.end(), [](const DrawCall& call) { return call.text == "まだ にがて"; });
    ASSERT_NE(hardTitle, texts.end());
    std::vector<std::string> stillHard;
    for (const DrawCall& call : texts)
        if (call.x > hardTitle->x && call.y > hardTitle->y && call.face != chalk::kDialogueFace) stillHard.push_back(call.text);
    ASSERT_FALSE(stillHard.empty());
    EXPECT_EQ(std::count(stillHard.begin(), stillHard.end(), "いまは なし"), 0) << "facts, not the word for none";
    for (const std::string& fact : stillHard) {
        EXPECT_EQ(testing_support::TextCalls().size() - TextsOtherThan(fact), 1u) << fact << " is still hard, not faster";
    }
    ExpectNoDecorationUnderTheLists();

    EXPECT_EQ(KeptFiles(), kept) << "no best and no history row";
    EXPECT_EQ(std::memcmp(&game.drill.banks, &banksBefore, sizeof banksBefore), 0) << "the banks as they were";
    const std::string added = testing_support::ReadFile(history::FactsPath(HistoryFolder())).substr(factsBefore.size());
    int rows = 0;
    for (std::size_t at = 0; (at = added.find(",practice-multiplication,multiplication,", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, kAnswered + 1) << "every question shown, the one left at time up too";

    Tap(platform::KeySpace);
    EXPECT_EQ(game.scene, GameScene::FactMap);
    EXPECT_FALSE(game.practice.Active());
    EXPECT_EQ(std::memcmp(&game.drill.banks, &banksBefore, sizeof banksBefore), 0);
    EXPECT_EQ(KeptFiles(), kept);
}

// Space in a running practice drill goes back to the map, as the drill's end page does, and
// keeps nothing: no facts either, as any drill left with Space.
TEST_F(PracticeDrill, SpaceDuringTheDrillGoesBackToTheMapKeepingNothing) {
    const QuestionBanks banksBefore = game.drill.banks;
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    Tap(platform::KeyEnter);
    FramesUntil([&] { return game.scene == GameScene::Play; });
    SceneFrame();
    headless::Advance(2000);
    HoldFor(platform::KeySpace, 20);
    FramesUntil([&] { return game.scene != GameScene::Play; }, 5);
    EXPECT_EQ(game.scene, GameScene::FactMap);
    EXPECT_FALSE(game.practice.Active());
    EXPECT_FALSE(game.drill.state.ownQuestions);
    EXPECT_EQ(testing_support::ReadFile(history::FactsPath(HistoryFolder())), factsBefore);
    EXPECT_EQ(KeptFiles(), kept);
    EXPECT_EQ(std::memcmp(&game.drill.banks, &banksBefore, sizeof banksBefore), 0);
}

int TimesAsked(const QuestionBank& questions, int left, int right) {
    int times = 0;
    for (const Question& question : questions.questions) times += question.left == left && question.right == right;
    return times;
}

// Against the wall clock as the game reads it: 3×4 was sure four days ago and is due again,
// 2×5 was sure an hour ago and is not; nothing else is hard, so neither comes as a hard fact.
TEST_F(PracticeDrill, AFactSureFourDaysAgoComesBackAndOneSureAnHourAgoDoesNot) {
    const history::Moment now = history::LocalNow();
    const auto ago = [&](std::int64_t seconds) { return history::Moment{now.unixSeconds - seconds, now.utcOffsetSeconds}; };
    std::vector<history::FactRow> rows = {practice_test::Asked(ago(4 * practice_test::kDay), Multiplication, 3, 4, true)};
    for (int time = 0; time < 5; ++time)
        rows.push_back(practice_test::Asked(ago(practice_test::kHour), Multiplication, 2, 5, true));
    testing_support::WriteFile(history::FactsPath(HistoryFolder()), "");
    ASSERT_TRUE(history::AppendFacts(HistoryFolder(), rows));

    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    Tap(platform::KeyEnter);
    ASSERT_TRUE(game.drill.state.ownQuestions);
    EXPECT_FALSE(game.practice.WarmUp());
    // About two in ten are due, and only 3×4 is; 2×5 comes only as one of the 81 facts drawn at large.
    EXPECT_GE(TimesAsked(*game.drill.state.ownQuestions, 3, 4), 10);
    EXPECT_LE(TimesAsked(*game.drill.state.ownQuestions, 2, 5), 4);
}

// A practice score above the stored best: Enter turns the time-up page straight to the end page,
// and nothing of the drill, on any page or key, reaches a score file; the menu keeps the old best.
TEST_F(PracticeDrill, AScoreAboveTheBestLeavesEveryScoreFileAsItWas) {
    testing_support::WriteFile("source/file/math_kakezan.asc", "3");
    kept = KeptFiles();
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    ASSERT_NO_FATAL_FAILURE(StartPracticeDrill());
    for (int answer = 0; answer < 8; ++answer) ASSERT_NO_FATAL_FAILURE(AnswerOne());
    ASSERT_NO_FATAL_FAILURE(RunOutTheTime());

    // Enter held on the time-up page: the frame it turns on is the end page's first.
    headless::Advance(300);
    HoldFor(platform::KeyEnter, 600);
    SceneFrame();
    EXPECT_EQ(TextAt(60, 25), "にがて練習　きろく：8");
    EXPECT_FALSE(TextAt(100, 150)) << "no verdict score";
    for (const char* line : {multiplicationResults.newBestLines[0], multiplicationResults.nearMissLine,
                             multiplicationResults.clearMissLine})
        EXPECT_FALSE(testing_support::TextCall(line)) << line;
    for (int frame = 0; frame < 120; ++frame) {
        SceneFrame();
        headless::Advance(16);
        EXPECT_EQ(TextAt(60, 25), "にがて練習　きろく：8");
    }
    EXPECT_EQ(KeptFiles(), kept);

    Tap(platform::KeyEnter);
    ASSERT_EQ(game.scene, GameScene::FactMap);
    Tap(platform::KeySpace);
    ASSERT_EQ(game.scene, GameScene::Menu);
    for (int frame = 0; frame < 3; ++frame) SceneFrame();
    EXPECT_EQ(TextAt(100, 350), "ハイスコア：3");
    EXPECT_EQ(KeptFiles(), kept) << "every score file byte for byte as before";
}

// By touch alone: a tap turns the time-up page to the end page, whose key hint is then a button;
// a tap beside it does nothing, and a tap on おぼえぐあいへ goes back to the map.
TEST_F(PracticeDrill, ItsEndPageGoesBackToTheMapByATapOnItsButtonOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    ASSERT_NO_FATAL_FAILURE(StartPracticeDrill());
    ASSERT_NO_FATAL_FAILURE(AnswerOne());
    ASSERT_NO_FATAL_FAILURE(RunOutTheTime());
    const auto tapAt = [&](chalk::Point at) {
        headless::Advance(600);  // past the results pages' gap between two turns
        headless::Tap(headless::Now() + 17, at.x, at.y, platform::PointerDevice::Finger);
        for (int frame = 0; frame < 10; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
    };
    tapAt({500, 300});
    ASSERT_EQ(game.scene, GameScene::Results);
    EXPECT_EQ(TextAt(60, 25), "にがて練習　きろく：1");
    EXPECT_TRUE(testing_support::TextCall("おぼえぐあいへ"));
    for (const chalk::Point beside : {chalk::Point{500, 300}, chalk::Point{360, 535}, chalk::Point{230, 590}}) {
        tapAt(beside);
        EXPECT_EQ(game.scene, GameScene::Results) << beside.x << "," << beside.y;
    }
    tapAt({230, 535});
    EXPECT_EQ(game.scene, GameScene::FactMap);
}

// A folder that refuses writes once the map has read the record: the practice drill's facts
// are not kept, its time-up and end pages say so in one line, the log says why once, and Enter
// still goes back to the map.
TEST_F(PracticeDrill, FactsThatCannotBeWrittenAreToldOnItsPages) {
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    SetSavedFolders({"/dev/null/yume-math", "", ""});  // nothing is made under a file, even by root
    base::ResetBase();
    ASSERT_NO_FATAL_FAILURE(StartPracticeDrill());
    ASSERT_NO_FATAL_FAILURE(AnswerOne());
    ASSERT_NO_FATAL_FAILURE(RunOutTheTime());
    EXPECT_TRUE(testing_support::TextCall(kNotSavedLine)) << "time-up page";
    for (int frame = 0; frame < 100; ++frame) SceneFrame();
    Tap(platform::KeyEnter);
    EXPECT_EQ(TextAt(60, 25), "にがて練習　きろく：1");
    for (int frame = 0; frame < 100; ++frame) SceneFrame();
    EXPECT_TRUE(testing_support::TextCall(kNotSavedLine)) << "end page";
    const std::vector<std::string>& logged = base::LoggedLines();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("facts.csv not kept: ", 0), 0u) << logged[0];
    Tap(platform::KeyEnter);
    EXPECT_EQ(game.scene, GameScene::FactMap);
    EXPECT_FALSE(testing_support::TextCall(kNotSavedLine));
    ResetCommon();
    EXPECT_EQ(KeptFiles(), kept);
}

// A record of fewer than five attempts plays the usual mix, and the end page says so.
TEST_F(PracticeDrill, AChildWithFewAttemptsIsToldThePracticeIsTheUsualMix) {
    testing_support::WriteFile(history::FactsPath(HistoryFolder()), "");
    ASSERT_NO_FATAL_FAILURE(OpenMultiplicationMap());
    Tap(platform::KeyEnter);
    ASSERT_EQ(game.scene, GameScene::Countdown);
    EXPECT_TRUE(game.practice.WarmUp());
    FramesUntil([&] { return game.scene == GameScene::Play; });
    SceneFrame();
    headless::Advance(game.drill.state.startTime + 60000 - headless::Now());
    SceneFrame();
    Tap(platform::KeyEnter);
    EXPECT_EQ(TextAt(120, 455), "まだ記録が少ないので、いつもの問題にしました。");
    EXPECT_EQ(KeptFiles(), kept);
}

}  // namespace
