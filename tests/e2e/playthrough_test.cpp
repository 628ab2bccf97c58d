// Whole runs of the game as a player meets it: from the logo through the title and the menu to
// a drill of each mode, its results pages and back to the menu, typed digit by digit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "drill/question_bank.h"
#include "common/game_types.h"
#include "e2e/game_run.h"
#include "e2e/run_folders.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/game_frames.h"

namespace e2e {
namespace {

namespace headless = platform::headless;
using testing_support::Drew;
using testing_support::TextAt;

struct ModeCase {
    const char* name;
    int mode;
    const char* scoreFile;
    const char* sign;  // of its questions; "" for the mixed drill
    unsigned seed = 0; // of RandomUpTo, which picks the mixed drill's kinds
};

// The mixed drill over several seeds of its kinds. With seed 19 the last answer is accepted
// on the second-to-last running frame, so the score shows it only on the verdict; with seed
// 42 it is accepted on the very last running frame, where it once went uncounted although
// its chime played.
const ModeCase modeCases[] = {
    {"Subtraction", Subtraction, "math_hikizan.asc", "-"},
    {"Multiplication", Multiplication, "math_kakezan.asc", "×"},
    {"Addition", Addition, "math_tasizan.asc", "+"},
    {"Mixed", Mixed, "math.asc", ""},
    {"MixedSeed19", Mixed, "math.asc", "", 19},
    {"MixedSeed42", Mixed, "math.asc", "", 42},
};

void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }

const char* const scoreFiles[] = {"math_hikizan.asc", "math_kakezan.asc", "math_tasizan.asc",
                                  "math.asc"};

// The key frames of a run, as the references in tests/e2e/reference/ show them.
std::vector<KeyFrame> KeyFrames() {
    return {{"logo", Stage::Logo, 128},          {"title", Stage::TitleRays, 75},
            {"menu", Stage::Menu, 10},           {"countdown-3", Stage::CountdownThree, 10},
            {"play", Stage::Play, 600},          {"time-up", Stage::TimeUp, 30},
            {"verdict", Stage::Verdict, 5},      {"comment", Stage::Comment, 5},
            {"closing", Stage::Closing, 5}};
}

// The question texts of a bank's first `count` questions, as the play screen shows them.
std::vector<std::string> BankQuestions(const QuestionBank& bank, const char* sign, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
        texts.push_back(std::to_string(bank.At(i).left) + sign + std::to_string(bank.At(i).right) +
                        "=");
    return texts;
}

// Consecutive stages once each: the road the run took. The countdown may wait before its
// three (up to a second after the last arrow key in the menu); that wait is left out.
std::vector<std::string> Road(const std::vector<Stage>& stages) {
    std::vector<std::string> road;
    for (Stage stage : stages) {
        if (stage == Stage::CountdownThree && !road.empty() && road.back() == "Countdown")
            road.pop_back();
        if (road.empty() || road.back() != Name(stage)) road.push_back(Name(stage));
    }
    return road;
}

const std::vector<std::string> roadOfAFullDrill = {
    "Logo", "Title", "TitleRays", "Menu", "CountdownThree", "Countdown", "Play", "TimeUp",
    "Verdict", "Comment", "Closing", "Reset", "Menu"};

class ADrillOfEachMode : public GameRun, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ADrillOfEachMode, FromTheLogoToTheClosingPageAndBackToTheMenu) {
    const ModeCase& mode = GetParam();
    testing_support::LayOutRunFolder(folder.path());
    // The first drill of a run poses the questions start-up builds.
    QuestionBanks startUp;
    startUp.BuildAtStartUp();
    const QuestionBank banks[] = {startUp.subtraction, startUp.multiplication, startUp.addition};

    headless::SeedRandom(mode.seed);
    ScriptedPlayer player(Plan{{mode.mode}});
    KeyFrameCamera camera(mode.mode == Subtraction ? KeyFrames() : std::vector<KeyFrame>{});
    Play(player, &camera);

    EXPECT_EQ(Road(player.stages()), roadOfAFullDrill);
    ASSERT_EQ(player.drills().size(), 1u);
    const DrillRecord& drill = player.drills()[0];
    EXPECT_GE(drill.answersAccepted, 25) << "a steady player answers every two seconds or so";
    EXPECT_GT(drill.wrongDigits, 0);
    EXPECT_EQ(drill.answersUnaccepted, 0);
    EXPECT_EQ(drill.scoreShown, "きろく：" + std::to_string(drill.answersAccepted));

