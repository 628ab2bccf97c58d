// The window's X11 name in UTF-8. SDL writes WM_NAME as a Latin-1 STRING holding UTF-8 bytes,
// which window managers and tools that read WM_NAME show or match as mojibake; _NET_WM_NAME
// is right already. Rewriting WM_NAME as UTF8_STRING makes both agree.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

void NameX11Window(SDL_Window* window, const char* utf8) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8), static_cast<int>(std::strlen(utf8)));
    XFlush(display);
}

}  // namespace platform::sdl
