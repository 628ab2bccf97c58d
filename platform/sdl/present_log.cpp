// The real window timed from outside: scripts/bench sets YUME_PRESENT_LOG to a file, and each
// presented frame appends the monotonic clock in nanoseconds, one line per frame, flushed so a
// watching process sees it at once. Unset (every player's case), nothing is opened or written.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

void RecordPresent() {
    static std::FILE* const log = [] {
        const char* path = std::getenv("YUME_PRESENT_LOG");
        return path != nullptr && *path != '\0' ? std::fopen(path, "a") : nullptr;
    }();
    if (log == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(log, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(log);
}

}  // namespace platform::sdl
