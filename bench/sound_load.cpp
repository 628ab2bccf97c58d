// What loading each of the game's sounds costs at start-up, on the headless backend (the mixer
// opens on SDL's silent driver): the long music opens as a stream, effects and voices decode
// whole. Time per load is the figure to watch.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

void LoadGameSound(benchmark::State& state, const std::string& relative) {
    const fs::path here = fs::current_path();
    fs::current_path(YUME_SOURCE_DIR);
    for (auto _ : state) {
        state.PauseTiming();
        platform::headless::Install();
        platform::PlatformInit();
        state.ResumeTiming();
        const int sound = platform::LoadSound(relative.c_str(), 3, -1);
        state.PauseTiming();
        if (sound < 0) state.SkipWithError(("cannot load " + relative).c_str());
        platform::PlatformEnd();
        state.ResumeTiming();
    }
    fs::current_path(here);
}

const bool registered = [] {
    for (const char* name : {"土曜日.mp3", "config2.mp3", "mixup.mp3", "stop.mp3", "セリフ/go.ogg"}) {
        benchmark::RegisterBenchmark((std::string("LoadSound/") + name).c_str(), LoadGameSound,
                                     std::string("source/サウンド/") + name)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
