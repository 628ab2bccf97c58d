/*
 * Plays the game in a closed loop: each presented frame is read back from its draw calls, sorted
 * into a stage and handed to the handler for that stage, which may schedule keys on the virtual
 * clock. Nothing here blocks; pauses are deadlines compared with headless::Now() on later frames.
 * Enter in the menu opens a drill record, which the chimes, the play frames and the verdict page
 * then fill. Watch must have supplied the game for the results pages to be told apart.
 */
#include "e2e/scripted_player.h"

#include <algorithm>
#include <utility>

#include "common/game_types.h"
#include "e2e/questions.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace e2e {
namespace {

namespace headless = platform::headless;
using testing_support::Drew;
using testing_support::Screen;
using testing_support::TextAt;

constexpr int keyHoldMs = 80;          // a key press as a finger makes it
constexpr int unacceptedAfterMs = 2000;
constexpr int wrongEvery = 5;          // every fifth question starts with a slip

// The menu's grid: the drill whose label the last frame drew in the highlight colour.
std::optional<int> CursorOfLastFrame() {
    const struct { const char* label; int mode; } labels[] = {
        {"ひきざん", Subtraction}, {"かけざん", Multiplication},
        {"たしざん", Addition}, {"ごちゃまぜ", Mixed}};
    for (const headless::DrawCall& call : headless::LastFrame()) {
        if (call.kind != headless::DrawCall::Text || call.colour != platform::MakeColor(255, 0, 255))
            continue;
        for (const auto& label : labels)
            if (call.text == label.label) return label.mode;
    }
    return std::nullopt;
}

// Subtraction and addition share the left column, multiplication and the mixed drill the right
// one.
bool InLeftColumn(int mode) { return mode == Subtraction || mode == Addition; }

bool OnClosingPage() { return TextAt(120, 525) == "スペースでメニュー画面へ"; }

}  // namespace

const char* Name(Stage stage) {
    // The order must match the Stage enum, whose value is the index.
    const char* names[] = {"Logo",    "Title",   "TitleRays", "Menu",
                           "Countdown", "CountdownThree", "Play", "TimeUp",
                           "Verdict", "Comment", "Closing", "Reset"};
    return names[static_cast<int>(stage)];
}

ScriptedPlayer::ScriptedPlayer(Plan plan, bool hurried, unsigned rhythmSeed)
    : plan_(std::move(plan)), rhythm_(rhythmSeed), hurried_(hurried) {}

void ScriptedPlayer::Press(int key, int atMs, int holdMs) {
    headless::PressKey(key, atMs, holdMs);
    ++keyPresses_;
}

// Both bounds are included. Each call advances the one generator, so adding or removing a call
// shifts all later timings of a run.
int ScriptedPlayer::Between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rhythm_);
}

Stage ScriptedPlayer::StageOfLastFrame() const {
    switch (testing_support::ScreenOfLastFrame()) {
        case Screen::Logo: return Stage::Logo;
        case Screen::Title: return Drew("source/画像/放射.png") ? Stage::TitleRays : Stage::Title;
        case Screen::Menu: return Stage::Menu;
        case Screen::Countdown:
            return Drew("source/画像/3.png") ? Stage::CountdownThree : Stage::Countdown;
        case Screen::Play: return Stage::Play;
        case Screen::Reset: return Stage::Reset;
        case Screen::Results:
            if (ResultsPage() == 0) return Stage::TimeUp;
            if (ResultsPage() == 1) return Stage::Verdict;
            // From page 2 on, only the prompt on screen separates the closing page from a comment.
            return OnClosingPage() ? Stage::Closing : Stage::Comment;
    }
    return Stage::Logo;
}

void ScriptedPlayer::Watch(const Game& game) { game_ = &game; }

int ScriptedPlayer::ResultsPage() const {
    return game_ != nullptr ? game_->drill.results.page : 0;
}

