#include "app/scene_table.h"

#include "drill/play_screen.h"
#include "platform/platform.h"
#include "results/results_screen.h"

namespace {

void DrawBoard(const Game& game) { platform::DrawImage(0, 0, game.pictures.background, 1); }

// The decoration of every Play and Results frame; remainder 4 draws none.
void DrawDecoration(const ShellPictures& pictures) {
    switch (pictures.decorationRoll % 5) {
        case 0: platform::DrawImage(420, 83, pictures.serizawa, 1); break;
        case 1: platform::DrawImage(451, 58, pictures.smile, 1); break;
        case 2:
            // -30 degrees (counter-clockwise), with pi taken as 3.14 like every angle here.
            platform::DrawImageRotated(700, 300, 54, 256, 1.0, -0.5233333333333333,
                                       pictures.notGood, 1, 0);
            break;
        case 3: platform::DrawImage(430, 57, pictures.serizawa2, 1); break;
        default: break;
    }
}

// ReturnToMenu, from the play screen or the closing page, is served on the next frame,
// which shows the board and decoration only.
bool ServeReturnToMenu(Game& game) {
    if (game.modeRecord.mode != ReturnToMenu) return false;
    ResetDrill(game.drill, &game.scene, &game.menu.menuEntryPending);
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

void RunMenu(Game& game) {
    DrawBoard(game);
    game.menu.RunMenu(&game.scene, &game.modeRecord, game.hiddenMode);
}

void RunCountdown(Game& game) {
    DrawBoard(game);
    game.menu.RunCountdown(&game.scene, game.hiddenMode);
}

void RunPlay(Game& game) {
    DrawBoard(game);
    DrawDecoration(game.pictures);
    if (ServeReturnToMenu(game) || !IsDrill(game.modeRecord.mode)) return;
    LoadPlayAssets(game.drill);
    RunPlayScreen(game.drill, &game.modeRecord, game.playHiddenMode, &game.scene);
    // Time ran out on this frame: the play screen drew the board, decoration and portrait
    // the results lie on, and the first results frame is this one.
    if (game.scene == Results) ResultsScreen(game.drill, game.letters, &game.modeRecord);
}

void RunResults(Game& game) {
    DrawBoard(game);
    DrawDecoration(game.pictures);
    if (ServeReturnToMenu(game)) return;
    DrawPlayPortrait(game.drill, game.playHiddenMode);
    ResultsScreen(game.drill, game.letters, &game.modeRecord);
}

struct SceneEntry {
    int scene;
    void (*run)(Game&);
};

constexpr SceneEntry kScenes[] = {
    {Logo, RunLogo}, {Title, RunTitle}, {Menu, RunMenu},
    {Countdown, RunCountdown}, {Play, RunPlay}, {Results, RunResults},
};

}  // namespace

void RunScene(Game& game) {
    for (const SceneEntry& entry : kScenes)
        if (entry.scene == game.scene) return entry.run(game);
}
