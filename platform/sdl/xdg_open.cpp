// The desktop's browser, asked through xdg-open (web/new_tab.cpp stands in for it in a browser tab).
//
// SDL_OpenURL reports success as soon as it could fork, whether or not anything opened, and
// lets xdg-open print to the game's terminal. Here xdg-open runs in a grandchild, quiet unless
// the log is printed; the child between waits a moment for it and passes on what it said, or
// that it is still running, and so left to init it leaves no process behind to reap.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "base/log.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// xdg-open answers at once when no browser or handler is there; one that has not answered
// within this time is running a browser in the foreground, so the page did open.
constexpr int kAnswerWaitMs = 1500;
constexpr int kPollMs = 25;
constexpr int kStillOpening = 0;
constexpr int kCouldNotRun = 127;

[[noreturn]] void RunXdgOpen(const std::string& url, bool quiet) {
    if (quiet) {
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0) {
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
        }
    }
    execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
    _exit(kCouldNotRun);
}

// In the child: xdg-open's exit status, or kStillOpening once the wait is over.
[[noreturn]] void WaitForXdgOpen(const std::string& url, bool quiet) {
    const pid_t opener = fork();
    if (opener == 0) RunXdgOpen(url, quiet);
    if (opener < 0) _exit(kCouldNotRun);
    for (int waited = 0; waited < kAnswerWaitMs; waited += kPollMs) {
        int status = 0;
        if (waitpid(opener, &status, WNOHANG) == opener) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : kCouldNotRun);
        usleep(kPollMs * 1000);
    }
    _exit(kStillOpening);
}

}  // namespace

base::Result<OpenedPage> OpenInBrowser(const std::string& url) {
    const bool quiet = !base::LogPrinted();
    const pid_t child = fork();
    if (child == 0) WaitForXdgOpen(url, quiet);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return base::Failure{"xdg-open could not be started"};
    }
    const int answer = WEXITSTATUS(status);
    if (answer == kStillOpening) return OpenedPage{};
    if (answer == kCouldNotRun) return base::Failure{"xdg-open is not installed"};
    return base::Failure{"xdg-open found no browser (status " + std::to_string(answer) + ")"};
}

}  // namespace platform::sdl
