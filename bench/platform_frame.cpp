// What text costs a frame: the background alone against the background with nine face and
// size switches and ten strings, as the busiest screens draw them. Pixels are drawn (the
// headless backend rasterises every frame here), so the figures include the blits.
// SixtyPresents opens the real window (run it under Xvfb): 60 presents should take a second
// whether or not the driver waits for the retrace.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"

namespace {

const std::string Source = std::string(YUME_SOURCE_DIR) + "/source/";

// Starts the headless platform with the blackboard font registered and the background loaded.
int StartPlatform() {
    platform::headless::Install();
    if (!platform::PlatformInit()) return -1;
    platform::headless::SetRasterise(true);
    if (!platform::RegisterPrivateFont((Source + "kokubanB.ttf").c_str())) return -1;
    return platform::LoadImage((Source + "画像/黒板.png").c_str(), platform::ImageKind::Whole);
}

void BackgroundOnly(benchmark::State& state) {
    const int background = StartPlatform();
    for (auto _ : state) {
        platform::ClearScreen();
        platform::DrawImage(0, 0, background, platform::Alpha::Used);
        platform::FlipScreen();
    }
    platform::PlatformEnd();
}
BENCHMARK(BackgroundOnly)->Unit(benchmark::kMicrosecond);

void BackgroundAndText(benchmark::State& state) {
    const int background = StartPlatform();
    struct Switch {
        const char* face;
        int size;
    };
    const Switch switches[9] = {{"こくばん", 40}, {"HGRSGU.TTC", 24}, {"こくばん", 80}, {"こくばん", 30},
                                {"HGRSGU.TTC", 40}, {"こくばん", 24}, {"こくばん", 120}, {"HGRSGU.TTC", 30},
                                {"こくばん", 40}};
    const unsigned int white = platform::MakeColor(255, 255, 255);
    int frame = 0;
    for (auto _ : state) {
        platform::ClearScreen();
        platform::DrawImage(0, 0, background, platform::Alpha::Used);
        platform::DrawText(10, 10, white, "のこり %d 秒", 60 - frame / 60 % 60);
        for (int i = 0; i < 9; ++i) {
            platform::SelectFont(switches[i].face, platform::Charset::SystemDefault);
            platform::SetDefaultFontSize(switches[i].size);
            platform::DrawText(40, 50 + i * 50, white, i % 2 == 0 ? "%d + %d = " : "せいかい %d こ / %d", i, 7);
        }
        platform::FlipScreen();
        ++frame;
    }
    platform::PlatformEnd();
}
BENCHMARK(BackgroundAndText)->Unit(benchmark::kMicrosecond);

// A simulated minute as game tests run it: nothing rasterised, every call still recorded.
void HeadlessMinute(benchmark::State& state) {
    const int background = StartPlatform();
    platform::headless::SetRasterise(false);
    const unsigned int white = platform::MakeColor(255, 255, 255);
    for (auto _ : state) {
        for (int frame = 0; frame < 3600; ++frame) {
            platform::ClearScreen();
            platform::DrawImage(0, 0, background, platform::Alpha::Used);
            for (int i = 0; i < 10; ++i) platform::DrawText(40, 50 + i * 50, white, "%d + %d = ", i, frame);
            platform::FlipScreen();
            platform::PumpMessages();
        }
    }
    platform::PlatformEnd();
}
BENCHMARK(HeadlessMinute)->Unit(benchmark::kMillisecond);

void SixtyPresents(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under Xvfb");
        return;
    }
    platform::SetBackend(platform::sdl::MakeBackend(platform::kDesktop));
    if (base::Result<> started = platform::PlatformInit(); !started) {
        state.SkipWithError(started.Reason().c_str());
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 60 && platform::PumpMessages() == 0; ++i) {
            platform::ClearScreen();
            platform::FlipScreen();
        }
    }
    platform::PlatformEnd();
}
BENCHMARK(SixtyPresents)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