    // Every question read was the bank's next one; a mixed drill picks the bank each time.
    ASSERT_GE(drill.questions.size(), static_cast<std::size_t>(drill.answersAccepted));
    for (int i = 0; i < static_cast<int>(drill.questions.size()); ++i) {
        std::vector<std::string> candidates;
        for (int kind = 0; kind < 3; ++kind) {
            const char* sign = kind == 0 ? "-" : kind == 1 ? "×" : "+";
            if (*mode.sign != '\0' && std::string(mode.sign) != sign) continue;
            candidates.push_back(BankQuestions(banks[kind], sign, i + 1).back());
        }
        EXPECT_NE(std::find(candidates.begin(), candidates.end(), drill.questions[i]),
                  candidates.end())
            << "question " << i << " was " << drill.questions[i];
    }

    // A first score beats the empty templates and is stored at once; the other files stay.
    for (const char* file : scoreFiles)
        EXPECT_EQ(StoredBest(file),
                  file == std::string(mode.scoreFile) ? std::to_string(drill.answersAccepted) : "0")
            << file;

    EXPECT_EQ(SoundStarts("土曜日.mp3"), 1);
    EXPECT_EQ(SoundStarts("button04.mp3"), 1);
    EXPECT_EQ(SoundStarts("config2.mp3"), 2) << "the menu music, twice";
    EXPECT_EQ(SoundStarts("決定.mp3"), 1);
    EXPECT_EQ(SoundStarts("選択.mp3"), mode.mode == Subtraction ? 0
                                                      : mode.mode == Mixed ? 2 : 1);
    for (const char* voice : {"3", "2", "1", "go"})
        EXPECT_EQ(SoundStarts(std::string("セリフ/") + voice + ".ogg"), 1) << voice;
    EXPECT_GE(SoundStarts("mixup.mp3"), 1);
    EXPECT_EQ(SoundStarts("ホイッスル.mp3"), 1);
    EXPECT_EQ(SoundStarts("stop.mp3"), 1);

    // The drill is kept in the history beside the score files, judged against no best.
    const std::vector<history::HistoryRow> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].drill, mode.mode);
    EXPECT_EQ(rows[0].score, drill.answersAccepted);
    EXPECT_EQ(rows[0].bestBefore, 0);

    // Every question the player saw is in facts.csv, in order, stamped with the drill's moment;
    // the one on screen at time up is there unanswered (unless its answer counted on the last
    // frame, as in one of the mixed runs).
    const std::vector<history::FactRow> facts = FactRows();
    ASSERT_GE(facts.size(), drill.questions.size());
    ASSERT_LE(facts.size(), drill.questions.size() + 1);
    int answered = 0, wrong = 0;
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const history::FactRow& fact = facts[i];
        const char* sign = fact.kind == Subtraction ? "-" : fact.kind == Multiplication ? "×" : "+";
        const std::string shown = std::to_string(fact.left) + sign + std::to_string(fact.right) + "=";
        if (i < drill.questions.size()) {
            EXPECT_EQ(shown, drill.questions[i]) << "question " << i;
        }
        EXPECT_EQ(history::FormatMoment(fact.finishedAt), history::FormatMoment(rows[0].finishedAt));
        EXPECT_EQ(fact.drill, mode.mode);
        if (mode.mode != Mixed) {
            EXPECT_EQ(fact.kind, mode.mode);
        }
        EXPECT_GT(fact.shownMs, 0);
        if (i + 1 < facts.size()) {
            EXPECT_TRUE(fact.answered) << "only the question on screen at time up may be unanswered";
        }
        EXPECT_LE(fact.typedMs, fact.shownMs);
        answered += fact.answered ? 1 : 0;
        wrong += fact.wrong;
    }
    EXPECT_EQ(answered, drill.answersAccepted);
    EXPECT_EQ(facts.back().answered, mode.seed == 42) << "this run's last answer counted on its last frame";
    EXPECT_LE(wrong, drill.wrongDigits) << "a wrong digit counts only when it makes a number of the answer's length";

    for (const std::string& failure : camera.failures()) ADD_FAILURE() << failure;
    if (mode.mode == Subtraction) {
        EXPECT_EQ(camera.shot().size(), KeyFrames().size());
    }
}

