// The SDL backend's reading of keys and events, checked without opening a window.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using platform::EditKey;
using platform::TypedEvent;
using platform::sdl::WindowState;

// The last four rows are codes that name no key: 0 and 100 inside the byte range, -1 and 256
// outside it. Each must come back as SDL_SCANCODE_UNKNOWN, so a caller may pass a code it hasn't
// checked.
TEST(SdlKeys, ScanCodesNameTheSamePhysicalKeys) {
    struct Case {
        int code;
        SDL_Scancode expected;
    };
    const Case cases[] = {
        {platform::KeyEscape, SDL_SCANCODE_ESCAPE}, {platform::KeyEnter, SDL_SCANCODE_RETURN},
        {platform::KeySpace, SDL_SCANCODE_SPACE},   {platform::KeyUp, SDL_SCANCODE_UP},
        {platform::KeyDown, SDL_SCANCODE_DOWN},     {platform::KeyLeft, SDL_SCANCODE_LEFT},
        {platform::KeyRight, SDL_SCANCODE_RIGHT},   {platform::KeyZ, SDL_SCANCODE_Z},
        {platform::KeyU, SDL_SCANCODE_U},           {platform::KeyK, SDL_SCANCODE_K},
        {platform::Key1, SDL_SCANCODE_1},           {platform::Key0, SDL_SCANCODE_0},
        {platform::KeyQ, SDL_SCANCODE_Q},           {platform::KeyP, SDL_SCANCODE_P},
        {platform::KeyA, SDL_SCANCODE_A},           {platform::KeyL, SDL_SCANCODE_L},
        {platform::KeyM, SDL_SCANCODE_M},           {platform::KeyMinus, SDL_SCANCODE_MINUS},
        {platform::KeyPeriod, SDL_SCANCODE_PERIOD}, {platform::KeyDelete, SDL_SCANCODE_DELETE},
        {platform::KeyHome, SDL_SCANCODE_HOME},     {platform::KeyEnd, SDL_SCANCODE_END},
        {0, SDL_SCANCODE_UNKNOWN},                  {-1, SDL_SCANCODE_UNKNOWN},
        {256, SDL_SCANCODE_UNKNOWN},                {100, SDL_SCANCODE_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::sdl::ToSdlScancode(c.code), c.expected) << "code " << c.code;
}

// The rest of the event stays zero, so repeat is 0 and the press counts as a fresh one, not as a
// held key repeating.
SDL_Event KeyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

// SDL wraps window changes in one event type; what happened is in the second field, window.event,
// and that is what the tests vary.
SDL_Event Window(Uint8 change) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    return event;
}

TEST(SdlEvents, TextEditingKeysAndClipboardKeysBecomeTypedEvents) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // In UTF-8 the digit takes one byte and the kana three, so with the terminator 5 bytes go into
    // SDL's 32-byte buffer. Both characters must come out as one typed event.
    std::strcpy(text.text.text, "7あ");
    // Seven events, five results: the bare V and 7 presses must add nothing, because their
    // characters arrive separately as SDL_TEXTINPUT. Taking the presses too would type each
    // character twice.
    const SDL_Event events[] = {text,
                                KeyDown(SDL_SCANCODE_BACKSPACE),
                                KeyDown(SDL_SCANCODE_LEFT, KMOD_LSHIFT),
                                KeyDown(SDL_SCANCODE_KP_ENTER),
                                KeyDown(SDL_SCANCODE_V, KMOD_LCTRL),
                                KeyDown(SDL_SCANCODE_V),
                                KeyDown(SDL_SCANCODE_7)};
    WindowState window;
    std::vector<TypedEvent> typed;
    for (const SDL_Event& event : events) platform::sdl::TranslateEvent(event, window, typed);

    // Stops the test here on a wrong count, since the checks below index typed[0] to typed[4].
    ASSERT_EQ(typed.size(), 5u);
    EXPECT_TRUE(typed[0].isText);
    EXPECT_EQ(typed[0].text, "7あ");
    EXPECT_FALSE(typed[1].isText);
    EXPECT_EQ(typed[1].key, EditKey::Backspace);
    EXPECT_EQ(typed[2].key, EditKey::Left);
    EXPECT_TRUE(typed[2].shift);
    EXPECT_EQ(typed[3].key, EditKey::Enter);
    // Ctrl+V carries the letter in text but is not marked isText; that flag and control are what
    // tell a shortcut from a typed "v".
    EXPECT_FALSE(typed[4].isText);
    EXPECT_TRUE(typed[4].control);
    EXPECT_EQ(typed[4].text, "v");
    // A new WindowState starts active, and keys and text leave it so.
    EXPECT_TRUE(window.Active());
}

