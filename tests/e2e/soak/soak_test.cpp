// Hours of play in virtual time: thousands of drills, most left early with Space, every
// twentieth played to its closing page. Answers are still accepted at the end, and after the
// first drills neither the heap in use nor the open files grow. LeakSanitizer checks at exit.
#include <gtest/gtest.h>

#if !defined(__SANITIZE_ADDRESS__)
#include <malloc.h>
#endif

#include <bit>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "e2e/game_run.h"
#include "platform/headless.h"
#include "support/test_support.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();  // the sanitizer's own count
#endif

namespace e2e {
namespace {

namespace headless = platform::headless;

constexpr int drills = 1000;
constexpr int fullDrillEvery = 20;
constexpr std::size_t warmUpDrills = 40;         // caches and pools settle in these
constexpr long heapGrowthLimit = 16 * 1024;  // under 3 bytes per answer typed

// Heap bytes the program holds now.
long HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<long>(mallinfo2().uordblks);
#endif
}

int OpenFiles() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Heap the test's own records take: the platform's sound log, the keys it was told to hold
// (three ints each, in a vector that doubles) and the player's notes grow with every drill
// by design, so they are taken out of the game's share.
long HeapOfRecords(const ScriptedPlayer& player) {
    const auto text = [](const std::string& s) {
        return s.capacity() > 15 ? static_cast<long>(s.capacity()) + 1 : 0L;
    };
    long bytes = static_cast<long>(std::bit_ceil(static_cast<std::size_t>(player.keyPresses())) *
                                   3 * sizeof(int));
    bytes += static_cast<long>(headless::Sounds().capacity() * sizeof(headless::SoundEvent));
    for (const headless::SoundEvent& event : headless::Sounds()) bytes += text(event.path);
    bytes += static_cast<long>(player.stages().capacity() * sizeof(Stage));
    bytes += static_cast<long>(player.drills().capacity() * sizeof(DrillRecord));
    for (const DrillRecord& drill : player.drills()) {
        bytes += static_cast<long>(drill.questions.capacity() * sizeof(std::string));
        for (const std::string& question : drill.questions) bytes += text(question);
        if (drill.scoreShown) bytes += text(*drill.scoreShown);
    }
    return bytes;
}

struct Sample {
    long heap;
    int files;
};

class Soak : public GameRun {};

TEST_F(Soak, ThousandsOfDrillsKeepAcceptingAnswersWithoutGrowing) {
    testing_support::LayOutRunFolder(folder.path());
    const int modes[] = {Subtraction, Multiplication, Addition, Mixed};
    Plan plan;
    for (int i = 0; i < drills; ++i) {
        const int mode = modes[i % 4];
        if (i % fullDrillEvery == fullDrillEvery - 1)
            plan.push_back({mode});
        else
            plan.push_back({mode, 3 + i % 5, true});
    }
    ScriptedPlayer player(plan, true);
    closeAtMs = 24 * 60 * 60 * 1000;
    std::vector<Sample> samples;  // on the first menu frame after the warm-up and at the end
    Play(player, nullptr, [&](int) {
        const std::size_t played = player.drills().size();
        if (player.stage() == Stage::Menu && player.framesOnStage() == 0 &&
            (played == warmUpDrills || played == static_cast<std::size_t>(drills)))
            samples.push_back({HeapInUse() - HeapOfRecords(player), OpenFiles()});
    });

    ASSERT_EQ(player.drills().size(), static_cast<std::size_t>(drills));
    for (int i = 0; i < drills; ++i) {
        const DrillRecord& drill = player.drills()[i];
        ASSERT_EQ(drill.answersUnaccepted, 0) << "drill " << i;
        if (i % fullDrillEvery != fullDrillEvery - 1)
            ASSERT_EQ(drill.answersAccepted, 3 + i % 5) << "drill " << i;
        else
            ASSERT_GE(drill.answersAccepted, 25) << "drill " << i;
    }
    const double hours = headless::Now() / 3600000.0;
    EXPECT_GE(hours, 4.0);

    ASSERT_EQ(samples.size(), 2u);
    const Sample& settled = samples[0];
    const Sample& last = samples[1];
    EXPECT_LE(last.heap - settled.heap, heapGrowthLimit)
        << "the game's heap grew from " << settled.heap << " to " << last.heap << " bytes";
    EXPECT_EQ(last.files, settled.files) << "open files";
    std::printf("soak: %d drills, %.2f virtual hours, game heap %ld -> %ld bytes, %d -> %d open files\n",
                drills, hours, settled.heap, last.heap, settled.files, last.files);
}

}  // namespace
}  // namespace e2e
