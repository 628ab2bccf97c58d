// Lifetime, configuration, message pumping, keys, clock and log of the platform.
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/asset_file.h"
#include "platform/backend.h"
#include "platform/core.h"
#include "platform/internal.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/window_icon.h"

namespace platform {
namespace {

struct Settings {
    int width = 1000;
    int height = 600;
    bool logEnabled = false;
    std::string title;
};

Settings settings;
std::unique_ptr<Backend> installed;
bool started = false;

void LogAssetMessage(const char* message) {
    std::string line = message;
    while (!line.empty() && line.back() == '\n') line.pop_back();
    LogMessage("%s", line.c_str());
}

}  // namespace

void SetBackend(std::unique_ptr<Backend> backend) {
    if (started) PlatformEnd();  // the handles belong to the backend being replaced
    installed = std::move(backend);
}

Backend& CurrentBackend() {
    if (!installed) installed = sdl::MakeBackend();
    return *installed;
}

int ChangeWindowMode(int windowed) { return windowed == 1 ? 0 : -1; }

int SetLogFileOutput(int enabled) {
    settings.logEnabled = enabled != 0;
    return 0;
}

int SetScreenMode(int width, int height, int /*depth*/, int /*refreshRate*/) {
    if (width <= 0 || height <= 0) return -1;
    settings.width = width;
    settings.height = height;
    return 0;
}

void LogMessage(const char* format, ...) {
    if (!settings.logEnabled) return;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}

int PlatformInit() {
    if (started) return 0;
    Backend& backend = CurrentBackend();
    if (!backend.Open(settings.width, settings.height)) {
        // Running without a window would leave the player looking at nothing.
        std::fprintf(stderr, "yume-math: no window can be opened: %s\n", SDL_GetError());
        std::exit(1);
    }
    if (!settings.title.empty()) backend.SetTitle(settings.title.c_str());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) LogMessage("fonts unavailable: %s", TTF_GetError());
    assets::SetAssetLog(&LogAssetMessage);
    started = true;
    core::ResetDrawState();
    core::ResetTextState();
    core::SeedRandomUpTo(backend.RandomSeed());
    internal::StartSound();
    return 0;
}

int PlatformEnd() {
    if (!started) return -1;
    internal::ReleaseSounds();
    internal::ReleaseInputFields();
    core::ReleaseImages();
    core::ReleaseFonts();
    CurrentBackend().Close();
    assets::ReleaseUnusedArchives();
    TTF_Quit();
    started = false;
    return 0;
}

int SetDrawTarget(int target) { return target == BackBuffer ? 0 : -1; }

int SetWindowTitle(const char* text) {
    if (text == nullptr) return -1;
    settings.title = text;
    if (started) CurrentBackend().SetTitle(text);
    return 0;
}

int SetWindowIcon(int resourceId) {
    if (resourceId != 100 || !started || WindowIconSize == 0) return -1;
    SDL_Surface* icon = core::DecodePng(WindowIconBytes, WindowIconSize);
    if (icon == nullptr) return -1;
    CurrentBackend().SetIcon(icon);
    SDL_FreeSurface(icon);
    return 0;
}

namespace internal {

bool ProcessMessages() {
    if (!started) return false;
    std::vector<TypedEvent> typed;
    const bool open = CurrentBackend().Poll(typed);
    if (!typed.empty()) TakeTypedEvents(typed);
    return open;
}

bool Started() { return started; }

void RecordDraw(const headless::DrawCall& call) {
    if (started) CurrentBackend().DrawRecorded(call);
}

}  // namespace internal

int PumpMessages() { return internal::ProcessMessages() ? 0 : -1; }

int IsKeyDown(int code) { return started && CurrentBackend().KeyHeld(code) ? 1 : 0; }

// The counter runs 0 .. 2^31 - 1 and starts over at 0; a plain difference would turn
// negative there and leave every time gate shut for good.
int MillisecondsSince(int reading) {
    return static_cast<int>((static_cast<unsigned>(GetMilliseconds()) - static_cast<unsigned>(reading)) &
                            0x7FFFFFFFu);
}

int GetMilliseconds() {
    if (!started) return 0;
    return static_cast<int>(CurrentBackend().Milliseconds() & 0x7FFFFFFFu);
}

}  // namespace platform
