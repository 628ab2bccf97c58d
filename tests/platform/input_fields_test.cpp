// Input fields on the headless backend: handles, activation, the waiting queue, drawing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/headless.h"
#include "platform/internal.h"
#include "platform/platform.h"

namespace platform {
namespace {

// Exercises input fields through the public platform calls, with the headless backend supplying
// keys, clipboard and screen. Typing is scheduled on the virtual clock and reaches the active
// field when messages are pumped, either by the helpers here or inside calls such as
// MakeInputField and ActivateInputField. The tests follow handles through release and reuse,
// typing that is still pending when fields change, the limit on waiting characters, and the pixels
// a drawn field leaves.
class InputFieldTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(PlatformInit().Ok());
    }
    void TearDown() override { PlatformEnd(); }

    // Types now and lets the platform process it.
    static void TypeNow(const std::string& text) {
        // Scheduled for the current time, the text is already due, so one pump delivers it without
        // advancing the clock.
        headless::TypeText(headless::Now(), text);
        PumpMessages();
    }
    static void KeyNow(int code) {
        headless::TypeEditKey(headless::Now(), code);
        PumpMessages();
    }
};

TEST_F(InputFieldTest, KeepsAtMost256AndReleasingFreesASlot) {
    std::set<int> handles;
    // The set would come out smaller than 256 if two fields shared a handle or if -1 came back
    // more than once.
    for (int i = 0; i < 256; ++i) handles.insert(MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly));
    EXPECT_EQ(handles.size(), 256u);
    EXPECT_EQ(handles.count(-1), 0u);
    EXPECT_EQ(MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly), -1);

    const int released = *handles.begin();
    EXPECT_EQ(ReleaseInputField(released), 0);
    EXPECT_EQ(ReleaseInputField(released), -1);
    EXPECT_EQ(CheckInputField(released), FieldStatus::NoField);
    const int reused = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    EXPECT_NE(reused, -1);
    EXPECT_NE(reused, released);  // the old handle does not come back to life
    EXPECT_EQ(CheckInputField(released), FieldStatus::NoField);
    EXPECT_EQ(CheckInputField(reused), FieldStatus::Typing);
    // One release frees exactly one place: the reused field has filled it, so the next request
    // fails again.
    EXPECT_EQ(MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly), -1);
}

TEST_F(InputFieldTest, LongRunThatReleasesItsFieldsNeverRunsOut) {
    int previous = -1;
    for (int answer = 0; answer < 2000; ++answer) {
        const int field = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
        ASSERT_NE(field, -1) << answer;
        ActivateInputField(field);
        // The old field goes only after the new one is active, so at most two exist at once and
        // releasing a field that is not active must leave the typing alone. The first pass
        // releases -1. With 2000 rounds against 256 places, a place that was not given back would
        // soon fail the assertion above.
        ReleaseInputField(previous);
        TypeNow(std::to_string(answer % 10));
        ASSERT_EQ(GetInputFieldNumber(field), answer % 10);
        previous = field;
    }
    ReleaseInputField(previous);  // the active one: typing then goes nowhere
    TypeNow("5");
    EXPECT_EQ(GetInputFieldNumber(previous), -1);
}

TEST_F(InputFieldTest, MakingAndActivatingLetTheOldFieldTakeWhatIsPendingThenDiscard) {
    const int first = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(first);
    TypeNow("12");
    EXPECT_EQ(GetInputFieldNumber(first), 12);

    headless::TypeText(headless::Now(), "3");  // typed, not yet processed
    // Making a field pumps messages first, so the waiting "3" still goes to the active first
    // field. The new one is empty, which reads as -1.
    const int second = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    EXPECT_EQ(GetInputFieldNumber(first), 123);
    EXPECT_EQ(GetInputFieldNumber(second), -1);

    headless::TypeText(headless::Now(), "4");
    ActivateInputField(second);
    EXPECT_EQ(GetInputFieldNumber(first), 124);  // full: the fourth replaced the third
    EXPECT_EQ(GetInputFieldNumber(second), -1);
    TypeNow("5");
    EXPECT_EQ(GetInputFieldNumber(second), 5);
    EXPECT_EQ(GetInputFieldNumber(first), 124);

    // After Enter the field takes nothing more; what follows waits and is discarded.
    headless::TypeEditKey(headless::Now(), KeyEnter);
    // One pump takes both the Enter and the "6". The Enter finishes the field, so the "6" stays in
    // the queue; it must be gone before the third field becomes active, or that field would read 6
    // instead of -1.
    TypeNow("6");
    EXPECT_EQ(CheckInputField(second), FieldStatus::Finished);
    const int third = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(third);
    PumpMessages();
    EXPECT_EQ(GetInputFieldNumber(third), -1);
    EXPECT_EQ(GetInputFieldNumber(second), 5);  // a finished field still reads its text
}

