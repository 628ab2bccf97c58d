// SDL's window, text and key events as the platform sees them.
#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

void TranslateWindowEvent(Uint8 change, WindowState& window) {
    switch (change) {
    case SDL_WINDOWEVENT_CLOSE: window.closed = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: window.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: window.minimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: window.focused = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: window.focused = true; break;
    default: break;
    }
}

bool IsEnter(SDL_Scancode key) { return key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER; }

// F11 and Alt+Enter belong to the window. An Enter that went down with Alt stays the window's
// until it is released, so letting go of Alt first does not hand the game an Enter.
bool TakeWindowKey(const SDL_KeyboardEvent& key, WindowState& window) {
    const SDL_Scancode code = key.keysym.scancode;
    if (key.type == SDL_KEYUP) {
        if (IsEnter(code)) window.enterWithAlt = false;
        return false;
    }
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code == SDL_SCANCODE_F11 || (IsEnter(code) && alt)) {
        if (key.repeat == 0) window.switchFullscreen = true;
        if (IsEnter(code)) window.enterWithAlt = true;
        return true;
    }
    return IsEnter(code) && window.enterWithAlt;
}

// Editing keys and Ctrl+C/X/V; other keys type through SDL's text input instead.
void TranslateKey(const SDL_Keysym& key, std::vector<TypedEvent>& typed) {
    TypedEvent event;
    event.isText = false;
    event.shift = (key.mod & KMOD_SHIFT) != 0;
    event.control = (key.mod & KMOD_CTRL) != 0;
    switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: event.key = EditKey::Enter; break;
    case SDL_SCANCODE_ESCAPE: event.key = EditKey::Escape; break;
    case SDL_SCANCODE_BACKSPACE: event.key = EditKey::Backspace; break;
    case SDL_SCANCODE_DELETE: event.key = EditKey::Delete; break;
    case SDL_SCANCODE_LEFT: event.key = EditKey::Left; break;
    case SDL_SCANCODE_RIGHT: event.key = EditKey::Right; break;
    case SDL_SCANCODE_HOME: event.key = EditKey::Home; break;
    case SDL_SCANCODE_END: event.key = EditKey::End; break;
    case SDL_SCANCODE_C: event.text = "c"; break;
    case SDL_SCANCODE_X: event.text = "x"; break;
    case SDL_SCANCODE_V: event.text = "v"; break;
    default: return;
    }
    if (!event.text.empty() && !event.control) return;
    typed.push_back(event);
}

}  // namespace

void TranslateEvent(const SDL_Event& event, WindowState& window, std::vector<TypedEvent>& typed) {
    switch (event.type) {
    case SDL_QUIT: window.closed = true; break;
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window.event, window); break;
    case SDL_TEXTINPUT: typed.push_back(TypedEvent{true, event.text.text}); break;
    case SDL_KEYDOWN:
        if (!TakeWindowKey(event.key, window)) TranslateKey(event.key.keysym, typed);
        break;
    case SDL_KEYUP: TakeWindowKey(event.key, window); break;
    default: break;
    }
}

}  // namespace platform::sdl
