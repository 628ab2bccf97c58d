// Which SDL renderer the window draws with.
//
// Where the only OpenGL is a software rasteriser (a virtual display, a machine without a GPU),
// SDL's "accelerated" renderer is that rasteriser behind GL: it costs about 200 ms and 80 MB
// before the first frame, and SDL's own software renderer draws the game's frames for less.
// A GPU shows itself cheaply: a DRM render node or NVIDIA's device, and on X a server that
// offers direct rendering. Only when those say yes is the accelerated renderer made, and its
// GL_RENDERER still checked, since a virtual GPU without 3D also has a render node.
// SDL_RENDER_DRIVER, when set, chooses instead of all this. (web/canvas_renderer.cpp stands in for
// this file in a browser tab.)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dirent.h>
#include <unistd.h>

#include <cstring>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString

bool RenderNodeExists() {
    if (access("/dev/nvidia0", F_OK) == 0) return true;
    DIR* folder = opendir("/dev/dri");
    if (folder == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(folder)) {
        if (std::strncmp(entry->d_name, "renderD", 7) == 0) found = true;
    }
    closedir(folder);
    return found;
}

// On X the server must offer direct rendering (Xvfb offers none); other systems pass.
bool DisplayRendersDirectly(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error) != False) return true;
    }
    return false;
}

bool SoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const char* name = getString != nullptr ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (name == nullptr) return false;
    for (const char* rasteriser : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (std::strstr(name, rasteriser) != nullptr) return true;
    }
    return false;
}

SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    // The window surface goes straight to the display, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SDL_Renderer* CreateWindowRenderer(SDL_Window* window) {
    const bool chosenByName = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (!chosenByName && !(RenderNodeExists() && DisplayRendersDirectly(window))) return SoftwareRenderer(window);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer != nullptr && !chosenByName && SoftwareGl(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    return renderer != nullptr ? renderer : SoftwareRenderer(window);
}

}  // namespace platform::sdl
