// The play screens driven frame by frame on the headless platform: the clock, the score,
// typed answers, Enter, Space, the hand-over at time-up and the Mixed kind changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drill/play_session.h"

namespace drill_testing {
namespace {

const char* const smilePortrait = "source/画像/yume_微笑.png";
const char* const altPortrait = "source/画像/seri.png";
const char* const correctSound = "source/サウンド/正解.mp3";
const char* const stopSound = "source/サウンド/stop.mp3";
const char* const playMusic = "source/サウンド/mixup.mp3";
const char* const whistle = "source/サウンド/ホイッスル.mp3";

struct ModeCase {
    const char* name;
    int mode;
    PlayScreenFunction screen;
    int kind;  // the question kind, numbered like drillState.mixedKind; 0 for Mixed
    const char* scoreFile;
};

void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }

const ModeCase modeCases[] = {
    {"Subtraction", Subtraction, SubtractionPlayScreen, 3, "source/file/math_hikizan.asc"},
    {"Multiplication", Multiplication, MultiplicationPlayScreen, 1, "source/file/math_kakezan.asc"},
    {"Addition", Addition, AdditionPlayScreen, 2, "source/file/math_tasizan.asc"},
    {"Mixed", Mixed, MixedPlayScreen, 0, "source/file/math.asc"},
};

// The question of a kind at a score, and the text its screen shows for it.
struct Expected {
    std::string text;
    int answer;
};

Expected QuestionOf(int kind, int score) {
    switch (kind) {
        case 1: return {QuestionText(multiplicationBank->At(score), "×"), multiplicationBank->At(score).answer};
        case 2: return {QuestionText(additionBank->At(score), "+"), additionBank->At(score).answer};
        default: return {QuestionText(subtractionBank->At(score), "-"), subtractionBank->At(score).answer};
    }
}

class PlayScreen : public PlaySession, public ::testing::WithParamInterface<ModeCase> {
protected:
    int Kind() const { return GetParam().kind != 0 ? GetParam().kind : drillState.mixedKind; }
    void Frame() { PlaySession::Frame(GetParam().screen); }
    void SetUp() override {
        PlaySession::SetUp();
        modeRecord.mode = GetParam().mode;
    }
};

TEST_P(PlayScreen, RunsADrillOfSixtySecondsFromItsFirstFrame) {
    headless::Advance(5000);  // menu and countdown time does not count
    const int firstFrameTime = headless::Now();
    Frame();
    EXPECT_EQ(drillState.startTime, firstFrameTime);
    EXPECT_EQ(Remaining(), "のこり 60 びょう");
    EXPECT_EQ(Score(), "きろく：0");
    EXPECT_EQ(Question(), QuestionOf(GetParam().kind != 0 ? GetParam().kind : 3, 0).text)
        << "Mixed starts with subtraction";
    EXPECT_EQ(Field(), "");

    // Whole seconds left, rounded up: 60 until the first second is over.
    headless::Advance(drillState.startTime + 999 - headless::Now());
    Frame();
    EXPECT_EQ(Remaining(), "のこり 60 びょう");
    Frame();
    EXPECT_EQ(Remaining(), "のこり 59 びょう");

    // Correct answers typed digit by digit, no Enter. Mixed: until its kind has changed.
    bool kindChanged = false;
    for (int answered = 0; answered < 4 || (GetParam().kind == 0 && !kindChanged); ++answered) {
        ASSERT_LT(answered, 30);
        const int score = drillState.score;
        const int kind = Kind();
        const Expected question = QuestionOf(kind, score);
        ASSERT_EQ(Question(), question.text);
        // Typed characters reach the field between frames; the next frame checks them.
        const std::string digits = std::to_string(question.answer);
        for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
            Type(digits.substr(i, 1));
            Frame();
        }
        const int soundsBefore = Starts(correctSound);
        Type(digits.substr(digits.size() - 1));
        Frame();
        EXPECT_FALSE(drillState.answeredCorrectly) << "all digits but the last are no answer";
        Frame();  // the answer entry sees the whole number
        EXPECT_EQ(Field(), digits);
        EXPECT_TRUE(drillState.answeredCorrectly);
        EXPECT_EQ(Starts(correctSound), soundsBefore + 1);
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score));

        Frame();  // the advance: next question of the frame's kind, score drawn before it
        EXPECT_EQ(drillState.score, score + 1);
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score));
        EXPECT_EQ(Question(), QuestionOf(kind, score + 1).text);
        EXPECT_EQ(Field(), "") << "a fresh field for the next question";
        kindChanged = kindChanged || Kind() != kind;

        Frame();  // the new score; Mixed: the new kind's question
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score + 1));
        EXPECT_EQ(Question(), QuestionOf(Kind(), score + 1).text);
    }

    // Enter throws a wrong entry away: the finished field vanishes, then an empty one comes.
    const int score = drillState.score;
    const Expected question = QuestionOf(Kind(), score);
    const std::string wrong = std::to_string((question.answer % 10 + 1) % 10);
    Type(wrong);
    Frame();
    headless::TypeEditKey(headless::Now(), platform::KeyEnter);
    Frame();
    EXPECT_EQ(Field(), wrong);
    Frame();
    EXPECT_EQ(Field(), std::nullopt);
    Frame();
    EXPECT_EQ(Field(), "");
    EXPECT_EQ(drillState.score, score);
    EXPECT_FALSE(drillState.answeredCorrectly);

    // The last running frame still shows one second; the next one is the results screen's.
    headless::Advance(drillState.startTime + 59999 - headless::Now());
    Frame();
    EXPECT_EQ(Remaining(), "のこり 1 びょう");
    EXPECT_EQ(Starts(whistle), 0);
    Frame();
    EXPECT_EQ(Remaining(), std::nullopt);
    EXPECT_EQ(Question(), std::nullopt);
    EXPECT_EQ(Field(), std::nullopt);
    ASSERT_FALSE(headless::LastFrame().empty());
    EXPECT_EQ(headless::LastFrame().front().path, smilePortrait);
    EXPECT_EQ(Starts(whistle), 1) << "the results screen took over";
    EXPECT_EQ(modeRecord.mode, GetParam().mode);
}

