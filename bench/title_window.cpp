// The title's turning rays in a real window: CPU time per frame (every thread of the process,
// so a GL rasteriser's worker threads count) with the renderer the platform chooses, or the
// one SDL_RENDER_DRIVER names. scripts/bench runs it under Xvfb twice, with "software" and
// with "opengl", to compare SDL's software renderer with GL on a software rasteriser. The
// label names the renderer that drew. Needs a display; skips without one.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "assets/asset_file.h"
#include "common/game_types.h"
#include "platform/platform.h"
#include "screens/title_sequence.h"

namespace {

void BM_TitleRaysInWindow(benchmark::State& state) {
    if (chdir(YUME_SOURCE_DIR) != 0 || platform::PlatformInit() != 0) {
        state.SkipWithError("no window");
        return;
    }
    assets::SetArchiveExtension("zuk");
    platform::RegisterPrivateFont("source/kokubanB.ttf");
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
    const int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
    GameScene scene = GameScene::Title;
    // The title run until its rays turn; every measured frame starts again from that state.
    TitleSequence raysTurning;
    for (int i = 0; i < 78 + 60; ++i) {
        platform::ClearScreen();
        raysTurning.RunTitle(&scene, false);
        platform::FlipScreen();
        platform::PumpMessages();
    }
    TitleSequence title;
    const auto frame = [&] {
        title = raysTurning;
        platform::ClearScreen();
        platform::DrawImage(0, 0, background, platform::Alpha::Used);
        title.RunTitle(&scene, 0);
        platform::FlipScreen();
        platform::PumpMessages();
    };
    frame();  // decodes and uploads the title's pictures
    for (auto _ : state) frame();
    for (Uint32 id = 1; id < 16; ++id) {  // the platform's one window
        SDL_Renderer* renderer = SDL_GetRenderer(SDL_GetWindowFromID(id));
        SDL_RendererInfo info{};
        if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
    }
    platform::PlatformEnd();
}
BENCHMARK(BM_TitleRaysInWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
