// The game's thirteen sounds loaded and decoded as the game does (a frame decodes one ahead: the
// long music is only measured, to be streamed when it plays; effects and voices decode whole for
// their length and keep no samples until their first play on a device), beside the same sounds
// all decoded whole by the same mixer, the way every sound was held before the music streamed.
// Both on SDL's silent audio driver. `heap_MiB` is what the sounds hold.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "platform/asset_rwops.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

const char* const kGameSounds[] = {
    "source/サウンド/土曜日.mp3", "source/サウンド/button04.mp3", "source/サウンド/config2.mp3",
    "source/サウンド/セリフ/1.ogg", "source/サウンド/セリフ/2.ogg", "source/サウンド/セリフ/3.ogg",
    "source/サウンド/セリフ/go.ogg", "source/サウンド/選択.mp3",   "source/サウンド/決定.mp3",
    "source/サウンド/正解.mp3",     "source/サウンド/mixup.mp3",  "source/サウンド/stop.mp3",
    "source/サウンド/ホイッスル.mp3",
};

double HeapMiB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// The game's folder as the working directory and the platform started, for one benchmark.
class GameSoundRun {
public:
    GameSoundRun() : here_(fs::current_path()) {
        fs::current_path(YUME_SOURCE_DIR);
        platform::headless::Install();
        started_ = platform::PlatformInit().Ok();
    }
    ~GameSoundRun() {
        platform::PlatformEnd();
        fs::current_path(here_);
    }

    bool Started() const { return started_; }

private:
    fs::path here_;
    bool started_ = false;
};

void BM_LoadGameSounds(benchmark::State& state) {
    double held = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            GameSoundRun run;
            if (!run.Started()) state.SkipWithError("the headless platform did not start");
            const double before = HeapMiB();
            state.ResumeTiming();
            for (const char* path : kGameSounds) {
                if (platform::LoadSound(path, 3, platform::kUnusedSoundOption) < 0) state.SkipWithError((std::string("cannot load ") + path).c_str());
            }
            for (std::size_t frame = 0; frame < std::size(kGameSounds); ++frame) platform::FlipScreen();
            state.PauseTiming();
            held = HeapMiB() - before;
        }
        state.ResumeTiming();
    }
    state.counters["heap_MiB"] = held;
}
BENCHMARK(BM_LoadGameSounds)->Unit(benchmark::kMillisecond);

void BM_DecodeGameSoundsWhole(benchmark::State& state) {
    GameSoundRun run;
    // The game opens its mixer with its first decode; this baseline opens the same one itself.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        state.SkipWithError("no mixer");
        return;
    }
    double held = 0.0;
    for (auto _ : state) {
        const double before = HeapMiB();
        std::vector<Mix_Chunk*> chunks;
        for (const char* path : kGameSounds) chunks.push_back(Mix_LoadWAV_RW(platform::OpenAssetRWops(path), 1));
        state.PauseTiming();
        held = HeapMiB() - before;
        for (Mix_Chunk* chunk : chunks) {
            if (chunk == nullptr) state.SkipWithError("a sound does not decode");
            Mix_FreeChunk(chunk);
        }
        state.ResumeTiming();
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    state.counters["heap_MiB"] = held;
}
BENCHMARK(BM_DecodeGameSoundsWhole)->Unit(benchmark::kMillisecond);

}  // namespace
