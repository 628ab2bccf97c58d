// The title's turning rays in a real window: CPU time per frame (every thread of the process,
// so a GL rasteriser's worker threads count) with the renderer the platform chooses, or the
// one SDL_RENDER_DRIVER names. scripts/bench runs it under Xvfb twice, with "software" and
// with "opengl", to compare SDL's software renderer with GL on a software rasteriser. The
// label names the renderer that drew. Beside it, the baseline: a plain SDL program's frame in
// the same window with the same renderer, copying the title frame's pictures (blackboard, the
// middle of the rays, title, portrait) unturned, so the ratio is what turning the rays and the
// game around them add to the pictures themselves. Needs a display; skips without one.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "assets/asset_file.h"
#include "common/game_types.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "screens/title_sequence.h"

namespace {

void BM_TitleRaysInWindow(benchmark::State& state) {
    platform::SetBackend(platform::sdl::MakeBackend(platform::kDesktop));
    if (chdir(YUME_SOURCE_DIR) != 0 || !platform::PlatformInit()) {
        state.SkipWithError("no window");
        return;
    }
    assets::SetArchiveExtension("zuk");
    if (!platform::RegisterPrivateFont("source/kokubanB.ttf")) {
        state.SkipWithError("no font");
        return;
    }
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

void BM_PlainTitlePicturesInWindow(benchmark::State& state) {
    SDL_Window* window = chdir(YUME_SOURCE_DIR) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0
                             ? SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1000, 600,
                                                SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI)
                             : nullptr;
    SDL_Renderer* renderer = window != nullptr ? platform::sdl::CreateWindowRenderer(window) : nullptr;
    if (renderer == nullptr || SDL_RenderSetLogicalSize(renderer, 1000, 600) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    struct Copy {
        const char* path;
        SDL_Rect from, to;  // from: w 0 for the whole picture; to: w 0 for the picture's size
        SDL_Texture* texture = nullptr;
    };
    Copy copies[] = {{"source/画像/黒板.png", {}, {0, 0, 0, 0}},
                     {"source/画像/放射.png", {250, 450, 1000, 600}, {0, 0, 1000, 600}},
                     {"source/画像/タイトル.png", {}, {80, 110, 0, 0}},
                     {"source/画像/yume_微笑.png", {}, {600, 18, 0, 0}}};
    for (Copy& copy : copies) {
        copy.texture = IMG_LoadTexture(renderer, copy.path);
        if (copy.to.w == 0) SDL_QueryTexture(copy.texture, nullptr, nullptr, &copy.to.w, &copy.to.h);
        SDL_SetTextureBlendMode(copy.texture, SDL_BLENDMODE_BLEND);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Copy& copy : copies) SDL_RenderCopy(renderer, copy.texture, copy.from.w != 0 ? &copy.from : nullptr, &copy.to);
        SDL_RenderPresent(renderer);
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) state.SetLabel(info.name);
    for (const Copy& copy : copies) SDL_DestroyTexture(copy.texture);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_PlainTitlePicturesInWindow)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
