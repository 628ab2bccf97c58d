// Taps and clicks through the platform: the first contact inside the picture makes events.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

// Compared and printed where gtest looks for them: beside the type.
namespace platform {

bool operator==(const PointerEvent& a, const PointerEvent& b) {
    return a.phase == b.phase && a.x == b.x && a.y == b.y && a.device == b.device;
}

void PrintTo(const PointerEvent& event, std::ostream* out) {
    *out << "{phase " << static_cast<int>(event.phase) << " at " << event.x << "," << event.y << " device "
         << static_cast<int>(event.device) << "}";
}

}  // namespace platform

namespace {

namespace headless = platform::headless;
using platform::PointerDevice;
using platform::PointerEvent;
using platform::PointerPhase;

class Pointer : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
    }
    void TearDown() override { platform::PlatformEnd(); }

    // Every event the pumps make from now until `untilMs`, one pump a frame.
    static std::vector<PointerEvent> EventsUntil(int untilMs) {
        std::vector<PointerEvent> events;
        while (headless::Now() <= untilMs) {
            platform::PumpMessages();
            PointerEvent event{};
            while (platform::NextPointerEvent(event)) events.push_back(event);
            platform::FlipScreen();
        }
        return events;
    }
};

TEST_F(Pointer, FingersAndTheMouseMakeTheSameEventsAtTheirPoints) {
    for (const PointerDevice device : {PointerDevice::Finger, PointerDevice::Mouse}) {
        const int at = headless::Now() + 100;
        headless::PointerDown(at, 560, 170, device);
        headless::PointerMove(at + 30, 570, 180, device);
        headless::PointerUp(at + 60, 570, 180, device);
        const std::vector<PointerEvent> expected = {{PointerPhase::Down, 560, 170, device},
                                                    {PointerPhase::Move, 570, 180, device},
                                                    {PointerPhase::Up, 570, 180, device}};
        EXPECT_EQ(EventsUntil(at + 100), expected);
    }
}

TEST_F(Pointer, NothingIsUsedUntilTheFirstPressInsideThePicture) {
    EventsUntil(100);
    EXPECT_FALSE(platform::PointerEverUsed());
    headless::Tap(200, -20, 300, PointerDevice::Mouse);  // on the bar left of the picture
    headless::Tap(300, 500, 600, PointerDevice::Finger);  // just under it
    EXPECT_TRUE(EventsUntil(400).empty());
    EXPECT_FALSE(platform::PointerEverUsed());
    headless::Tap(500, 999, 599, PointerDevice::Finger);  // its last pixel
    EXPECT_EQ(EventsUntil(600).size(), 2u);
    EXPECT_TRUE(platform::PointerEverUsed());
}

TEST_F(Pointer, ASecondFingerIsIgnoredUntilEveryFingerIsUp) {
    headless::PointerDown(100, 100, 100, PointerDevice::Finger);  // the first finger
    headless::PointerDown(150, 800, 500, PointerDevice::Finger);  // a second
    headless::PointerUp(200, 100, 100, PointerDevice::Finger);    // the first lifts
    headless::PointerDown(250, 300, 300, PointerDevice::Finger);  // a third, while the second rests
    headless::PointerUp(300, 300, 300, PointerDevice::Finger);    // the second lifts
    headless::PointerUp(350, 300, 300, PointerDevice::Finger);    // the third lifts: none is down
    headless::Tap(400, 400, 400, PointerDevice::Finger);
    const std::vector<PointerEvent> expected = {{PointerPhase::Down, 100, 100, PointerDevice::Finger},
                                                {PointerPhase::Up, 100, 100, PointerDevice::Finger},
                                                {PointerPhase::Down, 400, 400, PointerDevice::Finger},
                                                {PointerPhase::Up, 400, 400, PointerDevice::Finger}};
    EXPECT_EQ(EventsUntil(500), expected);
}

TEST_F(Pointer, EventsNobodyTakesAreDroppedAtTheNextPump) {
    headless::Tap(100, 500, 300, PointerDevice::Mouse);
    while (headless::Now() <= 200) {
        platform::PumpMessages();
        platform::FlipScreen();
    }
    platform::PumpMessages();
    PointerEvent event{};
    EXPECT_FALSE(platform::NextPointerEvent(event));
}

// A new input field pumps in the middle of a frame; what that pump brings waits for the next frame.
TEST_F(Pointer, EventsOfAPumpInTheMiddleOfAFrameWaitForTheNextFrame) {
    headless::Tap(100, 500, 300, PointerDevice::Finger);
    while (headless::Now() < 100) {
        platform::PumpMessages();
        platform::FlipScreen();
    }
    platform::ClearTypedKeys();  // the pump in the middle of the frame
    platform::PumpMessages();    // the next frame's
    PointerEvent event{};
    ASSERT_TRUE(platform::NextPointerEvent(event));
    EXPECT_EQ(event.phase, PointerPhase::Down);
}

TEST_F(Pointer, AReleaseWithoutItsPressMakesNoEvent) {
    headless::PointerUp(100, 500, 300, PointerDevice::Mouse);
    headless::PointerMove(150, 510, 300, PointerDevice::Mouse);  // the mouse only passing over
    EXPECT_TRUE(EventsUntil(200).empty());
}

}  // namespace