INSTANTIATE_TEST_SUITE_P(Playthrough, ADrillOfEachMode, ::testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The millisecond counter starts over at 0 after 2^31 - 1. Wherever that falls, every time
// gate keeps opening: the logo fades, the title turns, the menu takes keys, the countdown
// counts, the drill lasts its minute and the results pages turn.
struct WrapCase {
    const char* name;
    Stage stage;      // the screen showing when the counter starts over
    int msBeforeWrap; // virtual time from start-up to the wrap
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }

const WrapCase wrapCases[] = {
    {"OnTheLogo", Stage::Logo, 3000},             // the logos run from 0 to about 7 s
    {"OnTheTitle", Stage::TitleRays, 9500},       // rays from 8.5 s, Space at 10 s
    {"OnTheMenu", Stage::Menu, 11500},            // menu from 10.5 s, first key at 12 s
    {"InTheCountdown", Stage::Countdown, 15000},  // between the three and the two
    {"InTheDrill", Stage::Play, 50000},           // the drill runs from 16.5 s to 76.5 s
    {"OnTheResults", Stage::Verdict, 79000},
};

class ACounterWrap : public GameRun, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(ACounterWrap, LeavesEveryScreenWorking) {
    const WrapCase& wrap = GetParam();
    testing_support::LayOutRunFolder(folder.path());
    headless::StartClockAt(0x80000000u - static_cast<unsigned>(wrap.msBeforeWrap));
    ScriptedPlayer player(Plan{{Addition}});
    int lastReading = 0;
    std::optional<Stage> stageAtWrap;
    Play(player, nullptr, [&](int) {
        const int reading = platform::GetMilliseconds();
        if (reading < lastReading) stageAtWrap = player.stage();
        lastReading = reading;
    });
    ASSERT_TRUE(stageAtWrap.has_value()) << "the counter never wrapped";
    EXPECT_EQ(Name(*stageAtWrap), std::string(Name(wrap.stage)));
    EXPECT_EQ(Road(player.stages()), roadOfAFullDrill);
    ASSERT_EQ(player.drills().size(), 1u);
    const DrillRecord& drill = player.drills()[0];
    EXPECT_GE(drill.answersAccepted, 25) << "a whole minute of answers";
    EXPECT_EQ(drill.answersUnaccepted, 0);
    EXPECT_EQ(StoredBest("math_tasizan.asc"), std::to_string(drill.answersAccepted));
}

INSTANTIATE_TEST_SUITE_P(Playthrough, ACounterWrap, ::testing::ValuesIn(wrapCases),
                         [](const auto& info) { return std::string(info.param.name); });

class Playthrough : public GameRun {};

// Z, U and K held together on the logo: the alternate portrait everywhere but the results.
TEST_F(Playthrough, TheHiddenCombinationHeldOnTheLogo) {
    testing_support::LayOutRunFolder(folder.path());
    for (int key : {platform::KeyZ, platform::KeyU, platform::KeyK}) headless::HoldKey(key, 100, 900);
    ScriptedPlayer player(Plan{{Multiplication}});
    std::vector<std::string> wrongPortrait;
    Play(player, nullptr, [&](int) {
        const Stage stage = player.stage();
        const bool alternate = Drew("source/画像/seri.png");
        const bool results = stage == Stage::TimeUp || stage == Stage::Verdict ||
                             stage == Stage::Comment || stage == Stage::Closing;
        const bool portraitScreen = stage == Stage::Title || stage == Stage::TitleRays ||
                                    stage == Stage::Menu || stage == Stage::Countdown ||
                                    stage == Stage::CountdownThree || stage == Stage::Play;
        if (portraitScreen && (!alternate || Drew("source/画像/yume_微笑.png") ||
                               Drew("source/画像/yume_w.png")))
            wrongPortrait.push_back(Name(stage));
        if (results && !Drew("source/画像/yume_w.png", 800, 25)) wrongPortrait.push_back(Name(stage));
    });
    EXPECT_EQ(Road(player.stages()), roadOfAFullDrill);
    wrongPortrait.erase(std::unique(wrongPortrait.begin(), wrongPortrait.end()), wrongPortrait.end());
    EXPECT_TRUE(wrongPortrait.empty()) << "wrong portrait on " << ::testing::PrintToString(wrongPortrait);
    ASSERT_EQ(player.drills().size(), 1u);
    EXPECT_EQ(StoredBest("math_kakezan.asc"), std::to_string(player.drills()[0].answersAccepted));
}

// Space in the middle of a drill: the stop sound, straight back to the menu, nothing stored.
TEST_F(Playthrough, LeavingADrillWithSpace) {
    testing_support::LayOutRunFolder(folder.path());
    testing_support::WriteFile(folder.path() / "source" / "file" / "math_tasizan.asc", "3");
    ScriptedPlayer player(Plan{{Addition, 5, true}, {Addition, 2, true}});
    Play(player);
    const std::vector<std::string> road = {
        "Logo", "Title", "TitleRays", "Menu", "CountdownThree", "Countdown", "Play", "Reset",
        "Menu", "CountdownThree", "Countdown", "Play", "Reset", "Menu"};
    EXPECT_EQ(Road(player.stages()), road);
    ASSERT_EQ(player.drills().size(), 2u);
    EXPECT_EQ(player.drills()[0].answersAccepted, 5);
    EXPECT_EQ(player.drills()[1].answersAccepted, 2);
    EXPECT_EQ(StoredBest("math_tasizan.asc"), "3") << "a drill left early stores nothing";
    EXPECT_EQ(SoundStarts("stop.mp3"), 2);
    EXPECT_EQ(SoundStarts("ホイッスル.mp3"), 0);
    EXPECT_TRUE(HistoryRows().empty()) << "a drill left with Space never reached its time up";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "source" / "file" / "facts.csv")) << "nor its questions";
    EXPECT_EQ(SoundStarts("正解.mp3"), 7);
}

