// What the window needs from the X server itself, beyond what SDL asks of it.
//
// When the X server goes away (it died, or the session ended), Xlib's own handler prints three
// lines and calls exit(), whose static destructors then close the window over the dead
// connection: SDL waits there for an answer that never comes, and the game hangs instead of
// ending. Nothing is left to show or save by then (scores are written and synced as they are
// made), so the game says so in one line and ends at once, skipping those destructors.
//
// Fullscreen is a request to the window manager; with none running, nobody grants it, while
// SDL believes it was granted. The backend asks here whether one runs.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstring>

#include "base/log.h"
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

constexpr const char* kLostDisplay = "the X display was lost; the game ends";

int EndOnLostDisplay(Display* /*display*/) {
    base::LogAlways("%s", kLostDisplay);
    _exit(1);
}

}  // namespace

void EndWhenX11DisplayIsLost() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(EndOnLostDisplay);
}

bool WindowManagerRuns(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    // A conforming window manager names its check window on the root window.
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* value = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &value) == Success &&
                       type == XA_WINDOW && count == 1;
    if (value != nullptr) XFree(value);
    return named;
}

}  // namespace platform::sdl
