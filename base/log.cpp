// The log keeps its last lines for tests and prints them only when asked to.
#include "base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/base_state.h"

namespace base {
namespace {

constexpr std::size_t kLinesKept = 256;  // enough for any one test; the game never reads them

LogState& TheLog() { return TheBase().log; }

void ReadEnvironmentOnce(LogState& state) {
    if (state.environmentRead) return;
    state.environmentRead = true;
    const char* value = std::getenv("YUME_LOG");
    if (value != nullptr && std::strcmp(value, "1") == 0) state.printed = true;
}

enum class Shown { WhenPrinted, Always };

void Keep(Shown shown, const char* format, va_list arguments) {
    LogState& state = TheLog();
    ReadEnvironmentOnce(state);
    // Sized first, so that a line naming a long path is kept whole.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    std::string line(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, again);
    va_end(again);
    while (!line.empty() && line.back() == '\n') line.pop_back();
    if (state.printed || shown == Shown::Always) {
        std::fprintf(stderr, "yume-math: %s\n", line.c_str());
        std::fflush(stderr);  // the process may end at once after a line shown always
    }
    if (state.lines.size() == kLinesKept) state.lines.erase(state.lines.begin());
    state.lines.push_back(std::move(line));
}

}  // namespace

void Log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Keep(Shown::WhenPrinted, format, arguments);
    va_end(arguments);
}

void LogAlways(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    Keep(Shown::Always, format, arguments);
    va_end(arguments);
}

void SetLogPrinted(bool printed) {
    LogState& state = TheLog();
    state.environmentRead = true;
    state.printed = printed;
}

bool LogPrinted() {
    LogState& state = TheLog();
    ReadEnvironmentOnce(state);
    return state.printed;
}

const std::vector<std::string>& LoggedLines() { return TheLog().lines; }

}  // namespace base
