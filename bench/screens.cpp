// CPU time of one frame of each screen, against a plain SDL program that draws the same pictures.
//
// Screen/<name>/game runs the frame loop's body for the screen (clear, background, the screen's
// own call, present, pump) on the headless backend with every frame rasterised. Right after
// it, Screen/<name>/minimal draws the draw calls that frame recorded with bare SDL and the same
// software renderer (minimal_sdl.h). The ratio of their cpu_time is the cost of the game's
// own work on that screen; `differing_pixels` on the minimal side should be 0 or close to it,
// proof that both drew the same picture. Each screen is held in one representative state:
// logo mid-fade, title in phase 3 with the rays turning, menu, countdown showing "2", a
// subtraction drill under way, the near-miss verdict of the results with its nine font
// switches, and the fact map of forty multiplication drills (summarised once, when it opens).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "assets/asset_file.h"
#include "bench/minimal_sdl.h"
#include "common/game_types.h"
#include "drill/drill.h"
#include "drill/play_screen.h"
#include "pages/fact_map_screen.h"
#include "results/letter_pictures.h"
#include "results/results_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "screens/menu_sequence.h"
#include "screens/title_sequence.h"

namespace {

namespace headless = platform::headless;

// Starts the headless platform in the source tree as the game's start-up does.
bool StartPlatform() {
    if (chdir(YUME_SOURCE_DIR) != 0) return false;
    headless::Install();
    if (!platform::PlatformInit()) return false;
    assets::SetArchiveExtension("zuk");
    headless::SetRasterise(true);
    if (!platform::RegisterPrivateFont("source/kokubanB.ttf")) return false;
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
    return true;
}

// A fresh TitleSequence run `frames` frames into the logo or the title, as a state to go
// back to before each measured frame.
TitleSequence RunInto(GameScene scene, int frames) {
    TitleSequence sequence;
    bool hiddenMode = false;
    for (int frame = 0; frame < frames; ++frame) {
        platform::ClearScreen();
        if (scene == GameScene::Logo)
            sequence.RunLogo(&scene, &hiddenMode);
        else
            sequence.RunTitle(&scene, hiddenMode);
        platform::FlipScreen();
        platform::PumpMessages();
    }
    return sequence;
}

// A fresh MenuSequence whose countdown has shown its "2" for 15 frames (scale 1.0, voice
// played), as a state to go back to before each measured frame.
MenuSequence CountdownShowingTwo() {
    MenuSequence sequence;
    GameScene scene = GameScene::Countdown;
    int framesOfTwo = 0;
    while (framesOfTwo < 15) {
        platform::ClearScreen();
        sequence.RunCountdown(&scene, false);
        platform::FlipScreen();
        platform::PumpMessages();
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.path == "source/画像/2.png") ++framesOfTwo;
    }
    return sequence;
}

// Forty multiplication drills of 25 questions, every fact asked, a few of them often wrong.
history::Facts FortyDrills() {
    history::Facts facts;
    const history::Moment moment{1797467400, 9 * 3600};
    for (int i = 0; i < 40 * 25; ++i) {
        const int left = 1 + i % 9, right = 1 + (i / 9) % 9;
        const bool shaky = (left == 7 && right == 8) || (left == 6 && right == 9);
        facts.rows.push_back(history::FactRow{moment, Multiplication, false, Multiplication, left, right,
                                              1200 + (i * 37) % 2000, 400, shaky ? 1 : 0, true});
    }
    return facts;
}

// The platform and what the frame loop keeps for the whole run, made once for every benchmark.
// The fact map of the forty drills, opened as the frame loop opens it.
FactMapPage OpenedMap(const history::Facts& facts) {
    FactMapPage page;
    page.Open(facts, Multiplication);
    return page;
}

struct Shell {
    bool started = StartPlatform();  // first: the screens' constructors load through the platform
    TitleSequence title;
    // The first logo at level 128: the clock reading, then 64 steps of 2.
    TitleSequence logoMidFade = RunInto(GameScene::Logo, 1 + 64);
    // Phase 3 with the rays at 30 degrees: 78 frames to phase 3, then 60 steps of 0.5. The
    // rotation's cost depends on the angle: the game and the copy draw the same one.
    TitleSequence titleRaysTurning = RunInto(GameScene::Title, 78 + 60);
    MenuSequence menu;
    MenuSequence countdownShowingTwo = CountdownShowingTwo();
    int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
    int decoration = platform::LoadImage("source/画像/芹沢.png", platform::ImageKind::Whole);  // the first of the play decorations
    Drill drill;
    LetterPictures letters;
    ModeRecord modeRecord;
    GameScene scene = GameScene::Logo;
    bool hiddenMode = false;
    history::Facts facts = FortyDrills();
    FactMapPage factMap = OpenedMap(facts);
};

Shell& TheShell() {
    static Shell* shell = new Shell;  // left alive: the platform outlives every benchmark
    return *shell;
}

// One screen: the state it is held in before each frame, and its part of the frame loop.
struct ScreenCase {
    const char* name;
    bool background;             // the blackboard goes under every screen but the logo
    void (*hold)(Shell& shell);  // puts the screen back in its measured state
    void (*run)(Shell& shell);   // the screen's own call(s) in the frame loop
};

void HoldLogo(Shell& shell) { shell.title = shell.logoMidFade; }

