// The real window timed from outside: scripts/bench sets YUME_PRESENT_LOG to a file, and each
// presented frame appends the monotonic clock in nanoseconds, one line per frame, flushed so a
// watching process sees it at once. Unset (every player's case), nothing is opened or written.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

PresentLog::PresentLog() {
    const char* path = std::getenv("YUME_PRESENT_LOG");
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "a");
}

PresentLog::~PresentLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void PresentLog::Record() {
    if (file_ == nullptr) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(file_, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(file_);
}

}  // namespace platform::sdl
