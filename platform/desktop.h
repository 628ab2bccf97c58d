// What the game asks of the desktop around its window: where its executable lives, a message
// box for a failure before any window exists, the fullscreen choice, and its browser.
//
// Call SetStartFullscreen and SetFullscreenListener before PlatformInit. F11 and Alt+Enter
// switch the real window between a window and desktop fullscreen; the listener then hears the
// new state so the game can remember it, as it does after ChooseFullscreen (the settings page).
// The headless backend has no such keys; it grants every ChooseFullscreen at once.
#pragma once

#include <string>

#include "base/result.h"
#include "platform/backend.h"

namespace platform {

std::string ExecutableFolder();                                 // absolute, no trailing slash; empty if unknown
void ShowStartupError(const char* title, const char* message);  // a message box when a display exists
void SetStartFullscreen(bool fullscreen);                       // the window opens in this mode
bool StartFullscreen();                                         // what was set; false by default
using FullscreenListener = void (*)(bool fullscreen);
void SetFullscreenListener(FullscreenListener listener);        // told after every switch
void FullscreenSwitched(bool fullscreen);                       // the backend's report of a switch
void ChooseFullscreen(bool fullscreen);                         // the game asks for that mode; a switch is reported as F11's
bool WindowFullscreen();                                        // the window's mode now: the start mode until a switch
base::Result<OpenedPage> OpenUrl(const std::string& url);       // in a browser or as a download, or why neither could be
HostAbilities Host();                                           // the installed backend's; the desktop's before any

}  // namespace platform
