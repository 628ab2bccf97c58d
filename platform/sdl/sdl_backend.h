// The SDL backend: a real 1000 x 600 window with a vsync renderer, the keyboard, text input,
// the clipboard and the audio device. platform.cpp installs it when no other backend is set.
#pragma once

#include <SDL_scancode.h>

#include <memory>

#include "platform/backend.h"

namespace platform::sdl {

std::unique_ptr<Backend> MakeBackend();      // opens nothing until Open
SDL_Scancode ToSdlScancode(int code);        // a platform.h scan code; UNKNOWN for others

}  // namespace platform::sdl
