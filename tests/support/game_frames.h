// Reading a presented frame of the whole game: which screen drew it, and what it drew where.
//
// For tests that run RunGame on the headless platform: call ScreenOfLastFrame() from an
// OnFrame callback to learn the screen from the frame's draw calls, Drew() and TextAt() to
// look for one picture or text. Screen::Reset is the one Play frame on which the drill reset
// runs (board and decoration only).
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "platform/headless.h"

namespace testing_support {

enum class Screen { Logo, Title, Menu, Countdown, Play, Results, Reset };

inline const char* Name(Screen screen) {
    const char* names[] = {"Logo", "Title", "Menu", "Countdown", "Play", "Results", "Reset"};
    return names[static_cast<int>(screen)];
}

inline void PrintTo(Screen screen, std::ostream* out) { *out << Name(screen); }

// Whether the last frame drew the picture loaded from `path` (at x, y when given).
inline bool Drew(const std::string& path, std::optional<int> x = {}, std::optional<int> y = {}) {
    for (const platform::headless::DrawCall& call : platform::headless::LastFrame())
        if (call.path == path && (!x || call.x == *x) && (!y || call.y == *y)) return true;
    return false;
}

// The first text the last frame drew at (x, y), or nullopt.
inline std::optional<std::string> TextAt(int x, int y) {
    for (const platform::headless::DrawCall& call : platform::headless::LastFrame())
        if (call.kind == platform::headless::DrawCall::Text && call.x == x && call.y == y)
            return call.text;
    return std::nullopt;
}

// Which screen drew the last frame, told from what it drew: by its text where the screen
// has one, since a picture that failed to load draws nothing.
inline Screen ScreenOfLastFrame() {
    if (Drew("source/画像/タイトル.png")) return Screen::Title;
    if (TextAt(100, 400)) return Screen::Play;
    if (TextAt(330, 40) == "メニュー") return Screen::Menu;
    // The results pages lie on the letter too, and keep the play portrait under theirs.
    if (Drew("source/画像/tegami1.png") || TextAt(105, 415) == "【ほしのユメ】")
        return Screen::Results;
    if (Drew("source/画像/yume_w.png", 800, 25) || Drew("source/画像/seri.png", 800, 25))
        return Screen::Countdown;
    if (Drew("source/画像/黒板.png")) return Screen::Reset;
    return Screen::Logo;
}

// Whether `path` is one of the four pictures that decorate the play frames of a run.
inline bool IsDecoration(const std::string& path) {
    for (const char* picture : {"source/画像/芹沢.png", "source/画像/smile.png",
                                "source/画像/うまくない.png", "source/画像/芹沢２.png"})
        if (path == picture) return true;
    return false;
}

}  // namespace testing_support
