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

}  // namespace testing_support
