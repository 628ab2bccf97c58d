// The keyboard's set-1 scan codes of platform.h, as SDL names the same physical keys.
#include <SDL_scancode.h>

#include <array>

#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// Sizes the table and bounds the check in ToSdlScancode. The table is built in a constant
// expression, so an entry written at or past this limit does not compile.
constexpr int CodeLimit = 256;

constexpr std::array<SDL_Scancode, CodeLimit> BuildTable() {
    std::array<SDL_Scancode, CodeLimit> table{};
    // Codes given no key below stay UNKNOWN, which KeyHeld answers as not held.
    for (auto& entry : table) entry = SDL_SCANCODE_UNKNOWN;
    // Zero comes last, as on the keyboard's digit row: Key1 + 9 is the 0 key.
    constexpr SDL_Scancode digits[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4,
                                       SDL_SCANCODE_5, SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8,
                                       SDL_SCANCODE_9, SDL_SCANCODE_0};
    for (int i = 0; i < 10; ++i) table[Key1 + i] = digits[i];
    // Letters by row, as the set-1 codes run along each row of the keyboard.
    constexpr struct { int first; const char* letters; } rows[] = {
        {KeyQ, "qwertyuiop"}, {KeyA, "asdfghjkl"}, {KeyZ, "zxcvbnm"}};
    for (const auto& row : rows) {
        for (int i = 0; row.letters[i] != '\0'; ++i) {
            // SDL numbers its letters alphabetically from A, so the letter's distance from 'a'
            // finds it: in the first row i = 1 is 'w', 22 past 'a', and KeyQ + 1 gets
            // SDL_SCANCODE_W.
            table[row.first + i] = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (row.letters[i] - 'a'));
        }
    }
    table[KeyEscape] = SDL_SCANCODE_ESCAPE;
    table[KeyMinus] = SDL_SCANCODE_MINUS;
    table[KeyBackspace] = SDL_SCANCODE_BACKSPACE;
    table[KeyTab] = SDL_SCANCODE_TAB;
    // KeyHeld tests for RETURN to add the keypad's Enter and to hold back Alt+Enter; both hang on
    // this entry.
    table[KeyEnter] = SDL_SCANCODE_RETURN;
    table[KeyLeftControl] = SDL_SCANCODE_LCTRL;
    table[KeyLeftShift] = SDL_SCANCODE_LSHIFT;
    table[KeyPeriod] = SDL_SCANCODE_PERIOD;
    table[KeyRightShift] = SDL_SCANCODE_RSHIFT;
    table[KeySpace] = SDL_SCANCODE_SPACE;
    table[KeyHome] = SDL_SCANCODE_HOME;
    table[KeyUp] = SDL_SCANCODE_UP;
    table[KeyLeft] = SDL_SCANCODE_LEFT;
    table[KeyRight] = SDL_SCANCODE_RIGHT;
    table[KeyEnd] = SDL_SCANCODE_END;
    table[KeyDown] = SDL_SCANCODE_DOWN;
    table[KeyDelete] = SDL_SCANCODE_DELETE;
    return table;
}

constexpr std::array<SDL_Scancode, CodeLimit> scancodes = BuildTable();

}  // namespace

SDL_Scancode ToSdlScancode(int code) {
    // Checked before the cast, which would turn a negative code into a huge index.
    if (code < 0 || code >= CodeLimit) return SDL_SCANCODE_UNKNOWN;
    return scancodes[static_cast<std::size_t>(code)];
}

}  // namespace platform::sdl
