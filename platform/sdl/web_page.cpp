// What a browser tab stands in for the desktop's X server, sound system and browser.
//
// The tab has no window manager, no X display to lose and no ALSA to quiet; its renderer is
// WebGL's, and the browser calls each frame at its own refresh. A report the game wrote into its
// files opens as a page of its own: in a new tab where the browser lets one open, else saved as a
// download, which every browser allows.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

// 1: opened in a new tab, 2: saved as a download, 0: the file could not be read (SDL's error says so).
EM_JS(int, OpenGameFile, (const char* url), {
    const address = UTF8ToString(url);
    const scheme = 'file:' + '/' + '/';
    const path = decodeURIComponent(address.startsWith(scheme) ? address.substring(scheme.length) : address);
    let bytes;
    try {
        bytes = FS.readFile(path);
    } catch (error) {
        return 0;
    }
    const link = URL.createObjectURL(new Blob([bytes], {type: 'text/html;charset=utf-8'}));
    setTimeout(() => URL.revokeObjectURL(link), 60000);
    if (window.open(link, '_blank')) return 1;
    const save = document.createElement('a');
    save.href = link;
    save.download = path.substring(path.lastIndexOf('/') + 1);
    document.body.appendChild(save);
    save.click();
    save.remove();
    return 2;
});

}  // namespace

void NameX11Window(SDL_Window* /*window*/, const char* /*utf8*/) {}
void EndWhenX11DisplayIsLost() {}
bool WindowManagerRuns(SDL_Window* /*window*/) { return true; }
void QuietAlsa() {}
bool HostPacesFrames() { return true; }

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    // The vsync flag keeps the frames on the browser's display refresh: without it SDL sets a
    // swap interval of 0, which moves the page's frame loop from requestAnimationFrame to
    // back-to-back timeouts, and the game runs as many frames as the machine can draw.
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

bool OpenInBrowser(const std::string& url) {
    if (OpenGameFile(url.c_str()) != 0) return true;
    SDL_SetError("the report could not be read back from the game's files");
    return false;
}

}  // namespace platform::sdl
