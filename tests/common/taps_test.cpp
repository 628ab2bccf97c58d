// Taps on a page's boxes: a press and its release inside one box, nothing else.
#include "common/taps.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;
using platform::PointerDevice;

constexpr chalk::Box kLeft{100, 100, 80, 80};
constexpr chalk::Box kRight{190, 100, 80, 80};  // 10 pixels of board between the two

// googletest builds a fresh fixture for each test, so no press remembered by `taps` passes from
// one test to the next; the cases inside one test do share it.
class TapsOnBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        // A failed start is fatal here: googletest then skips the test body but still calls
        // TearDown.
        ASSERT_TRUE(platform::PlatformInit().Ok());
    }
    void TearDown() override { platform::PlatformEnd(); }

    // Runs frames until `untilMs`; counts the frames each box was tapped and lit.
    struct Seen {
        int leftTaps = 0, rightTaps = 0, anywhere = 0, leftLit = 0, rightLit = 0;
    };
    // Events are pumped before Collect, and the boxes are asked only after it, so each answer
    // belongs to the current frame. The loop ends only because the headless clock moves on within
    // a frame.
    Seen RunUntil(int untilMs) {
        Seen seen;
        while (headless::Now() <= untilMs) {
            platform::PumpMessages();
            taps.Collect();
            // A bool adds 0 or 1, so a tap reported on two frames would count 2 and fail the test.
            // Asking one box must not use the tap up: a click on the right box still has to count
            // in `anywhere` afterwards.
            seen.leftTaps += taps.Tapped(kLeft);
            seen.rightTaps += taps.Tapped(kRight);
            seen.anywhere += taps.TappedAnywhere();
            seen.leftLit += taps.Pressing(kLeft);
            seen.rightLit += taps.Pressing(kRight);
            platform::FlipScreen();
        }
        return seen;
    }

    Taps taps;
};

TEST_F(TapsOnBoxes, EachGestureHitsWhatAChildMeant) {
    struct Case {
        const char* gesture;
        void (*script)(int at);
        int leftTaps, rightTaps, anywhere;
        bool leftLit, rightLit;
    };
    const Case cases[] = {
        {"a tap on the left box", [](int at) { headless::Tap(at, 140, 140, PointerDevice::Finger); }, 1, 0, 1, true, false},
        {"a click on the right box", [](int at) { headless::Tap(at, 200, 110, PointerDevice::Mouse); }, 0, 1, 1, false, true},
        {"a tap between the boxes", [](int at) { headless::Tap(at, 185, 140, PointerDevice::Finger); }, 0, 0, 1, false, false},
        {"a drag from left to right",
         [](int at) {
             headless::PointerDown(at, 140, 140, PointerDevice::Finger);
             // x 230 lies in the right box (190 to 269), yet that box must neither light nor be
             // tapped, as the press began in the left one. The release still counts as a tap
             // anywhere.
             headless::PointerMove(at + 50, 230, 140, PointerDevice::Finger);
             headless::PointerUp(at + 100, 230, 140, PointerDevice::Finger);
         },
         0, 0, 1, true, false},
        {"a press held within the left box",
         [](int at) {
             headless::PointerDown(at, 110, 110, PointerDevice::Mouse);
             // Travel of 60 pixels each way does not spoil a tap while both ends lie in the box.
             headless::PointerMove(at + 50, 170, 170, PointerDevice::Mouse);
             headless::PointerUp(at + 300, 170, 170, PointerDevice::Mouse);
         },
         1, 0, 1, true, false},
    };
    for (const Case& c : cases) {
        // Times are relative, as the clock runs on between cases. The longest gesture is released
        // 400 ms after its case starts, inside the 500 ms run, so nothing spills into the next
        // case.
        c.script(headless::Now() + 100);
        const Seen seen = RunUntil(headless::Now() + 500);
        EXPECT_EQ(seen.leftTaps, c.leftTaps) << c.gesture;
        EXPECT_EQ(seen.rightTaps, c.rightTaps) << c.gesture;
        EXPECT_EQ(seen.anywhere, c.anywhere) << c.gesture;
        // Only whether a box lit at all is compared, since the number of lit frames depends on how
        // long the press lasts.
        EXPECT_EQ(seen.leftLit > 0, c.leftLit) << c.gesture;
        EXPECT_EQ(seen.rightLit > 0, c.rightLit) << c.gesture;
    }
}

TEST_F(TapsOnBoxes, AReleaseOfAPressMadeBeforeThePageIsNoTap) {
    headless::PointerDown(100, 140, 140, PointerDevice::Finger);
    // Collect is not called here, so `taps` has seen no press when the release at 200 arrives.
    while (headless::Now() <= 150) {  // the screen before takes the press
        platform::PumpMessages();
        platform::FlipScreen();
    }
    headless::PointerUp(200, 140, 140, PointerDevice::Finger);
    const Seen seen = RunUntil(300);
    EXPECT_EQ(seen.leftTaps, 0);
    EXPECT_EQ(seen.anywhere, 0);
}

}  // namespace
