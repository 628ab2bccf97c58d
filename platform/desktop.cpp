// The executable's folder, the start-up message box and the fullscreen choice.
#include "platform/desktop.h"

#include <SDL.h>

#include <cstdlib>

namespace platform {
namespace {

bool startFullscreen = false;
FullscreenListener listener = nullptr;

}  // namespace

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

void SetStartFullscreen(bool fullscreen) { startFullscreen = fullscreen; }

bool StartFullscreen() { return startFullscreen; }

void SetFullscreenListener(FullscreenListener newListener) { listener = newListener; }

void FullscreenSwitched(bool fullscreen) {
    if (listener != nullptr) listener(fullscreen);
}

}  // namespace platform
