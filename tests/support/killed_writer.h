// Killing a writing process at a random moment, for tests that saved files survive a kill.
//
//   PreferMemoryTempFolder();             // before the TempFolder is made
//   KillWriterRepeatedly(plan, [&] { for (;;) Append(...); }, [&](int kill, KillSeen& seen) {
//       ... read the file back, ASSERT that every whole row is there ...
//       seen = {rowsGrew, caughtMidWrite};
//   });
//
// The writer runs in a forked child and must never return; the child is killed with SIGKILL
// after a random delay, over and over, and the file is checked after every kill. A folder in
// memory lets thousands of kills land within seconds at every step of a write: a kill tests
// process death, which the disk's speed has no part in.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

namespace testing_support {

// Points TMPDIR at /dev/shm when the system offers it writable.
inline void PreferMemoryTempFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
}

// Forks, runs `prepare` (if any) and then `writer` in the child, kills the child `delayUs`
// microseconds after `prepare` has finished and waits for it. The delay is timed from the
// child's own start, not from the fork, so a slow fork (a sanitized process, a busy machine)
// does not eat it; `prepare` can take the child's first touches of copied memory out of the
// timed part too. True when the child died of the kill (false: it ended on its own or could
// not start).
inline bool KillWriterAfter(int delayUs, const std::function<void()>& writer,
                            const std::function<void()>& prepare = nullptr) {
    int ready[2];
    if (pipe(ready) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(ready[0]);
        if (prepare) prepare();
        const char started = 1;
        if (write(ready[1], &started, 1) != 1) _exit(1);
        writer();
        _exit(0);  // a writer that returns shows up as a child that ended on its own
    }
    close(ready[1]);
    char started = 0;
    const bool running = read(ready[0], &started, 1) == 1;
    close(ready[0]);
    if (running) usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    const bool reaped = waitpid(child, &status, 0) == child;
    return running && reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How many kills, how late each may come, and what the child does before the timed part.
struct KillPlan {
    int most = 2000;                     // kills at the most
    int fewest = 50;                     // kills at the least, on a machine too busy for all in time
    std::chrono::seconds budget{8};      // past it the kills stop once the evidence is in
    int longestDelayUs = 1000;           // each kill comes 0 to this many microseconds in
    std::function<void()> prepare;       // run in the child before the delay starts (may be empty)
};

// What one check after a kill saw.
struct KillSeen {
    bool progressed = false;  // a write finished since the last kill
    bool midWrite = false;    // the kill landed inside a write
};

// Kills `writer` again and again and calls `check` after each kill, which tells what it saw;
// stops at the first failed ASSERT. Past the plan's budget the kills go on until both kinds of kill were seen
// and the fewest made: a busy machine then takes longer, it never passes on less evidence.
// The delays come from a fixed seed, so each run asks for the same kills.
inline void KillWriterRepeatedly(const KillPlan& plan, const std::function<void()>& writer,
                                 const std::function<void(int kill, KillSeen& seen)>& check) {
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, plan.longestDelayUs);
    int kills = 0, progressed = 0, midWrite = 0;
    const auto deadline = std::chrono::steady_clock::now() + plan.budget;
    const auto enough = [&] {
        return std::chrono::steady_clock::now() >= deadline && kills >= plan.fewest && progressed > 0 &&
               midWrite > 0;
    };
    for (; kills < plan.most && !enough(); ++kills) {
        ASSERT_TRUE(KillWriterAfter(delayUs(random), writer, plan.prepare)) << "the writer ended on its own";
        KillSeen seen;
        check(kills, seen);
        if (testing::Test::HasFatalFailure()) return;
        progressed += seen.progressed;
        midWrite += seen.midWrite;
    }
    std::printf("%d kills: %d after a finished write, %d inside one\n", kills, progressed, midWrite);
    EXPECT_GE(kills, plan.fewest);
    EXPECT_GT(progressed, 0) << "no kill came after a finished write: the test proves little";
    EXPECT_GT(midWrite, 0) << "no kill landed inside a write";
}

}  // namespace testing_support
