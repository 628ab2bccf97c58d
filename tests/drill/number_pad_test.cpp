// The play screen's number pad and leave button, driven by taps on the headless platform.
#include <gtest/gtest.h>

#include <string>

#include "common/common_state.h"
#include "common/settings.h"
#include "drill/number_pad.h"
#include "drill/play_session.h"
#include "support/reference_pictures.h"

namespace drill_testing {
namespace {

using platform::PointerDevice;

constexpr unsigned int kLitYellow = 0xFFFF00;

class NumberPadSession : public PlaySession {
protected:
    NumberPadSession() {
        SelectBlackboardFace();
        modeRecord.mode = Addition;
        drill.banks.addition.questions[0] = ::Question{6, 10, 16};
    }

    // Frames until the virtual clock reaches `ms`.
    void RunUntil(int ms) {
        while (headless::Now() < ms) Frame();
    }

    // The colour of the last frame's text `text` drawn inside the pad, or 0 if none was drawn.
    static unsigned int PadTextColour(const std::string& text) {
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.kind == headless::DrawCall::Text && call.text == text && call.x > 500) return call.colour;
        return 0;
    }

    static void TapAt(chalk::Point at) { headless::Tap(headless::Now(), at.x, at.y, PointerDevice::Finger); }
    static void Down(chalk::Point at) { headless::PointerDown(headless::Now(), at.x, at.y, PointerDevice::Finger); }
    static void Up(chalk::Point at) { headless::PointerUp(headless::Now(), at.x, at.y, PointerDevice::Finger); }
};

constexpr chalk::Point kRightOfZero = PadKeyCentre(2, 3);
constexpr chalk::Point kBetweenOneAndTwo{(DigitKeyCentre(1).x + DigitKeyCentre(2).x) / 2, DigitKeyCentre(1).y};
constexpr chalk::Point kOnLeaveButton{kLeaveBox.x + kLeaveBox.width / 2, kLeaveBox.y + kLeaveBox.height / 2};

TEST_F(NumberPadSession, KeyboardPlayShowsNoPad) {
    Frame();
    headless::PressKey(platform::Key1, headless::Now());
    RunUntil(500);
    EXPECT_EQ(PadTextColour("1"), 0u);
    EXPECT_EQ(Field(), "1");
}

// With the pad asked for in the settings, keyboard play shows the pad and the leave button
// from the first frame, and a key held on the keyboard lights its pad key.
TEST_F(NumberPadSession, ThePadSettingShowsThePadBeforeAnyTap) {
    Settings settings;
    settings.padFromStart = true;
    static_cast<void>(ChangeSettings(settings));  // the run folder's own source/file takes the file
    Frame();
    EXPECT_NE(PadTextColour("1"), 0u);
    EXPECT_NE(PadTextColour("けす"), 0u);
    EXPECT_TRUE(testing_support::TextCall("ながおしで もどる").has_value());
    EXPECT_FALSE(platform::PointerEverUsed());
    headless::HoldKey(platform::Key1, headless::Now(), headless::Now() + 100);
    Frame();
    EXPECT_EQ(PadTextColour("1"), kLitYellow);
    ResetCommon();
}

// Each gesture on the pad, and what the answer field then holds.
TEST_F(NumberPadSession, TapsTypeIntoTheAnswerFieldAsKeysWould) {
    struct Case {
        const char* gesture;
        void (*script)();
        std::string field;
    };
    const Case cases[] = {
        {"1 then 6",
         [] {
             TapAt(DigitKeyCentre(1));
             headless::Tap(headless::Now() + 200, DigitKeyCentre(6).x, DigitKeyCentre(6).y, PointerDevice::Mouse);
         },
         ""},
        {"7 then けす",
         [] {
             TapAt(DigitKeyCentre(7));
             headless::Tap(headless::Now() + 200, kClearKeyCentre.x, kClearKeyCentre.y, PointerDevice::Finger);
         },
         ""},
        {"0", [] { TapAt(DigitKeyCentre(0)); }, "0"},
        {"the empty place right of 0", [] { TapAt(kRightOfZero); }, ""},
        {"between 1 and 2", [] { TapAt(kBetweenOneAndTwo); }, ""},
        {"a drag from 4 to 5",
         [] {
             Down(DigitKeyCentre(4));
             headless::PointerMove(headless::Now() + 30, DigitKeyCentre(5).x, DigitKeyCentre(5).y, PointerDevice::Finger);
             headless::PointerUp(headless::Now() + 60, DigitKeyCentre(5).x, DigitKeyCentre(5).y, PointerDevice::Finger);
         },
         ""},
    };
    for (const Case& c : cases) {
        Frame();
        c.script();
        RunUntil(headless::Now() + 500);
        EXPECT_EQ(Field(), c.field) << c.gesture;
        if (!c.field.empty()) headless::PressKey(platform::KeyEnter, headless::Now());  // clears it for the next
        RunUntil(headless::Now() + 300);
    }
    EXPECT_EQ(drill.state.score, 1) << "16 was answered by 1 then 6";
}

TEST_F(NumberPadSession, AKeyLightsWhilePressedAndWhileItsKeyIsHeld) {
    Frame();
    Down(DigitKeyCentre(5));  // held
    RunUntil(headless::Now() + 100);
    EXPECT_EQ(PadTextColour("5"), kLitYellow);
    EXPECT_NE(PadTextColour("4"), kLitYellow);
    Up(DigitKeyCentre(5));
    headless::HoldKey(platform::Key4, headless::Now(), headless::Now() + 200);
    RunUntil(headless::Now() + 100);
    EXPECT_NE(PadTextColour("5"), kLitYellow);
    EXPECT_EQ(PadTextColour("4"), kLitYellow);
}

TEST_F(NumberPadSession, LeavingTakesTheButtonHeldForASecond) {
    Frame();
    TapAt(kOnLeaveButton);  // a stray tap
    RunUntil(headless::Now() + 1500);
    EXPECT_EQ(modeRecord.mode, Addition);
    const int pressed = headless::Now();
    Down(kOnLeaveButton);
    RunUntil(pressed + 900);
    EXPECT_EQ(modeRecord.mode, Addition) << "held for 0.9 s";
    RunUntil(pressed + 1100);
    EXPECT_EQ(modeRecord.mode, ReturnToMenu);
    EXPECT_EQ(SoundStarts("stop.mp3"), 1);
}

// The pad as a child first sees it, and with a finger resting on 8 (lit), after typing 1.
TEST_F(NumberPadSession, ReferencesOfThePadUnlitAndLit) {
    struct Case {
        const char* picture;
        bool fingerOnEight;
    };
    for (const Case c : {Case{"play-pad.png", false}, Case{"play-pad-lit.png", true}}) {
        SCOPED_TRACE(c.picture);
        TapAt(DigitKeyCentre(1));
        RunUntil(headless::Now() + 200);
        if (c.fingerOnEight) Down(DigitKeyCentre(8));
        RunUntil(headless::Now() + 100);
        headless::CaptureNextFrame();
        Frame();
        testing_support::CompareWithReference(testing_support::SourceTree() / "tests" / "drill" / "reference" / c.picture,
                                              0.005);
        Up(DigitKeyCentre(8));
        headless::PressKey(platform::KeyEnter, headless::Now());
        RunUntil(headless::Now() + 300);
    }
}

}  // namespace
}  // namespace drill_testing
