// The game: one Game holds everything a run keeps, and RunGame runs it frame by frame.
//
// RunGame starts the platform, creates the Game (whose members load their pictures and
// sounds), then runs the frame loop until Escape is held or the window closes. Each frame
// it runs the entry of the current scene (scene_table.h); screens move the run on by
// writing a new scene or drill mode, which the loop acts on next frame. A browser cannot be
// held in a loop: it calls StartGame, then RunGameFrame once per frame, then EndGame.
//
// Everything else a run keeps lives in one state per module below app/, each reached only by
// its own module's files and each with one reset, which tests call to start from the state at
// program start:
//   platform::State      platform/state.h       PlatformEnd ends its run; the rest outlives runs
//   assets::AssetsState  assets/assets_state.h  assets::ResetAssetFiles
//   CommonState          common/common_state.h  ResetCommon: the saved folders and the settings
//   base::BaseState      base/base_state.h      base::ResetBase: the log and the sync listener
// Only a browser tab keeps more: the browser calls the game back, so browser_main.cpp holds
// the Game and platform/web/browser_tab.cpp the callbacks between its calls.
#pragma once

#include <functional>
#include <memory>

#include "base/result.h"
#include "common/game_types.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "drill/drill.h"
#include "progress/history_file.h"
#include "pages/fact_map_screen.h"
#include "pages/records_screen.h"
#include "pages/settings_page.h"
#include "practice/practice_drill.h"
#include "results/letter_pictures.h"
#include "screens/menu_sequence.h"
#include "players/players_screen.h"
#include "screens/title_sequence.h"

// The pictures the loop draws under the screens of one run.
struct ShellPictures {
    ShellPictures();  // loads the board, then the four decorations

    int background = -1;  // the blackboard under every screen but the logo
    int smile = -1;       // the four play decorations, one of them chosen per run
    int notGood = -1;
    int serizawa = -1;
    int serizawa2 = -1;
    int decorationRoll = 0;  // its remainder by 5 picks the play decoration of the run
};

// The state of one run. Members are built in this order, which is the order of start-up:
// the drill's banks first, then the screens' pictures and sounds.
struct Game {
    GameScene scene = GameScene::Logo;  // run on the next frame
    ModeRecord modeRecord;        // the chosen drill, or ReturnToMenu
    bool hiddenMode = false;      // set by the logo's hidden key combination, for good
    bool playHiddenMode = false;  // what the play screens see: copied after every logo frame
    Drill drill;                  // the current drill, the question banks, the play portrait
    TitleSequence title;          // the logo and title screens
    MenuSequence menu;            // the menu and countdown screens
    ShellPictures pictures;       // board and decorations
    LetterPictures letters;       // each mode's letter under the results dialogue
    history::History history;     // the past drills, read when the records page opens
    RecordsPage records;          // the records page Tab opens from the menu
    history::Facts facts;         // every question remembered, read when the fact map opens
    FactMapPage factMap;          // the fact map the records page's right arrow opens
    PracticeDrill practice;       // a practice drill the fact map's Enter started, and its end page
    players::Roster roster = players::ReadRoster(CurrentSavedFolders());  // the one in play is current
    PlayersPage playersPage;      // the page P opens from the menu
    SettingsPage settingsPage;    // the page S opens from the menu
    MuteKey muteKey;              // M on every screen
};

// Runs the game and returns 0 once the platform has shut down, or 1 when no window opened (the
// reason printed on one line). `watch`, when given, sees the Game once it is built, before the
// first frame, so a test can follow the run.
int RunGame(const std::function<void(const Game&)>& watch = {});
base::Result<std::unique_ptr<Game>> StartGame();  // the platform started and the Game built, or why no window opened
bool RunGameFrame(Game& game);              // one frame; false once Escape is held or the window is closed
void EndGame(std::unique_ptr<Game> game);   // keeps a new best left on the time-up page, ends the platform
