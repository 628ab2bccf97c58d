// One results frame: the pictures, the page turn, the score, then the page itself.
#include "results/results_screen.h"

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/high_score_file.h"
#include "common/settings.h"
#include "platform/platform.h"
#include "results/results_script.h"

namespace {

constexpr const char* kLetterPath = "source/画像/tegami1.png";
constexpr int kPageTurnMs = 500;
constexpr double kTimeUpGrowth = 0.05;
constexpr double kTimeUpFullScale = 1.1;
constexpr int kNearMissMargin = 6;  // a score this far below the best still counts as close
constexpr chalk::Point kScorePlace = {100, 150};
constexpr chalk::Point kTimeUpPlace = {375, 205};  // where the time-up picture's pivot lands
constexpr chalk::Point kTimeUpPivot = {216, 216};  // the point of the picture it grows around

// The line that tells of a refused write ends where ほしのユメ begins, under the time-up
// picture and the practice lists and above the letter, so it hides none of them.
constexpr const char* kNotSavedLine = "きろくを ほぞんできませんでした";
constexpr chalk::Point kNotSavedEnd = {800, 368};  // the line's right end and top

// The pages every script has; its comment pages follow the verdict, then the closing page.
constexpr int kTimeUpPage = 0;
constexpr int kVerdictPage = 1;
constexpr int kFirstCommentPage = 2;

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

// The mode's stored best, read on the time-up page's first frame, before Enter can turn to
// the verdict: even Enter held on that frame compares with this mode's file, never with a best
// of another mode still in memory. A file without a number means no best yet; read once, so an
// unreadable file is logged once, not on every frame the page shows.
void ReadStoredBest(const ResultsScript& script, const DrillState& drill, ResultsPage& results) {
    if (!results.bestReadPending) return;
    results.bestReadPending = false;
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

// A tap anywhere turns the page as Enter does, behind the same gap after the last turn.
void TurnPageOnEnter(ResultsPage& results) {
    if (platform::MillisecondsSince(results.lastPageTurn) < kPageTurnMs) return;
    if (platform::IsKeyDown(platform::KeyEnter) != platform::KeyState::Held && !results.taps.TappedAnywhere()) return;
    results.page += 1;
    results.lastPageTurn = platform::GetMilliseconds();
}

void DrawScore(const DrillState& drill) {
    platform::SetDefaultFontSize(chalk::kQuestionSize);
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
    platform::DrawText(kScorePlace.x, kScorePlace.y, chalk::Colour(chalk::kWhite), "きろく：%d", drill.score);
}

void RunTimeUpPage(ResultsPage& results, const PlayAssets& assets) {
    if (results.whistlePending) {
        platform::PlaySound(assets.whistleSound, platform::PlayMode::Background, platform::PlayFrom::Start);
        results.whistlePending = false;
    }
    if (results.timeUpScale < kTimeUpFullScale) results.timeUpScale += kTimeUpGrowth;
    // Less motion: the picture appears at the size its growth would end at.
    while (CurrentSettings().lessMotion && results.timeUpScale < kTimeUpFullScale) results.timeUpScale += kTimeUpGrowth;
    platform::DrawImageRotated(kTimeUpPlace.x, kTimeUpPlace.y, kTimeUpPivot.x, kTimeUpPivot.y, results.timeUpScale, platform::kUpright,
                               assets.timeUpImage, platform::Alpha::Used, platform::Mirror::No);
    DrawDialogue(Label::EveryLine, {sharedResultsLines.timeUp});
}

// Only what she says: the best was written as the page opened.
void RunVerdictPage(const ResultsScript& script, const DrillState& drill, const ResultsPage& results) {
    const long long score = drill.score;
    const long long best = results.bestScore;
    if (IsNewBest(drill, results))
        DrawDialogue(Label::EveryLine, {script.newBestLines[0], script.newBestLines[1]});
    else if (score >= best - kNearMissMargin)
        DrawDialogue(Label::EveryLine,
                     {script.nearMissLine, sharedResultsLines.nearMissRest[0], sharedResultsLines.nearMissRest[1]});
    else
        DrawDialogue(Label::EveryLine, {script.clearMissLine, sharedResultsLines.clearMissRest});
}

void SayPage(const CommentPage& page) {
    DrawDialogue(Label::EveryLine, {page.lines[0], page.lines[1], page.lines[2]});
}

void RunClosingPage(const PlayAssets& assets, const ResultsPage& results, ModeRecord* modeRecord) {
    SayPage(sharedResultsLines.closing);
    if (platform::IsKeyDown(platform::KeySpace) != platform::KeyState::Held && !results.taps.TappedAnywhere()) return;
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
    results.taps.Collect();
    DrawPictures(*script, run.portrait, *letter);
    if (results.page == kTimeUpPage) ReadStoredBest(*script, run.state, results);
    TurnPageOnEnter(results);
    if (results.page == kVerdictPage) KeepPendingBest(*script, run.state, results);
    if (results.page != kTimeUpPage) DrawScore(run.state);

    const int page = results.page;
    const int closingPage = kFirstCommentPage + script->commentPageCount;
    if (page == kTimeUpPage)
        RunTimeUpPage(results, run.assets);
    else if (page == kVerdictPage)
        RunVerdictPage(*script, run.state, results);
    else if (page < closingPage)
        SayPage(script->commentPages[page - kFirstCommentPage]);
    else
        RunClosingPage(run.assets, results, modeRecord);
}

bool PracticeTimeUpPage(Drill& run, LetterPictures& letters, DrillMode mode) {
    const ResultsScript* script = nullptr;
    LetterPicture* letter = nullptr;
    if (!FindPages(mode, letters, script, letter)) return true;
    if (run.results.page != kTimeUpPage) return true;  // the end page takes the frame's taps
    run.results.taps.Collect();
    TurnPageOnEnter(run.results);
    if (run.results.page != kTimeUpPage) return true;
    DrawPictures(*script, run.portrait, *letter);
    RunTimeUpPage(run.results, run.assets);
    return false;
}

void DrawNotSavedLine(const ResultsPage& results) {
    if (!results.notSaved) return;
    platform::SelectFont(chalk::kDialogueFace, platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(chalk::kNotSavedSize);
    const int width = platform::GetTextWidth(kNotSavedLine);
    platform::DrawText(kNotSavedEnd.x - width, kNotSavedEnd.y, chalk::Colour(chalk::kWhite), "%s", kNotSavedLine);
}