void ScriptedPlayer::OnFrame(int) {
    // Runs before the stage is handled, because a chime from the drill's last frame may be heard
    // when OnPlay is no longer called.
    ListenForChimes();
    const Stage stage = StageOfLastFrame();
    const bool newPage = ResultsPage() != resultsPage_;
    resultsPage_ = ResultsPage();
    // framesOnStage_ starts at -1, so the first frame is recorded as a change although stage_
    // already says Logo.
    if (stage != stage_ || framesOnStage_ < 0 || newPage) {
        stage_ = stage;
        framesOnStage_ = 0;
        stages_.push_back(stage);
        nextActionMs_ = headless::Now() + (hurried_ ? Between(200, 400) : Between(1200, 2000));
    } else {
        ++framesOnStage_;
    }
    switch (stage) {
        case Stage::TitleRays:
            if (!spacePressedOnTitle_ && framesOnStage_ >= 90) {
                Press(platform::KeySpace, headless::Now(), keyHoldMs);
                spacePressedOnTitle_ = true;
            }
            break;
        case Stage::Menu: OnMenu(); break;
        case Stage::Play: OnPlay(); break;
        case Stage::TimeUp:
        case Stage::Verdict:
        case Stage::Comment:
        case Stage::Closing: OnResults(); break;
        default:
            PressSpaceWhileNoMenuComes();
            break;
    }
}

// The chime of a correct answer tells the player it counted, even on the drill's last frame;
// without the chime's sound file only the score tells.
void ScriptedPlayer::ListenForChimes() {
    const std::vector<headless::SoundEvent>& sounds = headless::Sounds();
    // soundsHeard_ carries over between frames, so each sound event is looked at once.
    for (; soundsHeard_ < sounds.size(); ++soundsHeard_) {
        const headless::SoundEvent& sound = sounds[soundsHeard_];
        if (sound.started && sound.path == "source/サウンド/正解.mp3" && !drills_.empty()) {
            DrillRecord& drill = drills_.back();
            // The larger count wins because either may lag: 8 chimes with 7 score changes give 8,
            // and the late eighth change leaves it at 8. With no chime sound, the score changes
            // alone count.
            drill.answersAccepted = std::max(++drill.chimesHeard, drill.scoreChanges);
        }
    }
}

// Without its pictures the title may never show its rays; a player then just presses Space.
void ScriptedPlayer::PressSpaceWhileNoMenuComes() {
    if (menuSeen_ || headless::Now() < patienceMs_) return;
    Press(platform::KeySpace, headless::Now(), keyHoldMs);
    patienceMs_ = headless::Now() + 2000;
}

void ScriptedPlayer::OnMenu() {
    menuSeen_ = true;
    if (finished_ || headless::Now() < nextActionMs_) return;
    // One record is added per drill started, so the number of records is also the index of the
    // next plan entry.
    if (drills_.size() >= plan_.size()) {
        Press(platform::KeyEscape, headless::Now(), 60000);
        finished_ = true;
        return;
    }
    const std::optional<int> cursor = CursorOfLastFrame();
    const int wanted = plan_[drills_.size()].mode;
    int key = platform::KeyEnter;
    // One step per key, then the cursor is read again. From subtraction to the mixed drill the
    // columns differ, so Right comes first, reaching multiplication; then Down.
    if (cursor && *cursor != wanted)
        key = InLeftColumn(*cursor) != InLeftColumn(wanted) ? platform::KeyRight : platform::KeyDown;
    Press(key, headless::Now(), keyHoldMs);
    if (key == platform::KeyEnter) {
        drills_.emplace_back();
        drills_.back().mode = wanted;
        // Forgetting the last score keeps the new drill's first reading from counting as a change.
        scoreText_.reset();
        typing_ = false;
        leftDrill_ = false;
        thinkUntilMs_ = 0;
        // The change of stage on the next menu visit replaces this far deadline with a short one.
        nextActionMs_ = headless::Now() + 1000000;  // nothing more until the menu comes back
    } else {
        nextActionMs_ = headless::Now() + Between(300, 600);
    }
}

