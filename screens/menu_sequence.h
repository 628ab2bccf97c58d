// The drill menu with its best scores, and the 3-2-1 countdown that leads into a drill.
//
// The frame loop creates one MenuSequence at start-up (the constructor loads the pictures,
// sounds and the menu's own portrait) and calls RunMenu on each frame while the scene is
// Menu, RunCountdown while it is Countdown. A tap on a drill's name chooses it, on the chosen
// one starts it as Enter; the records hint, the players corner and the settings button (all
// drawn from the run's first tap or click on) open their pages as Tab, P and S do: Tab and its
// hint write Records into the scene, the other two are told by CornerChosen for the scene table
// to open. RunMenu reads the four best scores and starts its music on the first frame of each
// visit; after a drill reset the scene table asks for that again with AskToRereadBestScores.
// Enter in the menu writes the chosen drill into the ModeRecord and Countdown into the scene;
// the countdown writes Play on its fourth step. The key clock is shared on purpose: the
// countdown's first step is timed from the last accepted arrow key, and RestartKeyGate
// restarts both.
#pragma once

#include "common/game_types.h"
#include "common/taps.h"

constexpr int kMenuLetterLines = 3;

// What the menu writes on its letter with `mode` under the cursor, on lines 1 to 3: the
// drill's description (null for a mode off the grid), how to start and how to leave a drill.
struct MenuLetter {
    const char* lines[kMenuLetterLines];
};

MenuLetter MenuLetterOf(DrillMode mode);

// What the menu's corners came to on a frame: Stay, or the page the child asked for, with its
// key (P, S) or a tap on its corner.
enum class MenuCornerExit { Stay, Players, Settings };

class MenuSequence {
public:
    MenuSequence();  // loads the menu and countdown pictures and sounds

    void RunMenu(GameScene* scene, ModeRecord* modeRecord, bool hiddenMode);  // one menu frame
    void RunCountdown(GameScene* scene, bool hiddenMode);                     // one countdown frame
    void AskToRereadBestScores();  // the next menu frame reads the scores and starts the music
    void ReadBestScores();         // the four score files into the best* fields, now: another player's
    void RestartKeyGate();         // keys held now move nothing: the gate shuts from this frame
    void CountDownFromPage();      // a page starts a drill, as Enter on the menu does: music off, the count from now

    DrillMode SelectedMode() const;       // the drill under the cursor
    int BestScore(DrillMode mode) const;  // that drill's best as read on the last menu entry
    int LastKeyTime() const;              // clock reading of the last accepted key or step
    // After a menu frame that stays on the menu: P or S behind the menu's key gap, or a tap on
    // the players corner or the settings button; the players page first when both are asked.
    MenuCornerExit CornerChosen() const;

private:
    void MoveCursor();               // arrow keys, behind the 200 ms gate
    void TakeTaps(GameScene* scene, ModeRecord* modeRecord);  // a drill's name, the records hint
    void StartChosenDrill(GameScene* scene, ModeRecord* modeRecord);  // as Enter: the countdown of the chosen drill
    void OpenRecords(GameScene* scene);  // as Tab: the records of the chosen drill
    void DrawTexts() const;          // title, grid, highlight, best score and dialogue lines
    int PortraitImage(bool hiddenMode) const;  // main picture, or the alternate one

    DrillMode selectedMode = Subtraction;  // the drill under the cursor, kept between visits
    int keyTime = 0;                 // last accepted arrow key; the countdown's step clock too
    int countdownStep = 0;           // 0 waiting, 1..3 showing 3, 2, 1, 4 go
    int bestAddition = 0;            // best scores as read on the last menu entry
    int bestMultiplication = 0;
    int bestSubtraction = 0;
    int bestMixed = 0;
    int oneImage = -1;               // countdown numbers
    int twoImage = -1;
    int threeImage = -1;
    double countdownScale = 0.25;    // scale of the number shown; grows every frame
    int menuMusic = -1;              // looped while the menu shows
    bool menuEntryPending = true;    // next menu frame re-reads the best scores, starts the music
    bool countdownEntryPending = true;  // next countdown frame starts a new countdown
    int letterImage = -1;            // the letter under the dialogue lines
    Portrait portrait;               // the heroine beside the menu and the countdown
    int voiceThree = -1;             // countdown voices
    int voiceTwo = -1;
    int voiceOne = -1;
    int voiceGo = -1;
    bool voicePending = true;        // the current countdown step's voice has not started yet
    int selectSound = -1;            // cursor moved
    int decideSound = -1;            // drill chosen
    Taps taps;                       // the drills' names and the corner buttons, as the keys
};
