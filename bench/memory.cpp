// The game's resident memory after start-up and after a hundred drills.
//
// The whole game runs in a fresh child process (fork) on the headless backend with every
// frame rasterised, as the real window would, in a copy of the loose run folder (the drills
// write best scores). A driver on the frame callback plays it like a quick player: Space on
// the title, Enter in the menu, the countdown hurried along the virtual clock, five correct
// answers, the drill's time let run out, Enter through the results and Space back to the
// menu. The counters are VmRSS at the first presented frame and back in the menu after the
// first and the hundredth drill, and the peak (VmHWM), in KiB. The first drill loads the play
// screens' pictures and sounds; growth from there to the hundredth would be a leak.
//
// The same drills are played again from a packed run folder, laid out as the install lays out
// its data: the pictures and sounds in source.zuk (packed by zuk), the font and the score
// templates loose. The packed game should hold no more than the loose one: members are read
// through their own streams, and only a packed member is held whole while it is open.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace fs = std::filesystem;
namespace headless = platform::headless;

namespace {

constexpr int kDrills = 100;
constexpr int kAnswersPerDrill = 5;
constexpr int kFrameLimit = 200000;  // a driver that lost its way gives up rather than hang

// A field of /proc/self/status in KiB ("VmRSS", "VmHWM"), or -1.
long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

bool HasText(const std::vector<headless::DrawCall>& calls, const std::string& text) {
    return std::any_of(calls.begin(), calls.end(), [&](const headless::DrawCall& call) {
        return call.kind == headless::DrawCall::Text && call.text == text;
    });
}

bool HasPicture(const std::vector<headless::DrawCall>& calls, const std::string& path) {
    return std::any_of(calls.begin(), calls.end(), [&](const headless::DrawCall& call) { return call.path == path; });
}

// Plays drill after drill, one decision per presented frame, and takes the readings.
class QuickPlayer {
public:
    std::array<long, 5> readings{-1, -1, -1, -1, 0};  // KiB: start-up, first drill, all drills, peak; answers

    void Watch(const Game& game) { game_ = &game; }

    void OnFrame(int frame) {
        const std::vector<headless::DrawCall>& calls = headless::LastFrame();
        if (frame == 0) readings[0] = StatusKiB("VmRSS");
        if (frame > kFrameLimit) headless::CloseWindowAt(headless::Now());
        const bool menuShown = HasText(calls, "メニュー");
        switch (phase_) {
            case Opening:
                if (HasPicture(calls, "source/画像/放射.png")) HoldForNextFrame(platform::KeySpace);
                // Like a player reading the menu for a second: by then every picture and sound
                // loaded so far has been decoded ahead, one a frame.
                if (menuShown && ++menuFrames_ > 60) ChooseDrill();
                break;
            case Choosing:
                if (menuShown) {
                    HoldForNextFrame(platform::KeyEnter);
                    break;
                }
                phase_ = Counting;
                [[fallthrough]];
            case Counting:
                if (game_->drill.state.firstPlayFrame) {
                    headless::Advance(1000);  // one countdown step a frame
                } else {
                    phase_ = Playing;
                    playStart_ = frame;
                    typedFrame_ = -1;
                }
                break;
            case Playing: Answer(frame); break;
            case Results:
                if (HasText(calls, "スペースでメニュー画面へ")) {
                    HoldForNextFrame(platform::KeySpace);
                    phase_ = Leaving;
                } else {
                    headless::Advance(500);  // one page a frame
                    HoldForNextFrame(platform::KeyEnter);
                }
                break;
            case Leaving:
                if (!menuShown) break;
                if (++drills_ == 1) readings[1] = StatusKiB("VmRSS");
                if (drills_ == kDrills) {
                    readings[2] = StatusKiB("VmRSS");
                    readings[3] = StatusKiB("VmHWM");
                    headless::CloseWindowAt(headless::Now());
                } else {
                    ChooseDrill();
                }
                break;
        }
    }

private:
    enum Phase { Opening, Choosing, Counting, Playing, Results, Leaving };

    // Held through the next frame only: the virtual clock has already moved to its time.
    static void HoldForNextFrame(int code) { headless::HoldKey(code, headless::Now(), headless::Now() + 1); }

    void ChooseDrill() {
        HoldForNextFrame(platform::KeyEnter);
        phase_ = Choosing;
    }