TEST_F(InputFieldTest, ActivationClearsFinishedAndCancelledButKeepsTheText) {
    const int cancellable = MakeInputField(3, FieldCancel::Allowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(cancellable);
    TypeNow("7");
    KeyNow(KeyEscape);
    EXPECT_EQ(CheckInputField(cancellable), FieldStatus::Cancelled);
    ActivateInputField(cancellable);
    EXPECT_EQ(CheckInputField(cancellable), FieldStatus::Typing);
    // The "7" survived cancelling and activation, so the "8" is added behind it and the field
    // reads 78.
    TypeNow("8");
    EXPECT_EQ(GetInputFieldNumber(cancellable), 78);
    KeyNow(KeyEnter);
    EXPECT_EQ(CheckInputField(cancellable), FieldStatus::Finished);

    const int fixed = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(fixed);
    KeyNow(KeyEscape);
    EXPECT_EQ(CheckInputField(fixed), FieldStatus::Typing);
    EXPECT_EQ(CheckInputField(-1), FieldStatus::NoField);
    // A field needs room for at least one character; a length of 0 gives no handle.
    EXPECT_EQ(MakeInputField(0, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly), -1);
}

TEST_F(InputFieldTest, ClearTypedKeysProcessesMessagesFirst) {
    const int field = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(field);
    headless::TypeText(headless::Now(), "9");
    // The "9" has not been pumped yet. Clearing first and pumping later would lose nothing, but
    // pumping inside the call must hand it to the active field before the queue is emptied.
    EXPECT_EQ(ClearTypedKeys(), 0);
    EXPECT_EQ(GetInputFieldNumber(field), 9);
}

TEST_F(InputFieldTest, ClipboardGoesThroughTheSystemClipboard) {
    const int field = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    ActivateInputField(field);
    headless::SetClipboard("42");
    TypedEvent paste;
    paste.isText = false;
    paste.control = true;
    paste.text = "v";
    // Hands Ctrl+V straight to the platform, past the backend's schedule; the text to paste still
    // comes from the backend's clipboard.
    internal::TakeTypedEvents({paste});
    EXPECT_EQ(GetInputFieldNumber(field), 42);
}

TEST_F(InputFieldTest, AtMost1024CharactersWaitAtOnce) {
    // The limit of 4000 is far above the 1100 characters typed, so the queue and not the field
    // decides how many arrive: 1024 stay, while 76 and the Enter are dropped.
    const int field = MakeInputField(4000, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::Any);
    ActivateInputField(field);
    headless::TypeText(headless::Now(), std::string(1100, 'a'));
    headless::TypeEditKey(headless::Now(), KeyEnter);
    PumpMessages();
    EXPECT_EQ(CheckInputField(field), FieldStatus::Typing);  // the Enter came after the 1024th and was lost
    DrawInputField(0, 0, field);
    FlipScreen();
    ASSERT_EQ(headless::LastFrame().size(), 1u);
    EXPECT_EQ(headless::LastFrame()[0].text.size(), 1024u);
}

// Rows are stepped in bytes by the pitch, as they may be padded, and then indexed as 32-bit
// pixels. The mask drops the top byte, leaving a value to compare with 0xRRGGBB constants.
unsigned int PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFFu;
}

