// Stands in for the desktop's X server (sdl/x11_title.cpp, sdl/x11_display.cpp) in a browser tab:
// the page names the tab, there is no display to lose, and no window manager to ask: the
// browser's own fullscreen is always there to grant.
#include <SDL_video.h>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

void NameX11Window(SDL_Window* /*window*/, const char* /*utf8*/) {}
void EndWhenX11DisplayIsLost() {}
bool WindowManagerRuns(SDL_Window* /*window*/) { return true; }

}  // namespace platform::sdl
