// The executable's folder, the start-up message box and the fullscreen choice.
#include "platform/desktop.h"

#include <SDL.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/state.h"

namespace platform {

std::string ExecutableFolder() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) return {};
    std::string folder = base;
    SDL_free(base);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

void ShowStartupError(const char* title, const char* message) {
    // Started from a desktop launcher there is no terminal to read stderr; without a display
    // SDL would only add a complaint of its own to the one line already printed.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) return;
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, message, nullptr);
}

base::Result<OpenedPage> OpenUrl(const std::string& url) {
    if (InstalledBackend() == nullptr) return base::Failure{"no backend installed"};
    return CurrentBackend().OpenUrl(url);
}

HostAbilities Host() { return InstalledBackend() != nullptr ? CurrentBackend().Abilities() : kDesktop; }

void SetStartFullscreen(bool fullscreen) {
    TheState().settings.startFullscreen = fullscreen;
    TheState().settings.fullscreenNow = fullscreen;
}

bool StartFullscreen() { return TheState().settings.startFullscreen; }

void SetFullscreenListener(FullscreenListener listener) { TheState().settings.fullscreenListener = listener; }

void FullscreenSwitched(bool fullscreen) {
    TheState().settings.fullscreenNow = fullscreen;
    const FullscreenListener listener = TheState().settings.fullscreenListener;
    if (listener != nullptr) listener(fullscreen);
}

void ChooseFullscreen(bool fullscreen) {
    if (InstalledBackend() != nullptr && fullscreen != WindowFullscreen()) CurrentBackend().ChooseFullscreen(fullscreen);
}

bool WindowFullscreen() { return TheState().settings.fullscreenNow; }

}  // namespace platform