// A new best shows on the menu at once; a lower score in the next drill keeps it.
TEST_F(Playthrough, ANewBestIsSeenOnTheMenuAndKept) {
    testing_support::LayOutRunFolder(folder.path());
    testing_support::WriteFile(folder.path() / "source" / "file" / "math.asc", "12");
    ScriptedPlayer player(Plan{{Mixed}, {Mixed, 4}});
    std::vector<std::string> bestShown;  // on the first frame of each menu visit
    Play(player, nullptr, [&](int) {
        if (player.stage() == Stage::Menu && player.framesOnStage() == 0)
            bestShown.push_back(TextAt(100, 350).value_or("none"));
    });
    ASSERT_EQ(player.drills().size(), 2u);
    const int best = player.drills()[0].answersAccepted;
    ASSERT_GT(best, 12);
    EXPECT_EQ(player.drills()[1].answersAccepted, 4);
    EXPECT_EQ(player.drills()[1].scoreShown, "きろく：4");
    // The menu comes back three times; the cursor is on the mixed drill from the second on.
    ASSERT_EQ(bestShown.size(), 3u);
    EXPECT_EQ(bestShown[0], "ハイスコア：0") << "the cursor starts on subtraction";
    EXPECT_EQ(bestShown[1], "ハイスコア：" + std::to_string(best));
    EXPECT_EQ(bestShown[2], "ハイスコア：" + std::to_string(best));
    EXPECT_EQ(StoredBest("math.asc"), std::to_string(best));
    const std::vector<history::HistoryRow> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].score, best);
    EXPECT_EQ(rows[0].bestBefore, 12);
    EXPECT_EQ(rows[1].score, 4);
    EXPECT_EQ(rows[1].bestBefore, best);
}

// The same run from source.zuk: the same frames, the scores still in loose files.
TEST_F(Playthrough, FromThePackedRunFolder) {
    std::string error;
    ASSERT_TRUE(LayOutPackedRunFolder(folder.path(), &error)) << error;
    ASSERT_FALSE(std::filesystem::exists(folder.path() / "source" / "画像"));
    ScriptedPlayer player(Plan{{Subtraction}});
    KeyFrameCamera camera(KeyFrames());
    Play(player, &camera);
    EXPECT_EQ(Road(player.stages()), roadOfAFullDrill);
    ASSERT_EQ(player.drills().size(), 1u);
    EXPECT_GE(player.drills()[0].answersAccepted, 25);
    EXPECT_EQ(StoredBest("math_hikizan.asc"), std::to_string(player.drills()[0].answersAccepted));
    for (const std::string& failure : camera.failures()) ADD_FAILURE() << failure;
    EXPECT_EQ(camera.shot().size(), KeyFrames().size());
}

}  // namespace
}  // namespace e2e
