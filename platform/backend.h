// The seam for the machine: the window, its events, the clock, the clipboard, the browser, and whether
// sound goes to the audio device. Drawing has its own seam, the Renderer (renderer.h) that
// the backend hands out.
//
// The shared code (handle tables, drawing state, fonts, sounds, input fields) reaches the
// window, events and clock only through this interface. It calls the decoding libraries
// itself, the same in every backend, since they need no window: SDL_image for pictures,
// SDL_mixer for sounds (which opens the device HasAudioDevice allows, or SDL's silent one),
// SDL_ttf and fontconfig for text. The SDL backend (sdl/) opens a real window; the headless
// backend (headless/, a library of its own for tests) runs a virtual clock with scripted
// keys. Exactly one backend is installed at a time, with SetBackend before PlatformInit: the
// game's main installs the SDL one (sdl/sdl_backend.h), tests and benchmarks the headless one;
// the platform's own core knows neither.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/renderer.h"

namespace platform {

// An editing key delivered to input fields, apart from the text it may type.
enum class EditKey { Enter, Escape, Backspace, Delete, Left, Right, Home, End };

// One typed event, in the order the player made them.
struct TypedEvent {
    bool isText = true;        // true: `text` holds typed characters (UTF-8)
    std::string text;
    EditKey key = EditKey::Enter;
    bool shift = false;
    bool control = false;      // with `isText` false and key letters: Ctrl+C/X/V arrive as text "c"/"x"/"v"
};

// One touch or mouse press as the backend saw it, before the platform keeps only the first:
// `contact` tells fingers apart (the mouse is one contact of its own), and x, y are already in
// the picture's coordinates, so they lie outside 0..width, 0..height on the letterbox bars.
struct Contact {
    PointerPhase phase = PointerPhase::Down;
    long long contact = 0;
    int x = 0, y = 0;
    PointerDevice device = PointerDevice::Mouse;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Window. Open returns false when no window can be had at all.
    virtual bool Open(int width, int height) = 0;
    virtual void Close() = 0;
    virtual Renderer& Drawing() = 0;                 // valid between Open and Close
    virtual void SetTitle(const char* /*utf8*/) {}
    virtual void SetIcon(const Pixels& /*icon*/) {}
    virtual void Present() = 0;                    // show the frame, pace to 60 Hz
    // Switches to that mode, as F11 does, reporting a granted switch with FullscreenSwitched.
    virtual void ChooseFullscreen(bool /*fullscreen*/) {}

    // Clock: milliseconds since Open; Delay lets time pass (virtual in tests).
    virtual std::uint32_t Milliseconds() = 0;
    virtual void Delay(std::uint32_t ms) = 0;
    virtual bool CanWait() { return true; }        // false in a browser, whose thread may never be held
    virtual std::uint32_t RandomSeed() = 0;        // seeds RandomUpTo at PlatformInit

    // Input. Poll appends typed events and returns false once the window is closed;
    // while the window is inactive it waits until it is active again or closed.
    virtual bool KeyHeld(int scanCode) = 0;
    virtual bool Poll(std::vector<TypedEvent>& typed) = 0;
    // Hands over the presses, moves and releases the last Poll saw, oldest first.
    virtual void TakeContacts(std::vector<Contact>& /*contacts*/) {}
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Hands the URL to the desktop (its browser for a file:// page); false when it cannot.
    virtual bool OpenUrl(const std::string& /*url*/) { return false; }

    // Audio: true when sound should go to the machine's device (the mixer opens it).
    virtual bool HasAudioDevice() = 0;
};

void SetBackend(std::unique_ptr<Backend> backend);  // before PlatformInit
Backend& CurrentBackend();                          // the installed backend; only once one is
Backend* InstalledBackend();                        // the installed backend, or null before any

}  // namespace platform
