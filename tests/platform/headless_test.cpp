// The headless backend: virtual clock, scripted keys and typed events, frames and close.
#include <gtest/gtest.h>

#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;

// Runs the platform layer on the headless backend and checks what a script can feed in and read
// back. The fixture installs the backend before PlatformInit and ends the platform after each
// test. A test schedules keys, text or a window close at a time in milliseconds, moves the virtual
// clock with FlipScreen or Advance, then reads key states, typed events or recorded draw calls.
class Headless : public ::testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
    }
    void TearDown() override { platform::PlatformEnd(); }

    // Asks the backend directly instead of calling PumpMessages, so the test gets the events
    // themselves and not their effect on an input field.
    static std::vector<platform::TypedEvent> Poll(bool* open = nullptr) {
        std::vector<platform::TypedEvent> typed;
        const bool stillOpen = platform::CurrentBackend().Poll(typed);
        if (open != nullptr) *open = stillOpen;
        return typed;
    }
};

TEST_F(Headless, FlipScreenRunsTheClockAtExactlySixtyHertz) {
    EXPECT_EQ(platform::GetMilliseconds(), 0);
    // Each time is frame * 1000 / 60 rounded up: frame 1 is 16.67, so 17, frame 2 is 33.33, so 34,
    // and frame 3 is exactly 50. Rounding must not add up, or frame 60 would miss 1000.
    const int expected[] = {17, 34, 50, 67, 84, 100};
    for (int ms : expected) {
        platform::FlipScreen();
        EXPECT_EQ(platform::GetMilliseconds(), ms);
    }
    for (int i = 6; i < 60; ++i) platform::FlipScreen();
    EXPECT_EQ(platform::GetMilliseconds(), 1000);
    EXPECT_EQ(headless::FramesPresented(), 60);
    headless::Advance(250);
    EXPECT_EQ(headless::Now(), 1250);
}

TEST_F(Headless, HeldKeysFollowTheScript) {
    headless::HoldKey(platform::KeyZ, 100, 200);
    headless::PressKey(platform::KeyEscape, 150, 20);
    struct Case {
        int at;
        platform::KeyState z, escape;
    };
    constexpr platform::KeyState up = platform::KeyState::Up, held = platform::KeyState::Held;
    // End times are exclusive: Z is held at 100 and up at 200. Escape's 20 is a duration, so 169
    // is its last held millisecond. The times must ascend, since the loop advances by the
    // difference.
    const Case cases[] = {{99, up, up}, {100, held, up}, {150, held, held}, {169, held, held}, {170, held, up}, {200, up, up}};
    for (const Case& c : cases) {
        headless::Advance(c.at - headless::Now());
        EXPECT_EQ(platform::IsKeyDown(platform::KeyZ), c.z) << "at " << c.at;
        EXPECT_EQ(platform::IsKeyDown(platform::KeyEscape), c.escape) << "at " << c.at;
    }
}

TEST_F(Headless, TypedEventsArriveWhenTheirTimeComes) {
    headless::TypeText(50, "12");
    headless::PressKey(platform::Key7, 40);
    headless::PressKey(platform::KeyMinus, 40);
    headless::PressKey(platform::KeyBackspace, 60);
    headless::PressKey(platform::KeyQ, 60);
    EXPECT_TRUE(Poll().empty());

    headless::Advance(50);
    // Events come by due time, not script order: the two keys at 40 precede the text at 50 and
    // keep their own order. "12" stays one event.
    std::vector<platform::TypedEvent> typed = Poll();
    ASSERT_EQ(typed.size(), 3u);
    EXPECT_EQ(typed[0].text, "7");
    EXPECT_EQ(typed[1].text, "-");
    EXPECT_EQ(typed[2].text, "12");

    headless::Advance(10);
    typed = Poll();
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_FALSE(typed[0].isText);
    EXPECT_EQ(typed[0].key, platform::EditKey::Backspace);
    EXPECT_EQ(typed[1].text, "q");
    EXPECT_TRUE(Poll().empty());
}

TEST_F(Headless, CloseWindowEndsPumping) {
    headless::CloseWindowAt(34);
    EXPECT_EQ(platform::PumpMessages(), 0);
    // One frame brings the clock to 17, short of 34; the second reaches 34 exactly, and that
    // already counts as closed.
    platform::FlipScreen();
    EXPECT_EQ(platform::PumpMessages(), 0);
    platform::FlipScreen();
    EXPECT_EQ(platform::PumpMessages(), -1);
}

TEST_F(Headless, OnFrameSeesEachFrameAndItsDrawCalls) {
    std::vector<int> frames;
    std::vector<std::size_t> drawn;
    // LastFrame already holds the presented frame's calls when the callback runs; the second frame
    // drew nothing and gives 0.
    headless::OnFrame([&](int frame) {
        frames.push_back(frame);
        drawn.push_back(headless::LastFrame().size());
    });
    platform::DrawText(10, 20, platform::MakeColor(255, 255, 255), "%d点", 42);
    platform::FlipScreen();
    platform::FlipScreen();
    EXPECT_EQ(frames, (std::vector<int>{0, 1}));
    EXPECT_EQ(drawn, (std::vector<std::size_t>{1, 0}));
}

TEST_F(Headless, DrawTextRecordsTheFormattedTextAndState) {
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(40);
    // 300 is beyond a colour channel's range and is recorded as 255.
    platform::SetTint(300, 0, 0);
    platform::SetBlendMode(platform::BlendMode::Translucent, 128);
    platform::DrawText(5, 6, platform::MakeColor(1, 2, 3), "%s=%03d", "あ", 7);
    platform::FlipScreen();
    ASSERT_EQ(headless::LastFrame().size(), 1u);
    const headless::DrawCall& call = headless::LastFrame()[0];
    EXPECT_EQ(call.kind, headless::DrawCall::Text);
    EXPECT_EQ(call.text, "あ=007");
    EXPECT_EQ(call.face, "こくばん");
    EXPECT_EQ(call.size, 40);
    EXPECT_EQ(call.colour, 0x010203u);
    EXPECT_EQ(call.tint, 255);
    EXPECT_EQ(call.opacity, 128);
    EXPECT_EQ(call.x, 5);
    EXPECT_EQ(call.y, 6);
}

TEST(HeadlessLifetime, InstallsAgainAfterPlatformEnd) {
    for (int run = 0; run < 3; ++run) {
        // Installing again has to reset the clock and the frame count, or the second run would
        // start at 17 ms.
        headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
        EXPECT_EQ(platform::GetMilliseconds(), 0);
        platform::FlipScreen();
        EXPECT_EQ(headless::FramesPresented(), 1);
        EXPECT_EQ(platform::PlatformEnd(), 0);
    }
}

TEST(HeadlessLifetime, NoAudioDevice) {
    headless::Install();
    EXPECT_FALSE(platform::CurrentBackend().HasAudioDevice());
}

}  // namespace
