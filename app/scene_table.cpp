#include "app/scene_table.h"

#include <string>

#include "app/finished_drill.h"
#include "app/records_report.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "drill/play_screen.h"
#include "progress/history_file.h"
#include "progress/local_time.h"
#include "pages/records_screen.h"
#include "pages/settings_page.h"
#include "platform/platform.h"
#include "players/player_corner.h"
#include "players/players.h"
#include "results/results_screen.h"

namespace {

void DrawBoard(const Game& game) { platform::DrawImage(0, 0, game.pictures.background, platform::Alpha::Used); }

// The decorations in the order the run's roll numbers them, by its remainder by 5.
enum class Decoration { Serizawa, Smile, NotGood, Serizawa2, None };

// The decoration of every Play and Results frame.
void DrawDecoration(const ShellPictures& pictures) {
    switch (static_cast<Decoration>(pictures.decorationRoll % 5)) {
        case Decoration::Serizawa: platform::DrawImage(420, 83, pictures.serizawa, platform::Alpha::Used); break;
        case Decoration::Smile: platform::DrawImage(451, 58, pictures.smile, platform::Alpha::Used); break;
        case Decoration::NotGood:
            // 30 degrees counter-clockwise, written as 30 × 3.14 / 180: pi taken as 3.14, as the
            // title's rays take it. The platform turns by true radians, so it leans a hair under 30.
            platform::DrawImageRotated(700, 300, 54, 256, 1.0, -0.5233333333333333,
                                       pictures.notGood, platform::Alpha::Used, platform::Mirror::No);
            break;
        case Decoration::Serizawa2: platform::DrawImage(430, 57, pictures.serizawa2, platform::Alpha::Used); break;
        case Decoration::None: break;
    }
}

// Read afresh on every visit: the file may have grown since, and an unreadable one shows as
// no facts rather than keeping the player from the page.
void ReadFacts(Game& game) {
    base::Result<history::Facts> loaded = history::LoadFacts(HistoryFolder());
    if (!loaded) base::Log("%s", loaded.Reason().c_str());
    game.facts = loaded ? loaded.TakeValue() : history::Facts{};
}

void OpenFactMap(Game& game) {
    ReadFacts(game);
    game.factMap.Open(game.facts, game.menu.SelectedMode());
    game.scene = GameScene::FactMap;
}

void OpenRecords(Game& game) {
    game.records.Open(game.history, game.menu.SelectedMode(), players::ShownName(*players::CurrentPlayer(game.roster)),
                      history::LocalNow());
    game.scene = GameScene::Records;
}

// A practice drill ends on its fact map, which reads the record again to show what the drill
// taught; the banks stay as they were, so the next drill of the menu asks what it would have.
void EndPractice(Game& game) {
    game.practice.End(game.drill);
    game.modeRecord.mode = game.menu.SelectedMode();
    game.menu.AskToRereadBestScores();  // its music starts again when the child goes back to the menu
    OpenFactMap(game);
}

// ReturnToMenu, from the play screen or the closing page, is served on the next frame,
// which shows the board and decoration only. Space in a practice drill goes back to its map.
bool ServeReturnToMenu(Game& game) {
    if (game.modeRecord.mode != ReturnToMenu) return false;
    if (game.practice.Active()) {
        EndPractice(game);
        return true;
    }
    ResetDrill(game.drill, &game.scene);
    game.menu.AskToRereadBestScores();
    return true;
}

void RunLogo(Game& game) {
    game.title.RunLogo(&game.scene, &game.hiddenMode);
    game.playHiddenMode = game.hiddenMode;
}

void RunTitle(Game& game) {
    DrawBoard(game);
    game.title.RunTitle(&game.scene, game.hiddenMode);
}

// P or a tap on the menu's top-left corner opens the players page; S or the settings button
// the settings page.
void RunMenuCorners(Game& game) {
    DrawPlayerCorner(game.roster);
    const MenuCornerExit exit = game.menu.CornerChosen();
    if (exit == MenuCornerExit::Players) {
        game.playersPage.Open(game.roster);
        game.scene = GameScene::Players;
    }
    if (exit == MenuCornerExit::Settings) {
        game.settingsPage.Open();
        game.scene = GameScene::Settings;
    }
}

void RunMenu(Game& game) {
    DrawBoard(game);
    game.menu.RunMenu(&game.scene, &game.modeRecord, game.hiddenMode);
    if (game.scene == GameScene::Menu) RunMenuCorners(game);
    if (game.scene != GameScene::Records) return;
    // Read afresh on every visit: the file may have grown since, and an unreadable one
    // shows as no drills rather than keeping the player from the menu.
    base::Result<history::History> loaded = history::LoadHistory(HistoryFolder());
    if (!loaded) base::Log("%s", loaded.Reason().c_str());
    game.history = loaded ? loaded.TakeValue() : history::History{};
    OpenRecords(game);
}

void BackToMenu(Game& game) {
    game.scene = GameScene::Menu;
    game.menu.RestartKeyGate();  // the key that closed the page moves nothing
}

void RunRecords(Game& game) {
    DrawBoard(game);
    const RecordsExit exit = game.records.RunFrame();
    if (exit == RecordsExit::Menu) BackToMenu(game);
    if (exit == RecordsExit::Report) game.records.ShowReport(OpenRecordsReport(game.roster, history::LocalNow()));
    if (exit == RecordsExit::FactMap) OpenFactMap(game);
}

// Enter on an operation's fact map: that operation's drill with questions from the record.
void StartPractice(Game& game) {
    game.practice.Start(game.drill, game.facts, game.menu.SelectedMode());
    game.modeRecord.mode = game.menu.SelectedMode();
    game.menu.CountDownFromPage();
    game.scene = GameScene::Countdown;
}

void RunFactMap(Game& game) {
    const FactMapExit exit = game.factMap.RunFrame(game.pictures.background);
    if (exit == FactMapExit::Menu) BackToMenu(game);
    if (exit == FactMapExit::Records) OpenRecords(game);
    if (exit == FactMapExit::Practice) StartPractice(game);
}

void RunPlayers(Game& game) {
    DrawBoard(game);
    const PlayersExit exit = game.playersPage.RunFrame(game.roster);
    if (exit == PlayersExit::FamilyReport) {
        const ReportNotice notice = OpenFamilyReport(game.roster, history::LocalNow());
        game.playersPage.Tell(ReportLine(notice.outcome, 1));
        return;
    }
    if (exit == PlayersExit::Stay) return;
    if (exit == PlayersExit::Chosen) game.menu.ReadBestScores();  // the bests of the child now in play
    BackToMenu(game);
}

void RunSettings(Game& game) {
    DrawBoard(game);
    if (game.settingsPage.RunFrame() == SettingsExit::Menu) BackToMenu(game);
}

void RunCountdown(Game& game) {
    DrawBoard(game);
    game.menu.RunCountdown(&game.scene, game.hiddenMode);
}

void RunPracticeResults(Game& game) {
    const PracticeEndExit exit = game.practice.RunResults(game.drill, game.letters, game.modeRecord.mode);
    if (exit == PracticeEndExit::FactMap) EndPractice(game);
}

void RunPlay(Game& game) {
    DrawBoard(game);
    DrawDecoration(game.pictures);
    if (ServeReturnToMenu(game) || !IsDrill(game.modeRecord.mode)) return;
    LoadPlayAssets(game.drill);
    RunPlayScreen(game.drill, &game.modeRecord, game.playHiddenMode, &game.scene);
    // Time ran out on this frame: the play screen drew the board, decoration and portrait
    // the results lie on, and the first results frame is this one.
    if (game.scene != GameScene::Results) return;
    if (game.practice.Active()) {
        // The record before this drill is what the map read; its rows say what came faster.
        game.practice.TimeUp(game.facts, RecordPracticeDrill(game), game.drill.state.score);
        RunPracticeResults(game);
        return;
    }
    ResultsScreen(game.drill, game.letters, &game.modeRecord);
    RecordFinishedDrill(game);  // the time-up page has read the stored best by now
    DrawNotSavedLine(game.drill.results);
}

void RunResults(Game& game) {
    DrawBoard(game);
    DrawDecoration(game.pictures);
    if (ServeReturnToMenu(game)) return;
    DrawPlayPortrait(game.drill, game.playHiddenMode);
    if (game.practice.Active()) return RunPracticeResults(game);
    ResultsScreen(game.drill, game.letters, &game.modeRecord);
    DrawNotSavedLine(game.drill.results);
}

struct SceneEntry {
    GameScene scene;
    void (*run)(Game&);
};

constexpr SceneEntry kScenes[] = {
    {GameScene::Logo, RunLogo},
    {GameScene::Title, RunTitle},
    {GameScene::Menu, RunMenu},
    {GameScene::Countdown, RunCountdown},
    {GameScene::Play, RunPlay},
    {GameScene::Results, RunResults},
    {GameScene::Records, RunRecords}, {GameScene::FactMap, RunFactMap}, {GameScene::Players, RunPlayers},
    {GameScene::Settings, RunSettings},
};

// The entry of the scene the frame starts in, alone: a scene it switches to runs next frame.
void RunSceneOf(Game& game) {
    for (const SceneEntry& entry : kScenes)
        if (entry.scene == game.scene) return entry.run(game);
}

}  // namespace

void RunScene(Game& game) {
    game.muteKey.Watch(game.scene == GameScene::Players && game.playersPage.TypingName());
    RunSceneOf(game);
    DrawMutedMark();  // over whatever the scene drew
}
