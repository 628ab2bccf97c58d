// A long run: many drills of many answers each keep accepting answers to the end, past
// the hundredth question of a drill and past any limit on the number of input fields.
#include <gtest/gtest.h>

#include <string>

#include "drill/play_session.h"
#include "support/question_on_screen.h"

namespace drill_testing {
namespace {

using testing_support::CurrentQuestion;

const DrillMode modes[] = {Subtraction, Multiplication, Addition, Mixed};

TEST_F(PlaySession, TwentyDrillsOfOneHundredTwentyAnswersEach) {
    constexpr int drills = 20;
    constexpr int answersPerDrill = 120;
    for (int run = 0; run < drills; ++run) {
        const DrillMode mode = modes[run % 4];
        modeRecord.mode = mode;
        Frame();
        for (int answer = 0; answer < answersPerDrill; ++answer) {
            const int answerTyped = CurrentQuestion(drill, mode).answer;
            ASSERT_EQ(Field(), "") << "drill " << run << ", answer " << answer;
            Type(std::to_string(answerTyped));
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