void ScriptedPlayer::OnPlay() {
    if (drills_.empty() || leftDrill_) return;
    DrillRecord& drill = drills_.back();
    const DrillPlan& plan = plan_[drills_.size() - 1];
    const int now = headless::Now();

    const std::optional<std::string> score = TextAt(100, 300);
    if (score != scoreText_) {
        // The first score seen is only a starting point; a later change means an answer was
        // accepted and a new question is up.
        if (scoreText_) {
            ++drill.scoreChanges;
            drill.answersAccepted = std::max(drill.chimesHeard, drill.scoreChanges);
            typing_ = false;
        }
        scoreText_ = score;
        thinkUntilMs_ = now + Between(700, 1500);  // reading the new question
    }
    if (drill.answersAccepted >= plan.answers) {
        if (plan.leaveWithSpace && now >= thinkUntilMs_) {
            Press(platform::KeySpace, now, keyHoldMs);
            leftDrill_ = true;
        }
        return;
    }
    // typedUntilMs_ may lie in the future, since the digits are scheduled ahead, so the 2 s run
    // from the last digit. The Backspaces clear up to three digits, after which the question is
    // read, recorded and typed again.
    if (typing_ && now > typedUntilMs_ + unacceptedAfterMs) {
        ++drill.answersUnaccepted;
        for (int i = 0; i < 3; ++i) headless::TypeEditKey(now, platform::KeyBackspace);
        typing_ = false;
        thinkUntilMs_ = now + Between(300, 600);
    }
    if (!typing_ && now >= thinkUntilMs_) {
        if (const std::optional<std::string> question = TextAt(100, 100)) TypeAnswer(*question);
    }
}

void ScriptedPlayer::TypeAnswer(const std::string& question) {
    DrillRecord& drill = drills_.back();
    drill.questions.push_back(question);
    const std::optional<int> answer = AnswerOf(question);
    if (!answer) return;
    const std::string digits = std::to_string(*answer);
    int at = headless::Now();
    // The count runs on across drills and also through those without slips, so a drill's first
    // slip need not fall on its fifth question.
    if (++questionsSeen_ % wrongEvery == 0 && plan_[drills_.size() - 1].slips) {
        // Adds 1 to 8 modulo 10, so the slip never equals the right digit: for 7 it runs from 8
        // round to 5.
        const char slip = static_cast<char>('0' + (digits[0] - '0' + 1 + Between(0, 7)) % 10);
        headless::TypeText(at, std::string(1, slip));
        at += Between(250, 500);  // seeing the mistake
        headless::TypeEditKey(at, platform::KeyBackspace);
        at += Between(150, 300);
        ++drill.wrongDigits;
    }
    // The whole answer is scheduled in one go. For 21 at 5000 ms, "2" goes at 5000 and "1" between
    // 5150 and 5350, which becomes typedUntilMs_.
    for (char digit : digits) {
        headless::TypeText(at, std::string(1, digit));
        typedUntilMs_ = at;
        at += Between(150, 350);
    }
    typing_ = true;
}

void ScriptedPlayer::OnResults() {
    if (drills_.empty()) return;
    DrillRecord& drill = drills_.back();
    // Read before the deadline check, so the text is refreshed on each verdict frame and the last
    // reading stands.
    if (stage_ == Stage::Verdict) drill.scoreShown = TextAt(100, 150);
    if (headless::Now() < nextActionMs_) return;
    const int key = stage_ == Stage::Closing ? platform::KeySpace : platform::KeyEnter;
    Press(key, headless::Now(), keyHoldMs);
    // If the page does turn, OnFrame sets a new deadline in place of this one.
    nextActionMs_ = headless::Now() + 1000;  // pressed too soon after the last turn: again
}

}  // namespace e2e
