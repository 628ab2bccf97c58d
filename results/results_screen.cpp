// One results frame: the pictures, the page turn, the score, then the page itself.
#include "results/results_screen.h"

#include "common/dialogue_lines.h"
#include "common/high_score_file.h"
#include "platform/platform.h"
#include "results/results_script.h"

namespace {

constexpr const char* kSpeaker = "ほしのユメ";
constexpr const char* kLetterPath = "source/画像/tegami1.png";
constexpr int kPageTurnMs = 500;
constexpr double kTimeUpGrowth = 0.05;
constexpr double kTimeUpFullScale = 1.1;
constexpr int kNearMissMargin = 6;  // a score this far below the best still counts as close

// The line that tells of a refused write ends where ほしのユメ begins, under the time-up
// picture and the practice lists and above the letter, so it hides none of them.
constexpr const char* kNotSavedLine = "きろくを ほぞんできませんでした";
constexpr int kNotSavedRight = 800;
constexpr int kNotSavedY = 368;
constexpr int kNotSavedSize = 22;

// The pages every script has; its comment pages follow the verdict, then the closing page.
constexpr int kTimeUpPage = 0;
constexpr int kVerdictPage = 1;
constexpr int kFirstCommentPage = 2;

unsigned int White() { return platform::MakeColor(255, 255, 255); }

void Say(const char* text, int line) { DrawSpeakerLine(kSpeaker, text, line); }

void LoadLetterOnce(LetterPicture& letter) {
    if (!letter.loadPending) return;
    letter.loadPending = false;
    letter.image = platform::LoadImage(kLetterPath, platform::ImageKind::Whole);
}

void DrawPictures(const ResultsScript& script, const Portrait& portrait,
                  const LetterPicture& letter) {
    const auto drawPortrait = [&portrait] {
        platform::DrawImage(portrait.x, portrait.y, portrait.mainImage, platform::Alpha::Used);
    };
    if (script.letterOverPortrait) {
        drawPortrait();
        DrawLetter(letter.image);
    } else {
        DrawLetter(letter.image);
        drawPortrait();
    }
}

// In long long: a stored best near INT_MIN must not overflow the margin.
bool IsNewBest(const DrillState& drill, const ResultsPage& results) {
    return static_cast<long long>(drill.score) > static_cast<long long>(results.bestScore);
}

// The mode's stored best, read before Enter can turn to the verdict: even Enter held on
// the very first frame compares with this mode's file, never with a best of another mode
// still in memory. A file without a number means no best yet.
void ReadStoredBest(const ResultsScript& script, const DrillState& drill, ResultsPage& results) {
    results.bestScore = ReadHighScore(script.highScorePath).ValueOr(0);
    results.newBestPending = IsNewBest(drill, results);
}

// Tried once, as the verdict page opens: a refusal is logged once (by WriteHighScore) and
// told on the pages, not tried again on every frame the verdict shows.
void KeepPendingBest(const ResultsScript& script, const DrillState& drill, ResultsPage& results) {
    if (!results.newBestPending) return;
    results.newBestPending = false;
    if (!WriteHighScore(script.highScorePath, drill.score)) results.notSaved = true;
}

void TurnPageOnEnter(ResultsPage& results) {
    if (platform::MillisecondsSince(results.lastPageTurn) < kPageTurnMs) return;
    if (platform::IsKeyDown(platform::KeyEnter) != platform::KeyState::Held) return;
    results.page += 1;
    results.lastPageTurn = platform::GetMilliseconds();
}

void DrawScore(const DrillState& drill) {
    platform::SetDefaultFontSize(100);
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
    platform::DrawText(100, 150, White(), "きろく：%d", drill.score);
}

void RunTimeUpPage(ResultsPage& results, const PlayAssets& assets) {
    if (results.whistlePending) {
        platform::PlaySound(assets.whistleSound, platform::PlayMode::Background, platform::PlayFrom::Start);
        results.whistlePending = false;
    }
    if (results.timeUpScale < kTimeUpFullScale) results.timeUpScale += kTimeUpGrowth;
    platform::DrawImageRotated(375, 205, 216, 216, results.timeUpScale, 0.0, assets.timeUpImage,
                               platform::Alpha::Used, platform::Mirror::No);
    Say(sharedResultsLines.timeUp, 1);
}

// Only what she says: the best was written as the page opened.
void RunVerdictPage(const ResultsScript& script, const DrillState& drill, const ResultsPage& results) {
    const long long score = drill.score;
    const long long best = results.bestScore;
    if (IsNewBest(drill, results)) {
        for (int i = 0; i < 2; ++i)
            if (script.newBestLines[i] != nullptr) Say(script.newBestLines[i], i + 1);
    } else if (score >= best - kNearMissMargin) {
        Say(script.nearMissLine, 1);
        Say(sharedResultsLines.nearMissRest[0], 2);
        Say(sharedResultsLines.nearMissRest[1], 3);
    } else {
        Say(script.clearMissLine, 1);
        Say(sharedResultsLines.clearMissRest, 2);
    }
}

void SayPage(const CommentPage& page) {
    for (int i = 0; i < 3; ++i)
        if (page.lines[i] != nullptr) Say(page.lines[i], i + 1);
}

void RunClosingPage(const PlayAssets& assets, ModeRecord* modeRecord) {
    SayPage(sharedResultsLines.closing);
    if (platform::IsKeyDown(platform::KeySpace) != platform::KeyState::Held) return;
    platform::StopSound(assets.playMusic);
    platform::ClearTypedKeys();
    platform::PlaySound(assets.stopSound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start);
    modeRecord->mode = ReturnToMenu;
}

// The script and letter of a mode with results pages; false for any other mode.
bool FindPages(DrillMode mode, LetterPictures& letters, const ResultsScript*& script, LetterPicture*& letter) {
    script = ResultsScriptOf(mode);
    letter = letters.Of(mode);
    if (script == nullptr || letter == nullptr) return false;
    LoadLetterOnce(*letter);
    return true;
}

}  // namespace

