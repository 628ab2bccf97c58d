// The cost of the drill's own work on the headless platform: a drill reset (about two
// million generator steps) and one play frame, each against a frame that only draws the
// blackboard; the ratios that matter are the reset's and the play frame's CPU time over the
// background frame's. Arg 0 only records the draw calls, arg 1 also rasterises the frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "common/game_types.h"
#include "drill/drill.h"
#include "drill/play_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;

// The headless platform, started once for the whole program in the source tree.
int Background() {
    static const int background = [] {
        if (chdir(YUME_SOURCE_DIR) != 0) return -1;
        headless::Install();
        if (!platform::PlatformInit()) return -1;
        platform::SelectFont("こくばん", platform::Charset::SystemDefault);
        return platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
    }();
    return background;
}

void EndFrame() {
    platform::FlipScreen();
    platform::PumpMessages();
}

void BM_BackgroundFrame(benchmark::State& state) {
    const int background = Background();
    headless::SetRasterise(state.range(0) != 0);
    for (auto _ : state) {
        platform::ClearScreen();
        platform::DrawImage(0, 0, background, platform::Alpha::Used);
        EndFrame();
    }
}
BENCHMARK(BM_BackgroundFrame)->Arg(0)->Arg(1);

void BM_PlayFrame(benchmark::State& state) {
    const int background = Background();
    headless::SetRasterise(state.range(0) != 0);
    Drill drill;
    ModeRecord modeRecord;
    modeRecord.mode = Subtraction;
    GameScene scene = GameScene::Play;
    for (auto _ : state) {
        // Start a new drill before the sixty seconds run out, so every frame is a play frame.
        const int elapsed = platform::GetMilliseconds() - drill.state.startTime;
        if (!drill.state.firstPlayFrame && elapsed > 59000) drill.state.firstPlayFrame = true;
        platform::ClearScreen();
        platform::DrawImage(0, 0, background, platform::Alpha::Used);
        LoadPlayAssets(drill);
        RunPlayScreen(drill, &modeRecord, false, &scene);
        EndFrame();
    }
}
BENCHMARK(BM_PlayFrame)->Arg(0)->Arg(1);

void BM_DrillReset(benchmark::State& state) {
    Background();
    Drill drill;
    GameScene scene = GameScene::Play;
    for (auto _ : state) {
        ResetDrill(drill, &scene);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_DrillReset)->Unit(benchmark::kMillisecond);

}  // namespace
