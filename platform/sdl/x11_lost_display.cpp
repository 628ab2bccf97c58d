// When the X server goes away (it died, or the session ended), Xlib's own handler prints three
// lines and calls exit(), whose static destructors then close the window over the dead
// connection: SDL waits there for an answer that never comes, and the game hangs instead of
// ending. Nothing is left to show or save by then (scores are written and synced as they are
// made), so the game says so in one line and ends at once, skipping those destructors.
#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "base/log.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

constexpr const char* kLostDisplay = "the X display was lost; the game ends";

int EndOnLostDisplay(Display* /*display*/) {
    base::Log("%s", kLostDisplay);
    if (!base::LogPrinted()) std::fprintf(stderr, "yume-math: %s\n", kLostDisplay);
    std::fflush(stderr);
    _exit(1);
}

}  // namespace

void EndWhenX11DisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(EndOnLostDisplay);
}

}  // namespace platform::sdl
