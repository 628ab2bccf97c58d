// A long run: many drills of many answers each keep accepting answers to the end, past
// the hundredth question of a drill and past any limit on the number of input fields.
#include <gtest/gtest.h>

#include <string>

#include "drill/play_session.h"

namespace drill_testing {
namespace {

const int modes[] = {Subtraction, Multiplication, Addition, Mixed};

// The question on screen for the current score: the bank of the drill's kind, wrapping at 100.
const ::Question& CurrentQuestion(const Drill& drill, int mode) {
    const int score = drill.state.score;
    int kind = mode == Mixed ? drill.state.mixedKind : 0;
    if (mode == Multiplication || kind == 1) return drill.banks.multiplication.At(score);
    if (mode == Addition || kind == 2) return drill.banks.addition.At(score);
    return drill.banks.subtraction.At(score);
}

TEST_F(PlaySession, TwentyDrillsOfOneHundredTwentyAnswersEach) {
    constexpr int drills = 20;
    constexpr int answersPerDrill = 120;
    for (int run = 0; run < drills; ++run) {
        const int mode = modes[run % 4];
        modeRecord.mode = mode;
        Frame();
        for (int answer = 0; answer < answersPerDrill; ++answer) {
            const ::Question& question = CurrentQuestion(drill, mode);
            ASSERT_EQ(Field(), "") << "drill " << run << ", answer " << answer;
            Type(std::to_string(question.answer));
            Frame();
            Frame();  // seen by the answer entry
            ASSERT_TRUE(drill.state.answeredCorrectly) << "drill " << run << ", answer " << answer;
            Frame();  // the advance
            ASSERT_EQ(drill.state.score, answer + 1);
        }
        ASSERT_LT(headless::Now() - drill.state.startTime, 60000) << "the drill ran out of time";
        headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 1);
        Frame();
        ASSERT_EQ(modeRecord.mode, ReturnToMenu);
        Reset();
    }
}

}  // namespace
}  // namespace drill_testing
