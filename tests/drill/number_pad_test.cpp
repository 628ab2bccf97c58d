// The play screen's number pad and leave button, driven by taps on the headless platform.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "common/common_state.h"
#include "common/settings.h"
#include "drill/number_pad.h"
#include "drill/play_session.h"
#include "support/reference_pictures.h"
#include "support/question_on_screen.h"
#include "support/rgba_picture.h"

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
    static void TapKey(char key) { TapAt(PadKeyCentre(key)); }
};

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
             TapKey('1');
             headless::Tap(headless::Now() + 200, PadKeyCentre('6').x, PadKeyCentre('6').y, PointerDevice::Mouse);
         },
         ""},
        {"7 then けす",
         [] {
             TapKey('7');
             headless::Tap(headless::Now() + 200, PadKeyCentre(kClearKey).x, PadKeyCentre(kClearKey).y, PointerDevice::Finger);
         },
         ""},
        {"0", [] { TapKey('0'); }, "0"},
        {"the empty place right of 0", [] { TapAt({kPadColumns[2], kPadRows[3]}); }, ""},
        {"between 1 and 2", [] { TapAt({(kPadColumns[0] + kPadColumns[1]) / 2, kPadRows[0]}); }, ""},
        {"a drag from 4 to 5",
         [] {
             const chalk::Point four = PadKeyCentre('4'), five = PadKeyCentre('5');
             headless::PointerDown(headless::Now(), four.x, four.y, PointerDevice::Finger);
             headless::PointerMove(headless::Now() + 30, five.x, five.y, PointerDevice::Finger);
             headless::PointerUp(headless::Now() + 60, five.x, five.y, PointerDevice::Finger);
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
    const chalk::Point five = PadKeyCentre('5');
    headless::PointerDown(headless::Now(), five.x, five.y, PointerDevice::Finger);  // held
    RunUntil(headless::Now() + 100);
    EXPECT_EQ(PadTextColour("5"), kLitYellow);
    EXPECT_NE(PadTextColour("4"), kLitYellow);
    headless::PointerUp(headless::Now(), five.x, five.y, PointerDevice::Finger);
    headless::HoldKey(platform::Key4, headless::Now(), headless::Now() + 200);
    RunUntil(headless::Now() + 100);
    EXPECT_NE(PadTextColour("5"), kLitYellow);
    EXPECT_EQ(PadTextColour("4"), kLitYellow);
}

TEST_F(NumberPadSession, LeavingTakesTheButtonHeldForASecond) {
    Frame();
    TapAt({200, 510});  // a stray tap on the leave button
    RunUntil(headless::Now() + 1500);
    EXPECT_EQ(modeRecord.mode, Addition);
    const int pressed = headless::Now();
    headless::PointerDown(pressed, 200, 510, PointerDevice::Finger);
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
        const chalk::Point eight = PadKeyCentre('8');
        TapKey('1');
        RunUntil(headless::Now() + 200);
        if (c.fingerOnEight) headless::PointerDown(headless::Now(), eight.x, eight.y, PointerDevice::Finger);
        RunUntil(headless::Now() + 100);
        headless::CaptureNextFrame();
        Frame();
        testing_support::CompareWithReference(testing_support::SourceTree() / "tests" / "drill" / "reference" / c.picture,
                                              0.005);
        headless::PointerUp(headless::Now(), eight.x, eight.y, PointerDevice::Finger);
        headless::PressKey(platform::KeyEnter, headless::Now());
        RunUntil(headless::Now() + 300);
    }
}

// The longest row each kind of question writes: its widest question, and after it the widest
// three digits the answer field takes (it takes three, whatever the answer).
struct LongestRow {
    const char* picture;
    DrillMode mode;
    QuestionKind kind;
};
constexpr LongestRow kLongestRows[] = {
    {"play-pad-longest-subtraction.png", Subtraction, QuestionKind::Subtraction},
    {"play-pad-longest-multiplication.png", Multiplication, QuestionKind::Multiplication},
    {"play-pad-longest-addition.png", Addition, QuestionKind::Addition},
};

