// The seam for the machine: the window, its events, the clock, the clipboard, opening a page,
// and whether sound goes to the audio device. Drawing has its own seam, the Renderer
// (renderer.h) that the backend hands out.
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
//
// Where the desktop and a browser tab differ, the code asks the backend's HostAbilities by
// name, never which build it is in: a browser tab is kBrowserTab (web/browser_tab.h says why),
// and the headless backend can act as one for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/platform.h"
#include "platform/renderer.h"

namespace platform {

// What the host around the game lets it do, the same all run.
struct HostAbilities {
    // The thread may wait in a loop: for a sound played to its end, for an inactive window to be
    // active again. A browser tab's may never be held; its frames wait instead.
    bool mayHoldThread = true;
    // The host calls each frame at its own refresh, so presenting never waits for 60 Hz.
    bool pacesFrames = false;
    // The host is the window's display: there is no X or Wayland server to look for.
    bool isItsOwnDisplay = false;
    // The host scales the picture to the space it has: the window keeps the picture's own size.
    bool scalesPicture = false;
    // The game's files lie in folders a parent can open and name; a tab keeps them in its storage.
    bool hasFoldersAParentSees = true;
};
constexpr HostAbilities kDesktop{};
constexpr HostAbilities kBrowserTab{.mayHoldThread = false, .pacesFrames = true, .isItsOwnDisplay = true,
                                    .scalesPicture = true, .hasFoldersAParentSees = false};

// What became of a page handed to OpenUrl: shown in a browser (the desktop's, or a new tab), or
// saved as a download where a tab may open no other.
struct OpenedPage {
    enum class Way { InABrowser, AsADownload };
    Way way = Way::InABrowser;
    std::string downloadName;  // AsADownload: the file name the browser saved it under
};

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

    virtual HostAbilities Abilities() const { return kDesktop; }

    // Window. Open fails, saying why, when no window can be had at all.
    virtual base::Result<> Open(int width, int height) = 0;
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
    virtual std::uint32_t RandomSeed() = 0;        // seeds RandomUpTo at PlatformInit

    // Input. Poll appends typed events and returns false once the window is closed;
    // while the window is inactive it waits until it is active again or closed, where the host
    // lets it hold the thread (HostAbilities::mayHoldThread).
    virtual bool KeyHeld(int scanCode) = 0;
    virtual bool Poll(std::vector<TypedEvent>& typed) = 0;
    // Hands over the presses, moves and releases the last Poll saw, oldest first.
    virtual void TakeContacts(std::vector<Contact>& /*contacts*/) {}
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // Hands the URL to the desktop (its browser for a file:// page) or the tab; how it was shown, or why not.
    virtual base::Result<OpenedPage> OpenUrl(const std::string& /*url*/) { return base::Failure{"nothing here opens pages"}; }

    // Audio: true when sound should go to the machine's device (the mixer opens it).
    virtual bool HasAudioDevice() = 0;
};

void SetBackend(std::unique_ptr<Backend> backend);  // before PlatformInit
Backend& CurrentBackend();                          // the installed backend; only once one is
Backend* InstalledBackend();                        // the installed backend, or null before any

}  // namespace platform
