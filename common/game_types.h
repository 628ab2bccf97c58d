// Types every screen shares: which screen runs, which drill is chosen, the heroine's picture.
//
// drill/, results/ and screens/ all speak in these; the frame loop (app/) owns the values.
#pragma once

// The screen the frame loop runs on the next frame. Results is the play scene's sequel: the
// play screen writes it when a drill's sixty seconds are over. Records is the page of past
// drills that Tab opens from the menu; FactMap the page of every fact that its right arrow opens;
// Players and Settings the pages P and S open from the menu.
enum class GameScene { Menu = 1, Play = 2, Countdown = 3, Title = 4, Logo = 5, Results = 6, Records = 7, FactMap = 8,
                       Players = 9, Settings = 10 };

// The drill chosen in the menu; ReturnToMenu asks the frame loop for a drill reset. Left
// unscoped on purpose: the history files store a drill as its number.
enum DrillMode : int {
    Subtraction = 1, Multiplication = 2, Addition = 3, Mixed = 4, ReturnToMenu = 5
};

// Whether a DrillMode is one of the four drills (and not ReturnToMenu).
constexpr bool IsDrill(DrillMode mode) { return mode >= Subtraction && mode <= Mixed; }

// The current DrillMode, handed to the menu, play and results screens.
struct ModeRecord {
    DrillMode mode = Subtraction;
};

// The heroine's picture and where it stands.
struct Portrait {
    int x = 800;
    int y = 25;
    int mainImage = -1;  // "source/画像/yume_w.png"
    int smileImage = -1; // "source/画像/yume_微笑.png"
    int altImage = -1;   // "source/画像/seri.png", shown in hidden mode
};
