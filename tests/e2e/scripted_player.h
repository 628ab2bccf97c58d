// A player for whole-game runs on the headless platform: it watches every presented frame
// and presses keys the way a person at the keyboard would.
//
//   ScriptedPlayer player(Plan{{Subtraction}, {Addition, 5, true}});
//   headless::OnFrame([&](int frame) { player.OnFrame(frame); });
//   RunGame([&](const Game& game) { player.Watch(game); });
//
// It waits through the logo, presses Space once the title's rays turn, walks the menu's
// cursor to each planned drill with the arrows and Enter, reads every question from the
// screen and types its answer digit by digit with a human rhythm (now and then a wrong digit
// first, taken back with Backspace, unless the plan says the player makes no slips), turns the results pages with Enter and leaves with Space.
// After the last planned drill it holds Escape on the menu, which ends the game.
// The rhythm comes from a fixed seed, so a run is the same every time.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "support/game_frames.h"

namespace e2e {

// One drill as the player means to play it.
struct DrillPlan {
    int mode = 0;                 // DrillMode chosen in the menu
    int answers = 1000;           // correct answers to type; then the player only waits
    bool leaveWithSpace = false;  // after those answers, Space leaves the drill at once
    bool slips = true;            // every fifth question starts with a wrong digit, taken back
};

// A finer screen than testing_support::Screen: the title's turning rays, the countdown's
// three, and each results page.
enum class Stage {
    Logo, Title, TitleRays, Menu, Countdown, CountdownThree, Play, TimeUp, Verdict, Comment,
    Closing, Reset
};
const char* Name(Stage stage);

// What the player saw of one drill.
struct DrillRecord {
    int mode = 0;
    int answersAccepted = 0;      // told by the chimes, or by the score without a chime sound (the
                                  // score shows each a frame or two late: the last maybe only on the verdict)
    int chimesHeard = 0;          // correct-answer sounds started during the drill
    int scoreChanges = 0;         // score changes seen on the play frames
    int wrongDigits = 0;          // wrong first digits typed (and taken back)
    int answersUnaccepted = 0;    // answers typed in full that did not count within 2 s
    std::optional<std::string> scoreShown;  // "きろく：N" on the verdict page
    std::vector<std::string> questions;     // every question read, in order
};

using Plan = std::vector<DrillPlan>;  // the drills in the order they are played

class ScriptedPlayer {
public:
    // A hurried player gives each new screen a glance instead of a look of a second or two.
    explicit ScriptedPlayer(Plan plan, bool hurried = false, unsigned rhythmSeed = 2026);

    void Watch(const Game& game);       // the running game, for the results page it shows
    void OnFrame(int frame);            // reads the frame just presented and acts on it

    Stage stage() const { return stage_; }
    int framesOnStage() const { return framesOnStage_; }   // 0 on the stage's first frame
    const std::vector<Stage>& stages() const { return stages_; }  // each change of stage
    const std::vector<DrillRecord>& drills() const { return drills_; }
    bool finished() const { return finished_; }            // Escape held after the plan
    int keyPresses() const { return keyPresses_; }          // keys handed to the platform

private:
    Stage StageOfLastFrame() const;
    void ListenForChimes();
    int ResultsPage() const;            // the page the results show; 0 before the game runs
    void PressSpaceWhileNoMenuComes();
    void OnMenu();
    void OnPlay();
    void OnResults();
    void TypeAnswer(const std::string& question);
    int Between(int low, int high);     // a random duration of the rhythm, in ms
    void Press(int key, int atMs, int holdMs);

    Plan plan_;
    std::mt19937 rhythm_;
    bool hurried_;
    Stage stage_ = Stage::Logo;
    int framesOnStage_ = -1;
    std::vector<Stage> stages_;
    std::vector<DrillRecord> drills_;
    bool finished_ = false;
    int keyPresses_ = 0;
    bool spacePressedOnTitle_ = false;
    bool menuSeen_ = false;
    int patienceMs_ = 20000;            // Space from then on until the first menu shows
    int resultsPage_ = 0;               // a new page is a new stage, also among the comments
    const Game* game_ = nullptr;        // the game being played, once it is built

    int nextActionMs_ = 0;              // menu and results: the next key no earlier than this
    std::optional<std::string> scoreText_;  // the score shown on the last play frame
    bool typing_ = false;               // an answer is typed (or scheduled) for this question
    int thinkUntilMs_ = 0;              // the next answer starts no earlier than this
    int typedUntilMs_ = 0;              // the last keystroke of the answer being typed
    bool leftDrill_ = false;            // Space pressed during play
    int questionsSeen_ = 0;
    std::size_t soundsHeard_ = 0;       // sound notices already listened to
};

}  // namespace e2e
