// The play screens driven frame by frame on the headless platform: the clock, the score,
// typed answers, Enter, Space, the hand-over at time-up and the Mixed kind changes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "drill/play_session.h"
#include "support/question_on_screen.h"
#include "support/reference_pictures.h"

namespace drill_testing {
namespace {

const char* const smilePortrait = "source/画像/yume_微笑.png";
const char* const altPortrait = "source/画像/seri.png";
const char* const correctSound = "正解.mp3";
const char* const stopSound = "stop.mp3";
const char* const playMusic = "mixup.mp3";

using testing_support::KindAsked;
using testing_support::QuestionOf;
using testing_support::ShownQuestion;

struct ModeCase {
    const char* name;
    DrillMode mode;
    bool mixed;  // a new kind of question may follow each correct answer
};

void PrintTo(const ModeCase& mode, std::ostream* out) { *out << mode.name; }

const ModeCase modeCases[] = {
    {"Subtraction", Subtraction, false},
    {"Multiplication", Multiplication, false},
    {"Addition", Addition, false},
    {"Mixed", Mixed, true},
};

class PlayScreen : public PlaySession, public ::testing::WithParamInterface<ModeCase> {
protected:
    PlayScreen() { modeRecord.mode = GetParam().mode; }
    QuestionKind Kind() const { return KindAsked(drill, GetParam().mode); }
    ShownQuestion QuestionOf(QuestionKind kind, int score) const {
        return testing_support::QuestionOf(drill.banks, kind, score);
    }
};

TEST_P(PlayScreen, RunsADrillOfSixtySecondsFromItsFirstFrame) {
    headless::Advance(5000);  // menu and countdown time does not count
    const int firstFrameTime = headless::Now();
    Frame();
    EXPECT_EQ(drill.state.startTime, firstFrameTime);
    EXPECT_EQ(Remaining(), "のこり 60 びょう");
    EXPECT_EQ(Score(), "きろく：0");
    const QuestionKind firstKind = GetParam().mixed ? QuestionKind::Subtraction : Kind();
    EXPECT_EQ(Question(), QuestionOf(firstKind, 0).text) << "Mixed starts with subtraction";
    EXPECT_EQ(Field(), "");

    // Whole seconds left, rounded up: 60 until the first second is over.
    headless::Advance(drill.state.startTime + 999 - headless::Now());
    Frame();
    EXPECT_EQ(Remaining(), "のこり 60 びょう");
    Frame();
    EXPECT_EQ(Remaining(), "のこり 59 びょう");

    // Correct answers typed digit by digit, no Enter. Mixed: until its kind has changed.
    bool kindChanged = false;
    for (int answered = 0; answered < 4 || (GetParam().mixed && !kindChanged); ++answered) {
        ASSERT_LT(answered, 30);
        const int score = drill.state.score;
        const QuestionKind kind = Kind();
        const ShownQuestion question = QuestionOf(kind, score);
        ASSERT_EQ(Question(), question.text);
        // Typed characters reach the field between frames; the next frame checks them.
        const std::string digits = std::to_string(question.answer);
        for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
            Type(digits.substr(i, 1));
            Frame();
        }
        const int soundsBefore = SoundStarts(correctSound);
        Type(digits.substr(digits.size() - 1));
        Frame();
        EXPECT_FALSE(drill.state.answeredCorrectly) << "all digits but the last are no answer";
        Frame();  // the answer entry sees the whole number
        EXPECT_EQ(Field(), digits);
        EXPECT_TRUE(drill.state.answeredCorrectly);
        EXPECT_EQ(SoundStarts(correctSound), soundsBefore + 1);
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score));

        Frame();  // the advance: next question of the frame's kind, score drawn before it
        EXPECT_EQ(drill.state.score, score + 1);
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score));
        EXPECT_EQ(Question(), QuestionOf(kind, score + 1).text);
        EXPECT_EQ(Field(), "") << "a fresh field for the next question";
        kindChanged = kindChanged || Kind() != kind;

        Frame();  // the new score; Mixed: the new kind's question
        EXPECT_EQ(Score(), "きろく：" + std::to_string(score + 1));
        EXPECT_EQ(Question(), QuestionOf(Kind(), score + 1).text);
    }

    // Enter throws a wrong entry away: the finished field vanishes, then an empty one comes.
    const int score = drill.state.score;
    const ShownQuestion question = QuestionOf(Kind(), score);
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
    EXPECT_EQ(drill.state.score, score);
    EXPECT_FALSE(drill.state.answeredCorrectly);

    // The last running frame still shows one second; the next one hands over to the results.
    headless::Advance(drill.state.startTime + 59999 - headless::Now());
    Frame();
    EXPECT_EQ(Remaining(), "のこり 1 びょう");
    EXPECT_EQ(scene, GameScene::Play);
    Frame();
    EXPECT_EQ(Remaining(), std::nullopt);
    EXPECT_EQ(Question(), std::nullopt);
    EXPECT_EQ(Field(), std::nullopt);
    ASSERT_EQ(headless::LastFrame().size(), 1u) << "only the portrait the results lie on";
    EXPECT_EQ(headless::LastFrame().front().path, smilePortrait);
    EXPECT_EQ(scene, GameScene::Results);
    EXPECT_EQ(modeRecord.mode, GetParam().mode);
}