void KeepNewBestOnQuit(const Drill& drill, const ModeRecord& modeRecord) {
    const ResultsScript* script = ResultsScriptOf(modeRecord.mode);
    if (script == nullptr || !drill.results.newBestPending) return;
    static_cast<void>(WriteHighScore(script->highScorePath, drill.state.score));  // a refusal is logged
}

void ResultsScreen(Drill& run, LetterPictures& letters, ModeRecord* modeRecord) {
    const ResultsScript* script = nullptr;
    LetterPicture* letter = nullptr;
    if (!FindPages(modeRecord->mode, letters, script, letter)) return;
    ResultsPage& results = run.results;
    DrawPictures(*script, run.portrait, *letter);
    if (results.page == kTimeUpPage) ReadStoredBest(*script, run.state, results);
    TurnPageOnEnter(results);
    if (results.page == kVerdictPage) KeepPendingBest(*script, run.state, results);
    if (results.page != kTimeUpPage) DrawScore(run.state);
    platform::SelectFont(kDialogueFace, platform::Charset::SystemDefault);

    const int page = results.page;
    const int closingPage = kFirstCommentPage + script->commentPageCount;
    if (page == kTimeUpPage)
        RunTimeUpPage(results, run.assets);
    else if (page == kVerdictPage)
        RunVerdictPage(*script, run.state, results);
    else if (page < closingPage)
        SayPage(script->commentPages[page - kFirstCommentPage]);
    else
        RunClosingPage(run.assets, modeRecord);
}

bool PracticeTimeUpPage(Drill& run, LetterPictures& letters, DrillMode mode) {
    const ResultsScript* script = nullptr;
    LetterPicture* letter = nullptr;
    if (!FindPages(mode, letters, script, letter)) return true;
    TurnPageOnEnter(run.results);
    if (run.results.page != kTimeUpPage) return true;
    DrawPictures(*script, run.portrait, *letter);
    platform::SelectFont(kDialogueFace, platform::Charset::SystemDefault);
    RunTimeUpPage(run.results, run.assets);
    return false;
}

void DrawNotSavedLine(const ResultsPage& results) {
    if (!results.notSaved) return;
    platform::SelectFont(kDialogueFace, platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(kNotSavedSize);
    const int width = platform::GetTextWidth(kNotSavedLine);
    platform::DrawText(kNotSavedRight - width, kNotSavedY, White(), "%s", kNotSavedLine);
}
