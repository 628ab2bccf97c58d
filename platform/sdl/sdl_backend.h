// The SDL backend: a real window with a vsync renderer that scales the 1000 x 600 picture (filtered when the window
// is smaller), fullscreen with or without a window manager, the keyboard, text input and the clipboard; it asks for
// sound, and the mixer opens the audio device; mouse and touch come as contacts in the picture. A lost X display ends
// the game. The game's main installs it with SetBackend before PlatformInit; nothing else does.
//
//   platform::SetBackend(platform::sdl::MakeBackend(platform::kDesktop));
//
// The desktop (kDesktop) is this folder's host. It may hold the thread (a sound played to its end, an
// inactive window waits), and paces its own frames: vsync, or the FramePacer where there is none. It
// needs an X or Wayland display, and the player may resize the window. Pages open through xdg-open
// (xdg_open.cpp), fonts are found with fontconfig (../installed_fonts.cpp), the window's name and a
// lost display are X11's (x11_title.cpp, x11_display.cpp), and libasound is kept quiet (quiet_alsa.cpp).
// Without a display it opens no window: PlatformInit fails, and the game ends with status 1.
// In a browser tab the same backend runs with kBrowserTab and web/'s stand-ins for those files.
#pragma once

#include <SDL_events.h>
#include <SDL_render.h>
#include <SDL_scancode.h>
#include <SDL_video.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/backend.h"

namespace platform::sdl {

std::unique_ptr<Backend> MakeBackend(HostAbilities host);  // for that host; opens nothing until Open
SDL_Scancode ToSdlScancode(int code);        // a platform.h scan code; UNKNOWN for others

// Sets the X11 window name (WM_NAME) in UTF-8; does nothing off X11.
void NameX11Window(SDL_Window* window, const char* utf8);
// On X11: a lost connection to the server ends the process at once, status 1, one line on stderr.
void EndWhenX11DisplayIsLost();
// The URL in the desktop's browser through xdg-open, which prints nothing unless the log is
// printed; or why not, when xdg-open is missing or finds no browser. In a browser tab a file://
// URL of the game's own files opens that file in a new tab, or is saved as a download (under
// the file's own name) where the browser allows no new tab; the answer says which.
base::Result<OpenedPage> OpenInBrowser(const std::string& url);
// Whether someone will grant the window fullscreen: on X11 a window manager runs; elsewhere true.
bool WindowManagerRuns(SDL_Window* window);

// The window's renderer: SDL's software one where GL would only be a software rasteriser,
// else accelerated with vsync; SDL_RENDER_DRIVER overrides. In a browser, the software one. Null if none can be made.
SDL_Renderer* CreateWindowRenderer(SDL_Window* window);

// What the window's events have said of it so far.
struct WindowState {
    bool closed = false, minimised = false, focused = true;
    bool switchFullscreen = false;  // F11 or Alt+Enter came since the backend last looked
    bool enterWithAlt = false;      // Enter went down with Alt: the window's, not the game's, until released
    bool Active() const { return !minimised && focused; }
};
// Folds one SDL event into the window state and the typed events (text, editing keys, Ctrl+C/X/V);
// F11 and Alt+Enter only ask for the fullscreen switch.
void TranslateEvent(const SDL_Event& event, WindowState& window, std::vector<TypedEvent>& typed);
// Adds a mouse or touch event as a contact in the width x height picture. SDL has already
// mapped it through the letterbox (its logical size, also while the frame is drawn into a
// texture), so the mouse's points on the bars lie outside the picture. Each input is taken
// once: the mouse events SDL makes from touches and the touches it makes from the mouse are
// left out, and so are buttons other than the left.
void TranslatePointer(const SDL_Event& event, int width, int height, std::vector<Contact>& contacts);

// With YUME_PRESENT_LOG naming a file, appends the monotonic time of each present (for benchmarks).
class PresentLog {
public:
    PresentLog();   // opens the file YUME_PRESENT_LOG names, if any
    ~PresentLog();
    PresentLog(const PresentLog&) = delete;
    PresentLog& operator=(const PresentLog&) = delete;
    void Record();  // one line for the present just made; nothing without the file

private:
    std::FILE* file_ = nullptr;
};

// Keeps libasound from printing its own errors (a machine without a sound card gets eight); nothing in a browser.
void QuietAlsa();

}  // namespace platform::sdl