// One window goes through all the steps, so each row's expected state builds on the rows before
// it. Minimising must make it inactive although no focus loss was sent, and the close request must
// set closed while the window still counts as active.
TEST(SdlEvents, WindowStateFollowsFocusMinimisingAndClosing) {
    struct Step {
        SDL_Event event;
        bool active, closed;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const Step steps[] = {
        {Window(SDL_WINDOWEVENT_FOCUS_LOST), false, false},
        {Window(SDL_WINDOWEVENT_FOCUS_GAINED), true, false},
        {Window(SDL_WINDOWEVENT_MINIMIZED), false, false},
        {Window(SDL_WINDOWEVENT_RESTORED), true, false},
        {Window(SDL_WINDOWEVENT_CLOSE), true, true},
    };
    WindowState window;
    std::vector<TypedEvent> typed;
    for (const Step& step : steps) {
        platform::sdl::TranslateEvent(step.event, window, typed);
        EXPECT_EQ(window.Active(), step.active);
        EXPECT_EQ(window.closed, step.closed);
    }
    // SDL_QUIT gets a fresh state because the first window is already closed by the last step, and
    // the check would then pass whatever the event did.
    WindowState other;
    platform::sdl::TranslateEvent(quit, other, typed);
    EXPECT_TRUE(other.closed);
    // The list was shared by every step and by the quit event, so this covers them all.
    EXPECT_TRUE(typed.empty());
}

}  // namespace

// Builds on KeyDown and then replaces the type, so the same helper makes releases as well. A
// nonzero repeat marks a press that the system generated because the key is held.
SDL_Event Key(Uint32 type, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event = KeyDown(scancode, mod);
    event.type = type;
    // SDL_Event is a union whose members all begin with the type, so this is the same storage as
    // event.type.
    event.key.type = type;
    event.key.repeat = repeat;
    return event;
}

// F11 and Alt+Enter switch fullscreen and reach the game as nothing; an Enter that went down
// with Alt stays the window's until released, even once Alt is let go first.
TEST(SdlEvents, FullscreenKeysSwitchOnceAndNeverTypeEnter) {
    // typedEnters is compared twice: with the number of Enter keys and with the size of the whole
    // list.
    struct Case {
        const char* name;
        std::vector<SDL_Event> events;
        bool switches;
        size_t typedEnters;
    };
    // The repeat flag and the release decide the harder rows. A repeated F11 must not switch, or
    // holding the key would keep flipping the window. In "Alt let go first" the second Enter has
    // no Alt but is a repeat of the swallowed press, so 0 are typed. In the row after it, the
    // SDL_KEYUP ends that hold, so the third event is an ordinary Enter and 1 is typed. Ctrl does
    // not count as Alt.
    const Case cases[] = {
        {"F11", {Key(SDL_KEYDOWN, SDL_SCANCODE_F11), Key(SDL_KEYUP, SDL_SCANCODE_F11)}, true, 0},
        {"F11 held repeats", {Key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE, 1)}, false, 0},
        {"Alt+Enter", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT)}, true, 0},
        {"Alt+keypad Enter", {Key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT)}, true, 0},
        {"Alt let go first, Enter repeats",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE, 1)},
         true, 0},
        {"Enter after the Alt+Enter was released",
         {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), Key(SDL_KEYUP, SDL_SCANCODE_RETURN),
          Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)},
         true, 1},
        {"Enter alone", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN)}, false, 1},
        {"Ctrl+Enter", {Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LCTRL)}, false, 1},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so that neither a switch request nor a typed key carries over into
        // the next row.
        WindowState window;
        std::vector<TypedEvent> typed;
        for (const SDL_Event& event : c.events) platform::sdl::TranslateEvent(event, window, typed);
        // Read only after the whole sequence, so a switch asked for by the first event must still
        // stand after the later ones.
        EXPECT_EQ(window.switchFullscreen, c.switches) << c.name;
        size_t enters = 0;
        // The condition adds 0 or 1. Text events are ruled out first, since their key says nothing
        // about a key press.
        for (const TypedEvent& event : typed) enters += !event.isText && event.key == EditKey::Enter;
        EXPECT_EQ(enters, c.typedEnters) << c.name;
        // With the Enter count already matched, an equal size proves that nothing else was typed,
        // F11 included.
        EXPECT_EQ(typed.size(), c.typedEnters) << c.name;
    }
}
