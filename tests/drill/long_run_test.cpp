// A long run: many drills of many answers each keep accepting answers to the end, past
// the hundredth question of a drill and past any limit on the number of input fields.
#include <gtest/gtest.h>

#include <string>

#include "drill/play_session.h"

namespace drill_testing {
namespace {

struct Screen {
    PlayScreenFunction run;
    int mode;
};

const Screen screens[] = {{SubtractionPlayScreen, Subtraction},
                          {MultiplicationPlayScreen, Multiplication},
                          {AdditionPlayScreen, Addition},
                          {MixedPlayScreen, Mixed}};

// The question on screen for the current score: the bank of the drill's kind, wrapping at 100.
const ::Question& CurrentQuestion(int mode) {
    const int score = drillState.score;
    int kind = mode == Mixed ? drillState.mixedKind : 0;
    if (mode == Multiplication || kind == 1) return multiplicationBank->At(score);
    if (mode == Addition || kind == 2) return additionBank->At(score);
    return subtractionBank->At(score);
}

TEST_F(PlaySession, TwentyDrillsOfOneHundredTwentyAnswersEach) {
    constexpr int drills = 20;
    constexpr int answersPerDrill = 120;
    for (int drill = 0; drill < drills; ++drill) {
        const Screen& screen = screens[drill % 4];
        modeRecord.mode = screen.mode;
        Frame(screen.run);
        for (int answer = 0; answer < answersPerDrill; ++answer) {
            const ::Question& question = CurrentQuestion(screen.mode);
            ASSERT_EQ(Field(), "") << "drill " << drill << ", answer " << answer;
            Type(std::to_string(question.answer));
            Frame(screen.run);
            Frame(screen.run);  // seen by the answer entry
            ASSERT_TRUE(drillState.answeredCorrectly) << "drill " << drill << ", answer " << answer;
            Frame(screen.run);  // the advance
            ASSERT_EQ(drillState.score, answer + 1);
        }
        ASSERT_LT(headless::Now() - drillState.startTime, 60000) << "the drill ran out of time";
        headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 1);
        Frame(screen.run);
        ASSERT_EQ(modeRecord.mode, ReturnToMenu);
        int scene = Play;
        bool menuEntryPending = false;
        ResetDrill(&scene, &menuEntryPending);
    }
}

}  // namespace
}  // namespace drill_testing