TEST_P(PlayScreen, SpaceLeavesThroughTheResetToTheMenu) {
    Frame();
    const ShownQuestion question = QuestionOf(Kind(), 0);
    Type(std::to_string(question.answer));
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(drill.state.score, 1);

    headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 100);
    const int before = headless::Now();
    Frame();
    EXPECT_EQ(modeRecord.mode, ReturnToMenu);
    EXPECT_EQ(SoundStarts(stopSound), 1);
    EXPECT_GT(headless::Now() - before, 100) << "stop.mp3 plays to its end before the frame ends";
    EXPECT_GE(SoundStops(playMusic), 1);

    drill.state.answeredCorrectly = true;  // an answer seen on the Space frame is not carried on
    Reset();
    EXPECT_EQ(scene, GameScene::Menu);
    EXPECT_EQ(drill.state.score, 0);
    EXPECT_TRUE(drill.state.firstPlayFrame);
    EXPECT_EQ(KindAsked(drill, Mixed), QuestionKind::Subtraction) << "a Mixed drill starts with subtraction";
    EXPECT_FALSE(drill.state.answeredCorrectly);
    EXPECT_EQ(modeRecord.mode, ReturnToMenu) << "the menu writes the next mode";
}

// The player heard the chime for it, so it counts before the results take over (the verdict
// and the stored best: tests/app/play_to_results_test.cpp).
TEST_P(PlayScreen, AnAnswerOnTheLastRunningFrameCounts) {
    Frame();
    headless::Advance(drill.state.startTime + 59950 - headless::Now());
    Type(std::to_string(QuestionOf(Kind(), 0).answer));
    Frame();  // the digits reach the field after this frame
    headless::Advance(drill.state.startTime + 59999 - headless::Now());
    Frame();
    EXPECT_TRUE(drill.state.answeredCorrectly);
    EXPECT_EQ(SoundStarts(correctSound), 1);
    Frame();
    EXPECT_EQ(Remaining(), std::nullopt) << "time is up";
    EXPECT_EQ(drill.state.score, 1);
    EXPECT_FALSE(drill.state.answeredCorrectly);
    EXPECT_EQ(scene, GameScene::Results);
}

INSTANTIATE_TEST_SUITE_P(EveryMode, PlayScreen, ::testing::ValuesIn(modeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaySession, HiddenModeShowsTheAlternatePortrait) {
    modeRecord.mode = Addition;
    Frame();
    ASSERT_FALSE(headless::LastFrame().empty());
    EXPECT_EQ(headless::LastFrame().front().path, smilePortrait);
    hiddenMode = true;
    Frame();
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
        Frame();
        if (leftWithSpace) {
            headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 10);
        } else {
            headless::Advance(60000);
        }
        Frame();
        Reset();
        modeRecord.mode = Subtraction;  // chosen again in the menu
        scene = GameScene::Play;

        Type(std::to_string(QuestionOf(drill.banks, QuestionKind::Subtraction, 0).answer));  // into the old drill's field
        platform::PumpMessages();
        headless::Advance(1000);
        Frame();
        EXPECT_FALSE(drill.state.answeredCorrectly);
        EXPECT_EQ(Field(), "");
        EXPECT_EQ(Score(), "きろく：0");
        Reset();
    }
}

// Where the field stands for a question: one-digit questions keep it at x 370; a wider one
// pushes it right so that the gap before it stays and a typed digit never touches the "=".
TEST_F(PlaySession, TheFieldKeepsClearOfAWideQuestion) {
    const struct {
        ::Question question;
        int fieldX;
    } cases[] = {{{8, 3, 11}, 370}, {{0, 0, 0}, 370}, {{6, 10, 16}, 430}, {{10, 4, 14}, 430}, {{10, 10, 20}, 490}};
    SelectBlackboardFace();  // as start-up leaves it
    modeRecord.mode = Addition;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question.answer);
        drill.banks.addition.questions[drill.state.score % QuestionBank::size] = c.question;
        Frame();
        int fieldX = -1;
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.kind == headless::DrawCall::InputField) fieldX = call.x;
        EXPECT_EQ(fieldX, c.fieldX);
    }
}

TEST_F(PlaySession, ReferenceOfATwoDigitQuestionWithATypedAnswer) {
    SelectBlackboardFace();
    modeRecord.mode = Addition;
    drill.banks.addition.questions[0] = ::Question{6, 10, 16};
    Frame();
    Type("1");
    Frame();
    headless::CaptureNextFrame();
    Frame();
    testing_support::CompareWithReference(
        testing_support::SourceTree() / "tests" / "drill" / "reference" / "play-two-digits.png", 0.005);
}

}  // namespace
}  // namespace drill_testing
