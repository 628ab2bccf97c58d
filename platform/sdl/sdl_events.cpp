// SDL's window, text, key, mouse and touch events as the platform sees them.
#include <SDL.h>

#include <limits>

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

constexpr long long kMouseContact = std::numeric_limits<long long>::min();  // no finger's id

Contact MouseContact(PointerPhase phase, int x, int y) { return Contact{phase, kMouseContact, x, y, PointerDevice::Mouse}; }

// A finger's place comes as a fraction of the letterboxed picture, held to 0..1 at its
// edges; a finger held to the far edge lies on the bar, one past the picture's last pixel.
Contact FingerContact(PointerPhase phase, const SDL_TouchFingerEvent& finger, int width, int height) {
    const int x = static_cast<int>(finger.x * static_cast<float>(width));
    const int y = static_cast<int>(finger.y * static_cast<float>(height));
    return Contact{phase, static_cast<long long>(finger.fingerId), x, y, PointerDevice::Finger};
}

}  // namespace

void TranslatePointer(const SDL_Event& event, int width, int height, std::vector<Contact>& contacts) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        contacts.push_back(MouseContact(event.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                                        event.button.x, event.button.y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0) return;
        contacts.push_back(MouseContact(PointerPhase::Move, event.motion.x, event.motion.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
        const PointerPhase phase = event.type == SDL_FINGERDOWN   ? PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
        contacts.push_back(FingerContact(phase, event.tfinger, width, height));
        break;
    }
    default: break;
    }
}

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
