// Lifetime, configuration, message pumping, keys, clock and log of the platform, and the
// one State every platform file keeps its tables in.
#include "platform/platform.h"

#include <SDL_ttf.h>

#include <string>

#include "assets/asset_file.h"
#include "base/log.h"
#include "platform/backend.h"
#include "platform/internal.h"
#include "platform/sound_observer.h"
#include "platform/state.h"
#include "platform/window_icon.h"

namespace platform {

State& TheState() {
    static State state;  // made on first use, so nothing depends on the order of static start-up
    return state;
}

void SetBackend(std::unique_ptr<Backend> backend) {
    if (TheState().started) PlatformEnd();  // the handles belong to the backend being replaced
    TheState().backend = std::move(backend);
}

Backend& CurrentBackend() { return *TheState().backend; }

Backend* InstalledBackend() { return TheState().backend.get(); }

void SetSoundObserver(SoundObserver* observer) { TheState().soundObserver = observer; }

int ChangeWindowMode(Windowed windowed) { return windowed == Windowed::Yes ? 0 : -1; }

// On prints the log whatever was asked before; Off goes back to what was asked before On, so
// the start-up call with Off leaves --verbose and YUME_LOG=1 printing.
int SetLogFileOutput(LogFile output) {
    std::optional<bool>& before = TheState().settings.printedBeforeLogOn;
    if (output == LogFile::On && !before) {
        before = base::LogPrinted();
        base::SetLogPrinted(true);
    } else if (output == LogFile::Off && before) {
        base::SetLogPrinted(*before);
        before.reset();
    }
    return 0;
}

int SetScreenMode(int width, int height, int /*depth*/, int /*refreshRate*/) {
    if (width <= 0 || height <= 0) return -1;
    TheState().settings.width = width;
    TheState().settings.height = height;
    return 0;
}

base::Result<> PlatformInit() {
    State& state = TheState();
    if (state.started) return base::Done{};
    // Running without a window would leave the player looking at nothing: the game ends instead.
    if (!state.backend) return base::Failure{"no window can be opened: no backend installed"};
    Backend& backend = *state.backend;
    if (base::Result<> opened = backend.Open(state.settings.width, state.settings.height); !opened) {
        return base::Failure{"no window can be opened: " + opened.Reason()};
    }
    if (!state.settings.title.empty()) backend.SetTitle(state.settings.title.c_str());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) base::Log("fonts unavailable: %s", TTF_GetError());
    state.started = true;
    state.paint = Paint{};
    internal::ResetTextState();
    internal::ResetPointer();
    internal::SeedRandomUpTo(backend.RandomSeed());
    return base::Done{};
}

int PlatformEnd() {
    State& state = TheState();
    if (!state.started) return -1;
    internal::ReleaseSounds();
    internal::ReleaseInputFields();
    internal::ReleaseImages();
    internal::ReleaseFonts();
    CurrentBackend().Close();
    assets::ReleaseUnusedArchives();
    TTF_Quit();
    state.started = false;
    return 0;
}

int SetWindowTitle(const char* text) {
    if (text == nullptr) return -1;
    TheState().settings.title = text;
    if (TheState().started) CurrentBackend().SetTitle(text);
    return 0;
}

int SetWindowIcon(int resourceId) {
    if (resourceId != 100 || !TheState().started || kWindowIconSize == 0) return -1;
    const base::Result<Pixels> icon = internal::DecodePng(kWindowIconBytes, kWindowIconSize);
    if (!icon) {
        base::Log("window icon not decoded: %s", icon.Reason().c_str());
        return -1;
    }
    CurrentBackend().SetIcon(*icon);
    return 0;
}

namespace internal {

bool Started() { return TheState().started; }

bool ProcessMessages() {
    if (!Started()) return false;
    std::vector<TypedEvent> typed;
    const bool open = CurrentBackend().Poll(typed);
    if (!typed.empty()) TakeTypedEvents(typed);
    std::vector<Contact> contacts;
    CurrentBackend().TakeContacts(contacts);
    TakeContacts(contacts, TheState().settings.width, TheState().settings.height);
    return open;
}

Renderer& Drawing() { return CurrentBackend().Drawing(); }

}  // namespace internal

int PumpMessages() {
    internal::DropUntakenPointerEvents();
    const bool open = internal::ProcessMessages();
    internal::OfferPointerEvents();
    return open ? 0 : -1;
}

KeyState IsKeyDown(int code) {
    return internal::Started() && CurrentBackend().KeyHeld(code) ? KeyState::Held : KeyState::Up;
}

// The counter runs 0 .. 2^31 - 1 and starts over at 0; a plain difference would turn
// negative there and leave every time gate shut for good.
int MillisecondsSince(int reading) {
    return static_cast<int>((static_cast<unsigned>(GetMilliseconds()) - static_cast<unsigned>(reading)) &
                            0x7FFFFFFFu);
}

int GetMilliseconds() {
    if (!internal::Started()) return 0;
    return static_cast<int>(CurrentBackend().Milliseconds() & 0x7FFFFFFFu);
}

}  // namespace platform