// Counts exact matches only, so blended glyph edges are left out. The rectangle must lie inside
// the surface, since nothing here clips it.
int CountColour(SDL_Surface* surface, int x, int y, int width, int height, unsigned int colour) {
    int count = 0;
    for (int row = y; row < y + height; ++row) {
        for (int column = x; column < x + width; ++column) count += PixelAt(surface, column, row) == colour;
    }
    return count;
}

constexpr unsigned int Red = 0xFF0000, Green = 0x00FF00, Blue = 0x0000FF, White = 0xFFFFFF;

// Draws the field alone on a captured frame and returns the frame's draw calls.
std::vector<headless::DrawCall> DrawAlone(int x, int y, int field) {
    // The capture has to be requested before the flip it is meant for, and the clear keeps pixels
    // of an earlier drawing out of the counts.
    headless::CaptureNextFrame();
    ClearScreen();
    DrawInputField(x, y, field);
    FlipScreen();
    return headless::LastFrame();
}

TEST_F(InputFieldTest, DrawsTextAndA2PixelCursorOnlyWhileTyping) {
    // Text takes the first colour, the cursor the second and the selection background the
    // thirteenth; distinct colours let the pixel counts tell them apart.
    SetInputFieldColours(Red, Green, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, Blue, -1, -1);
    const int field = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    const int size = internal::DefaultFontSize();
    ActivateInputField(field);

    std::vector<headless::DrawCall> calls = DrawAlone(100, 50, field);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].kind, headless::DrawCall::InputField);
    EXPECT_EQ(calls[0].x, 100);
    EXPECT_EQ(calls[0].text, "");
    SDL_Surface* shot = headless::Screenshot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(CountColour(shot, 100, 50, 2, size, Green), 2 * size);
    // The first count shows the 2-pixel block is solid green; the same total over a larger area
    // around it shows that no green lies outside.
    EXPECT_EQ(CountColour(shot, 90, 40, 30, size + 20, Green), 2 * size);

    TypeNow("12");
    calls = DrawAlone(100, 50, field);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "12");
    shot = headless::Screenshot();
    const int width = internal::TextWidth("12");
    ASSERT_GT(width, 0);
    EXPECT_EQ(CountColour(shot, 100 + width, 50, 2, size, Green), 2 * size);
    // How many pixels a glyph fills depends on the font, so the text is only required to appear,
    // while the cursor's count is exact.
    EXPECT_GT(CountColour(shot, 100, 50, width, size, Red), 0);

    // Shift+Left selects the "2": its background is colour 13.
    headless::TypeEditKey(headless::Now(), KeyLeft);
    PumpMessages();
    // The plain Left puts the cursor before the "2", and this Shift+Right then selects it. The
    // event is built by hand because it needs the shift flag.
    TypedEvent select;
    select.isText = false;
    select.key = EditKey::Right;
    select.shift = true;
    internal::TakeTypedEvents({select});
    DrawAlone(100, 50, field);
    EXPECT_GT(CountColour(headless::Screenshot(), 100, 50, width, size, Blue), 0);

    // Colour 13 given as -1 falls back to white.
    SetInputFieldColours(Red, Green, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    DrawAlone(100, 50, field);
    shot = headless::Screenshot();
    EXPECT_EQ(CountColour(shot, 100, 50, width + 2, size, Blue), 0);
    EXPECT_GT(CountColour(shot, 100, 50, width, size, White), 0);

    // Made but not activated, this field still records a draw call but shows no cursor. The first
    // field stays active, so the Enter below finishes that one, and a finished field draws nothing
    // at all.
    const int inactive = MakeInputField(3, FieldCancel::NotAllowed, FieldBytes::SingleOnly, FieldChars::NumbersOnly);
    calls = DrawAlone(100, 50, inactive);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(CountColour(headless::Screenshot(), 0, 0, 300, 300, Green), 0);

    KeyNow(KeyEnter);
    EXPECT_TRUE(DrawAlone(100, 50, field).empty());
    EXPECT_EQ(CountColour(headless::Screenshot(), 0, 0, 300, 300, Green), 0);
    EXPECT_EQ(DrawInputField(0, 0, -1), -1);
}

}  // namespace
}  // namespace platform
