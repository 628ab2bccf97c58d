// The real window's frame pacing, on a made-up clock: sleeping advances it by the time asked,
// a yield by a twentieth of a millisecond, a frame's work by what each case says.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/frame_pacer.h"

namespace {

using platform::sdl::FramePacer;
constexpr double kPeriod = FramePacer::kPeriodMs;
constexpr double kYield = 0.05;

struct MadeUpClock {
    double now = 1000.0;
    std::vector<int> sleeps;  // every sleep asked for, 0 for a yield
    FramePacer Pacer(bool displayPaces) {
        return FramePacer([this] { return now; },
                          [this](int ms) {
                              sleeps.push_back(ms);
                              now += ms == 0 ? kYield : ms;
                          },
                          displayPaces);
    }
    // One frame: its work, then the present; returns when the present happened.
    double Frame(FramePacer& pacer, double workMs) {
        now += workMs;
        pacer.BeforePresent();
        const double presented = now;
        pacer.AfterPresent();
        return presented;
    }
};

TEST(FramePacer, PresentsLandOnTheDeadlinesWhateverTheWorkTakes) {
    MadeUpClock clock;
    FramePacer pacer = clock.Pacer(false);
    const double start = clock.now;
    const double work[] = {0.0, 3.0, 9.5, 14.0, 16.0, 1.0};
    for (int frame = 1; frame <= 600; ++frame) {
        const double presented = clock.Frame(pacer, work[frame % 6]);
        const double due = start + frame * kPeriod;
        ASSERT_GE(presented, due - 1e-6) << "frame " << frame;
        ASSERT_LT(presented, due + kYield + 1e-6) << "frame " << frame;  // no drift after 600 frames either
    }
}

TEST(FramePacer, SleepsShortOfTheDeadlineAndYieldsTheRest) {
    MadeUpClock clock;
    FramePacer pacer = clock.Pacer(false);
    const double start = clock.now;
    clock.Frame(pacer, 2.0);
    ASSERT_FALSE(clock.sleeps.empty());
    double slept = 0;
    for (int ms : clock.sleeps) slept += ms;
    EXPECT_GT(clock.sleeps.front(), 0);
    EXPECT_LE(start + 2.0 + slept, start + kPeriod - 1.0);  // sleeping alone stops before the deadline
    EXPECT_EQ(clock.sleeps.back(), 0);
}

TEST(FramePacer, LateFramesKeepTheScheduleOrStartItAgain) {
    struct Case {
        const char* what;
        double lateWork;  // the work of the second frame
        bool startsAgain;  // the third frame is due a period after the second, not on the old schedule
    };
    const Case cases[] = {
        {"a frame 8 ms late", kPeriod + 8.0, false},
        {"a frame 30 ms late", kPeriod + 30.0, true},
    };
    for (const Case& c : cases) {
        MadeUpClock clock;
        FramePacer pacer = clock.Pacer(false);
        const double start = clock.now;
        const double first = clock.Frame(pacer, 1.0);
        const double second = clock.Frame(pacer, c.lateWork);
        EXPECT_DOUBLE_EQ(second, first + c.lateWork) << c.what << ": a late frame is presented at once";
        EXPECT_NEAR(clock.Frame(pacer, 1.0), c.startsAgain ? second + kPeriod : start + 3 * kPeriod, kYield) << c.what;
    }
}

TEST(FramePacer, TrustsADisplayThatPacesUntilItsPresentsComeBackTooSoon) {
    struct Case {
        std::vector<double> intervals;  // between presents while the display is trusted
        bool takesOver;
    };
    const Case cases[] = {
        {{16.7, 16.7, 33.3, 16.7}, false},
        {{16.7, 4.0, 16.7, 4.0, 4.0, 16.7}, false},  // a queued frame or two passes
        {{16.7, 4.0, 4.0, 4.0}, true},
    };
    for (const Case& c : cases) {
        MadeUpClock clock;
        FramePacer pacer = clock.Pacer(true);
        for (double interval : c.intervals) clock.Frame(pacer, interval);
        EXPECT_TRUE(clock.sleeps.empty());
        const double before = clock.now;
        clock.Frame(pacer, 1.0);
        EXPECT_EQ(clock.now > before + 1.0, c.takesOver);
    }
}

}  // namespace