TEST_P(PlayScreen, SpaceLeavesThroughTheResetToTheMenu) {
    Frame();
    const Expected question = QuestionOf(Kind(), 0);
    Type(std::to_string(question.answer));
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(drillState.score, 1);

    headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 100);
    const int before = headless::Now();
    Frame();
    EXPECT_EQ(modeRecord.mode, ReturnToMenu);
    EXPECT_EQ(Starts(stopSound), 1);
    EXPECT_GT(headless::Now() - before, 100) << "stop.mp3 plays to its end before the frame ends";
    bool musicStopped = false;
    for (const headless::SoundEvent& event : headless::Sounds())
        if (event.path == playMusic && !event.started) musicStopped = true;
    EXPECT_TRUE(musicStopped);

    int scene = Play;
    bool menuEntryPending = false;
    drillState.answeredCorrectly = true;  // an answer seen on the Space frame is not carried on
    ResetDrill(&scene, &menuEntryPending);
    EXPECT_EQ(scene, Menu);
    EXPECT_TRUE(menuEntryPending);
    EXPECT_EQ(drillState.score, 0);
    EXPECT_EQ(drillState.firstPlayFrame, 1);
    EXPECT_EQ(drillState.mixedKind, 3);
    EXPECT_FALSE(drillState.answeredCorrectly);
    EXPECT_EQ(modeRecord.mode, ReturnToMenu) << "the menu writes the next mode";
}

// The player heard the chime for it, so the results count it: the verdict shows it and the
// stored best holds it.
TEST_P(PlayScreen, AnAnswerOnTheLastRunningFrameCounts) {
    Frame();
    headless::Advance(drillState.startTime + 59950 - headless::Now());
    Type(std::to_string(QuestionOf(Kind(), 0).answer));
    Frame();  // the digits reach the field after this frame
    headless::Advance(drillState.startTime + 59999 - headless::Now());
    Frame();
    EXPECT_TRUE(drillState.answeredCorrectly);
    EXPECT_EQ(Starts(correctSound), 1);
    Frame();
    EXPECT_EQ(Remaining(), std::nullopt) << "time is up";
    EXPECT_EQ(drillState.score, 1);
    EXPECT_FALSE(drillState.answeredCorrectly);

    headless::Advance(600);
    headless::HoldKey(platform::KeyEnter, headless::Now(), headless::Now() + 10);
    Frame();
    EXPECT_EQ(testing_support::TextAt(100, 150), "きろく：1") << "the verdict page";
    EXPECT_EQ(testing_support::ReadFile(GetParam().scoreFile), "1");
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlayScreen, ::testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySession, HiddenModeShowsTheAlternatePortrait) {
    modeRecord.mode = Addition;
    Frame(AdditionPlayScreen);
    ASSERT_FALSE(headless::LastFrame().empty());
    EXPECT_EQ(headless::LastFrame().front().path, smilePortrait);
    hiddenMode = 1;
    Frame(AdditionPlayScreen);
    EXPECT_EQ(headless::LastFrame().front().path, altPortrait);
    EXPECT_EQ(headless::LastFrame().front().x, 800);
    EXPECT_EQ(headless::LastFrame().front().y, 25);
}

// Digits left in the field when a drill ends, at time up or with Space, are gone when the
// next drill starts: they never answer its first question.
TEST_F(PlaySession, TheNextDrillStartsWithAnEmptyField) {
    for (const bool leftWithSpace : {false, true}) {
        SCOPED_TRACE(leftWithSpace ? "left with Space" : "time up");
        modeRecord.mode = Subtraction;
        Frame(SubtractionPlayScreen);
        if (leftWithSpace) {
            headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 10);
        } else {
            headless::Advance(60000);
        }
        Frame(SubtractionPlayScreen);
        int scene = Play;
        bool menuEntryPending = false;
        ResetDrill(&scene, &menuEntryPending);

        Type(std::to_string(subtractionBank->At(0).answer));  // into the old drill's field
        platform::PumpMessages();
        headless::Advance(1000);
        Frame(SubtractionPlayScreen);
        EXPECT_FALSE(drillState.answeredCorrectly);
        EXPECT_EQ(Field(), "");
        EXPECT_EQ(Score(), "きろく：0");
        ResetDrill(&scene, &menuEntryPending);
    }
}

}  // namespace
}  // namespace drill_testing