    // The menu's default drill is subtraction; an answer is typed again if it was not taken.
    void Answer(int frame) {
        const DrillState& drill = game_->drill.state;
        if (drill.score >= kAnswersPerDrill || frame - playStart_ > 600) {
            readings[4] += drill.score;
            headless::Advance(60000);
            phase_ = Results;
            return;
        }
        if (drill.score != typedScore_ || frame - typedFrame_ > 10) {
            const int answer = game_->drill.banks.subtraction.At(drill.score).answer;
            headless::TypeText(headless::Now(), std::to_string(answer));
            typedScore_ = drill.score;
            typedFrame_ = frame;
        }
    }

    Phase phase_ = Opening;
    int drills_ = 0;
    int menuFrames_ = 0;  // frames the menu has shown before the first drill
    int playStart_ = 0;
    int typedScore_ = -1;
    int typedFrame_ = -1;
    const Game* game_ = nullptr;  // the running game, whose drill the player watches
};

fs::path CopyRunFolder() {
    std::string pattern = (fs::temp_directory_path() / "yume-memory-XXXXXX").string();
    const fs::path run = mkdtemp(pattern.data());
    fs::copy(fs::path(YUME_SOURCE_DIR) / "source", run / "source", fs::copy_options::recursive);
    return run;
}

// A run folder with source.zuk in place of the pictures and sounds; empty when zuk fails.
fs::path CopyPackedRunFolder() {
    std::string pattern = (fs::temp_directory_path() / "yume-memory-packed-XXXXXX").string();
    const fs::path run = mkdtemp(pattern.data());
    const fs::path source = fs::path(YUME_SOURCE_DIR) / "source";
    fs::create_directories(run / "source");
    fs::copy(source / "file", run / "source/file", fs::copy_options::recursive);
    fs::copy(source / "kokubanB.ttf", run / "source/kokubanB.ttf");
    const std::string pack = std::string("'") + ZUK_PATH + "' pack --exclude file --exclude kokubanB.ttf '" +
                             source.string() + "' '" + (run / "source.zuk").string() + "' >/dev/null";
    if (std::system(pack.c_str()) != 0) {
        fs::remove_all(run);
        return {};
    }
    return run;
}

// The readings of a whole run in a child process, or -1s.
std::array<long, 5> PlayInChild(const fs::path& run) {
    std::array<long, 5> readings{-1, -1, -1, -1, 0};
    int channel[2];
    if (pipe(channel) != 0) return readings;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        fs::current_path(run);
        headless::Install();
        headless::SetRasterise(true);
        QuickPlayer player;
        headless::OnFrame([&player](int frame) { player.OnFrame(frame); });
        RunGame([&player](const Game& game) { player.Watch(game); });
        const bool sent = write(channel[1], player.readings.data(), sizeof player.readings) == sizeof player.readings;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    if (read(channel[0], readings.data(), sizeof readings) != sizeof readings) readings = {-1, -1, -1, -1, 0};
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return readings;
}

void BM_ResidentMemory(benchmark::State& state) {
    const fs::path run = CopyRunFolder();
    const fs::path packedRun = CopyPackedRunFolder();
    std::array<long, 5> readings{-1, -1, -1, -1, 0};
    std::array<long, 5> packed{-1, -1, -1, -1, 0};
    for (auto _ : state) {
        readings = PlayInChild(run);
        if (!packedRun.empty()) packed = PlayInChild(packedRun);
    }
    fs::remove_all(run);
    if (!packedRun.empty()) fs::remove_all(packedRun);
    if (readings[0] < 0 || readings[2] < 0 || packed[0] < 0 || packed[2] < 0) {
        state.SkipWithError("the quick player did not finish its drills");
        return;
    }
    state.counters["rss_startup_KiB"] = static_cast<double>(readings[0]);
    state.counters["rss_after_first_drill_KiB"] = static_cast<double>(readings[1]);
    state.counters["rss_after_drills_KiB"] = static_cast<double>(readings[2]);
    state.counters["rss_peak_KiB"] = static_cast<double>(readings[3]);
    state.counters["drills"] = kDrills;
    state.counters["answers"] = static_cast<double>(readings[4]);  // correct answers over all drills
    state.counters["packed_rss_after_first_drill_KiB"] = static_cast<double>(packed[1]);
    state.counters["packed_rss_after_drills_KiB"] = static_cast<double>(packed[2]);
    state.counters["packed_rss_peak_KiB"] = static_cast<double>(packed[3]);
}
BENCHMARK(BM_ResidentMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