void HoldTitle(Shell& shell) { shell.title = shell.titleRaysTurning; }

void HoldMenu(Shell&) {}

// The "2" held: its step clock restarted, so the next step stays a second away.
void HoldCountdown(Shell& shell) {
    shell.menu = shell.countdownShowingTwo;
    shell.menu.RestartKeyGate();
}

// A drill under way: restarted before its sixty seconds are over.
void HoldPlay(Shell& shell) {
    DrillState& drill = shell.drill.state;
    shell.modeRecord.mode = Subtraction;
    if (!drill.firstPlayFrame && platform::GetMilliseconds() - drill.startTime > 59000)
        drill.firstPlayFrame = true;
}

// The verdict page of a score three below the stored best: score, then three speaker lines.
void HoldResults(Shell& shell) {
    DrillState& drill = shell.drill.state;
    shell.modeRecord.mode = Subtraction;
    drill.firstPlayFrame = false;
    drill.startTime = platform::GetMilliseconds() - 61000;
    drill.score = 7;
    shell.drill.results.page = 1;
    shell.drill.results.bestScore = 10;
    shell.drill.results.lastPageTurn = platform::GetMilliseconds();
}

void RunLogo(Shell& shell) { shell.title.RunLogo(&shell.scene, &shell.hiddenMode); }
void RunTitle(Shell& shell) { shell.title.RunTitle(&shell.scene, shell.hiddenMode); }
void RunMenu(Shell& shell) { shell.menu.RunMenu(&shell.scene, &shell.modeRecord, shell.hiddenMode); }
void RunCountdown(Shell& shell) { shell.menu.RunCountdown(&shell.scene, shell.hiddenMode); }

void RunPlay(Shell& shell) {
    platform::DrawImage(420, 83, shell.decoration, platform::Alpha::Used);
    LoadPlayAssets(shell.drill);
    RunPlayScreen(shell.drill, &shell.modeRecord, shell.hiddenMode, &shell.scene);
}

void HoldFactMap(Shell&) {}
void RunFactMap(Shell& shell) { shell.factMap.RunFrame(shell.background); }

void RunResults(Shell& shell) {
    platform::DrawImage(420, 83, shell.decoration, platform::Alpha::Used);
    LoadPlayAssets(shell.drill);
    DrawPlayPortrait(shell.drill, shell.hiddenMode);
    ResultsScreen(shell.drill, shell.letters, &shell.modeRecord);
}

const ScreenCase screenCases[] = {
    {"logo", false, HoldLogo, RunLogo},
    {"title", true, HoldTitle, RunTitle},
    {"menu", true, HoldMenu, RunMenu},
    {"countdown", true, HoldCountdown, RunCountdown},
    {"play", true, HoldPlay, RunPlay},
    {"results", true, HoldResults, RunResults},
    {"factmap", false, HoldFactMap, RunFactMap},  // the page draws its own blackboard
};

// One pass of the frame loop on the screen, as the game runs it.
void RunFrame(const ScreenCase& screen, Shell& shell) {
    screen.hold(shell);
    platform::ClearScreen();
    benchmark::DoNotOptimize(platform::IsKeyDown(platform::KeyEscape));
    if (screen.background) platform::DrawImage(0, 0, shell.background, platform::Alpha::Used);
    screen.run(shell);
    platform::FlipScreen();
    platform::PumpMessages();
}

// The draw state every screen but the logo starts with: the logo leaves it opaque and untinted
// at its end, and the logo's benchmark ends half-way through its fade.
void StartScreen() {
    platform::SetTint(255, 255, 255);
    platform::SetBlendMode(platform::BlendMode::Opaque, 0);
}

void GameFrame(benchmark::State& state, const ScreenCase* screen) {
    Shell& shell = TheShell();
    if (!shell.started) {
        state.SkipWithError("the headless platform did not start");
        return;
    }
    StartScreen();
    RunFrame(*screen, shell);  // the first frame of a screen loads and renders what it keeps
    for (auto _ : state) RunFrame(*screen, shell);
}

void MinimalFrame(benchmark::State& state, const ScreenCase* screen) {
    Shell& shell = TheShell();
    if (!shell.started) {
        state.SkipWithError("the headless platform did not start");
        return;
    }
    StartScreen();
    RunFrame(*screen, shell);
    headless::CaptureNextFrame();
    RunFrame(*screen, shell);
    const std::vector<headless::DrawCall> calls = headless::LastFrame();
    bench::MinimalSdlFrame frame(calls);
    if (!frame.Ready()) {
        state.SkipWithError("a picture or font of the frame could not be prepared");
        return;
    }
    frame.Draw();
    state.counters["differing_pixels"] = static_cast<double>(frame.DifferingPixels(headless::Screenshot()));
    state.counters["draw_calls"] = static_cast<double>(calls.size());
    for (auto _ : state) frame.Draw();
}

const bool registered = [] {
    for (const ScreenCase& screen : screenCases) {
        const std::string name = std::string("Screen/") + screen.name;
        benchmark::RegisterBenchmark((name + "/game").c_str(), GameFrame, &screen)->Unit(benchmark::kMicrosecond);
        // The plain copy draws pictures and text, not the fact map's chalk lines: that page is
        // weighed against the menu instead.
        if (std::string(screen.name) == "factmap") continue;
        benchmark::RegisterBenchmark((name + "/minimal").c_str(), MinimalFrame, &screen)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