class LongestRowSession : public NumberPadSession {
protected:
    static constexpr int kNoAnswer = 1000;  // more than three digits: nothing typed answers it, the question stays
    // Puts the widest question of `row`'s kind first in its bank and plays its drill; returns
    // the widest three digits, to type.
    std::string Pose(const LongestRow& row) {
        modeRecord.mode = row.mode;
        platform::SetDefaultFontSize(chalk::kQuestionSize);
        const auto [fewest, most] = OperandRange(row.kind);
        ::Question widest{};
        int widestWidth = 0;
        for (int left = fewest; left <= most; ++left) {
            for (int right = fewest; right <= (row.kind == QuestionKind::Subtraction ? left : most); ++right) {
                BankOf(row.kind).questions[0] = ::Question{left, right, 0};
                const int width = platform::GetTextWidth(testing_support::QuestionOf(drill.banks, row.kind, 0).text.c_str());
                if (width <= widestWidth) continue;
                widest = {left, right, kNoAnswer};
                widestWidth = width;
            }
        }
        BankOf(row.kind).questions[0] = widest;
        std::string digits, widestDigits;
        for (int number = 0; number < 1000; ++number) {
            digits = std::to_string(1000 + number).substr(1);
            if (platform::GetTextWidth(digits.c_str()) >= platform::GetTextWidth(widestDigits.c_str())) widestDigits = digits;
        }
        return widestDigits;
    }

    static std::pair<int, int> OperandRange(QuestionKind kind) {
        switch (kind) {
            case QuestionKind::Multiplication: return {1, 9};
            case QuestionKind::Addition: return {0, 10};
            case QuestionKind::Subtraction: break;
        }
        return {0, 9};
    }

    QuestionBank& BankOf(QuestionKind kind) {
        switch (kind) {
            case QuestionKind::Multiplication: return drill.banks.multiplication;
            case QuestionKind::Addition: return drill.banks.addition;
            case QuestionKind::Subtraction: break;
        }
        return drill.banks.subtraction;
    }

    // Each longest row typed out, its frame kept for `look`, then cleared for the next drill.
    template <class Look>
    void ForEachLongestRow(Look look) {
        for (const LongestRow& row : kLongestRows) {
            SCOPED_TRACE(row.picture);
            const std::string digits = Pose(row);
            Frame();
            Type(digits);
            RunUntil(headless::Now() + 100);
            ASSERT_EQ(Field(), digits);
            headless::CaptureNextFrame();
            Frame();
            look(row);
            headless::PressKey(platform::KeyEnter, headless::Now());
            RunUntil(headless::Now() + 300);
            ClearDrill(drill);
        }
    }

    // The pixels inside the pad's patch that are not black, in the last kept frame.
    static int LitPixelsOnThePatch() {
        testing_support::SurfacePtr frame(SDL_ConvertSurfaceFormat(headless::Screenshot(), SDL_PIXELFORMAT_RGBA32, 0),
                                          &SDL_FreeSurface);
        const chalk::Box patch = PadPatch();
        int lit = 0;
        for (int y = patch.y; y < patch.y + patch.height; ++y)
            for (int x = patch.x; x < patch.x + patch.width; ++x) {
                const Uint8* pixel = testing_support::PixelAt(*frame, x, y);
                if (pixel[0] + pixel[1] + pixel[2] > 0) ++lit;
            }
        return lit;
    }
};

// Played by keys, the play screen draws nothing where the pad would stand: no question and no
// answer the field can hold reaches the pad's patch, whichever kind is asked.
TEST_F(LongestRowSession, NoQuestionNorAnswerReachesThePadsPatch) {
    ForEachLongestRow([](const LongestRow&) { EXPECT_EQ(LitPixelsOnThePatch(), 0); });
}

// The same rows with the pad shown: the field and its three digits stand clear of the keys.
TEST_F(LongestRowSession, ReferencesOfTheLongestRowBesideThePad) {
    TapAt({kPadColumns[2], kPadRows[3]});  // the empty place right of 0 shows the pad and types nothing
    RunUntil(headless::Now() + 200);
    ForEachLongestRow([](const LongestRow& row) {
        testing_support::CompareWithReference(testing_support::SourceTree() / "tests" / "drill" / "reference" / row.picture,
                                              0.005);
    });
}

}  // namespace
}  // namespace drill_testing
