// Killing a writing process at a random moment, for tests that files survive a kill.
//
//   PreferMemoryTempFolder();             // before the TempFolder is made
//   ASSERT_TRUE(KillWriterAfter(delayUs, [&] { for (;;) Write(...); }));
//   ... then look at what the file holds ...
//
// The writer runs in a forked child and must never return; the child is killed with SIGKILL
// after the delay. A folder in memory lets thousands of kills land within seconds at every
// step of a write: a kill tests process death, which the disk's speed has no part in.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace testing_support {

// Points TMPDIR at /dev/shm when the system offers it writable.
inline void PreferMemoryTempFolder() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        setenv("TMPDIR", "/dev/shm", 1);
}

// Forks, runs `writer` in the child, kills the child after `delayUs` microseconds and
// waits for it. True when the child died of the kill (false: it ended on its own).
inline bool KillWriterAfter(int delayUs, const std::function<void()>& writer) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        writer();
        _exit(0);  // a writer that returns shows up as a child that ended on its own
    }
    usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testing_support
