// Decode time per second of audio, for MP3 and Ogg Vorbis: the test tones, and the game's own
// longest MP3 and Ogg when source/サウンド is there. The counter `audio_s_per_s` is how many
// seconds of sound one second of decoding yields; 1000 / it is milliseconds per second of audio.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio_decode.h"
#include "platform/backend.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void DecodeFile(benchmark::State& state, const fs::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    std::string reason;
    const std::optional<platform::Pcm> once = platform::DecodeAudio(bytes, reason);
    if (!once) {
        state.SkipWithError(("cannot decode " + file.string() + ": " + reason).c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<platform::Pcm> pcm = platform::DecodeAudio(bytes, reason);
        benchmark::DoNotOptimize(pcm);
    }
    const double seconds = static_cast<double>(once->Frames()) / platform::kAudioRate;
    state.counters["audio_s"] = seconds;
    state.counters["audio_s_per_s"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

// The longest file with the extension in the game's sound folder, if any.
std::optional<fs::path> LongestGameSound(const std::string& extension) {
    const fs::path folder = fs::path(YUME_SOURCE_DIR) / "source" / "サウンド";
    std::optional<fs::path> longest;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.path().extension() != extension) continue;
        if (!longest || entry.file_size() > fs::file_size(*longest)) longest = entry.path();
    }
    return longest;
}

const bool registered = [] {
    const fs::path fixtures = fs::path(YUME_SOURCE_DIR) / "tests" / "fixtures" / "audio";
    for (const char* name : {"tone_44100_stereo.mp3", "tone_44100_stereo.ogg", "tone_22050_mono.ogg"}) {
        benchmark::RegisterBenchmark((std::string("Decode/") + name).c_str(), DecodeFile, fixtures / name)
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* extension : {".mp3", ".ogg"}) {
        if (const std::optional<fs::path> game = LongestGameSound(extension)) {
            benchmark::RegisterBenchmark(("Decode/game/" + game->filename().string()).c_str(), DecodeFile, *game)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
