// The real window: SDL2 video, keyboard, mouse, touch, text input and clipboard; the sound mixer opens the audio device.
// Where the desktop and a browser tab differ, it asks its host's abilities (backend.h).
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/log.h"
#include "platform/desktop.h"
#include "platform/platform.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_renderer.h"

namespace platform::sdl {
namespace {

// SDL would fall back to a window nobody sees; only take one when it was asked for by name.
base::Result<> FindDisplay(const HostAbilities& host) {
    if (host.isItsOwnDisplay || std::getenv("SDL_VIDEODRIVER") != nullptr) return base::Done{};
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
        return base::Failure{"no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"};
    }
    // Under X alone, probing other systems first would only print their complaints.
    if (std::getenv("WAYLAND_DISPLAY") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    return base::Done{};
}

// SDL's "x11 not available" does not say which server turned the game away.
std::string NamingTheDisplay(const std::string& reason) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) return reason;
    return reason + " (the X display \"" + display + "\" cannot be reached)";
}

// A driver that shows nothing, which SDL fell back to without being asked for it, is no display.
base::Result<> VisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (std::getenv("SDL_VIDEODRIVER") != nullptr || driver == nullptr) return base::Done{};
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return base::Done{};
    return base::Failure{std::string("no display: only the ") + driver + " video driver is available"};
}

class SdlBackend final : public Backend {
public:
    explicit SdlBackend(HostAbilities host) : host_(host) {}
    ~SdlBackend() override { Close(); }

    HostAbilities Abilities() const override { return host_; }

    base::Result<> Open(int width, int height) override {
        if (base::Result<> display = FindDisplay(host_); !display) return display;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return base::Failure{NamingTheDisplay(SDL_GetError())};
        if (base::Result<> visible = VisibleDriver(); !visible) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return visible;
        }
        EndWhenX11DisplayIsLost();
        // The game draws width x height; the renderer scales that to the window, letterboxed,
        // in the screen's own pixels on high-DPI displays. The window shows once it has its mode.
        // In a browser the canvas keeps the picture's own size, and the page scales it to the
        // tab: the software renderer then draws 1000 x 600 pixels a frame, whatever the screen.
        const Uint32 flags = host_.scalesPicture ? SDL_WINDOW_HIDDEN
                                                 : SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        fullscreen_ = false;
        if (window_ != nullptr) {
            if (StartFullscreen()) fullscreen_ = SetFullscreen(true);
            SDL_ShowWindow(window_);
            renderer_ = CreateWindowRenderer(window_);
        }
        if (renderer_ == nullptr || SDL_RenderSetLogicalSize(renderer_, width, height) != 0) {
            base::Failure failure{SDL_GetError()};
            Close();
            return failure;
        }
        drawer_ = std::make_unique<SdlRenderer>(renderer_);
        pictureWidth_ = width;
        pictureHeight_ = height;
        ChooseFrameTarget();
        SDL_StartTextInput();
        start_ = SDL_GetTicks64();
        SDL_RendererInfo info{};
        const bool vsync = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        // A browser calls each frame at its refresh itself; a pacer there could only spin.
        pacer_.reset();
        if (!host_.pacesFrames)
            pacer_.emplace([this] { return Now(); }, [](int ms) { SDL_Delay(static_cast<Uint32>(ms)); }, vsync);
        windowState_ = WindowState{};
        return base::Done{};
    }

    void Close() override {
        drawer_.reset();
        if (frame_ != nullptr) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
            SDL_StopTextInput();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    Renderer& Drawing() override { return *drawer_; }

    void SetTitle(const char* utf8) override {
        if (window_ == nullptr) return;
        SDL_SetWindowTitle(window_, utf8);
        NameX11Window(window_, utf8);
    }

    void SetIcon(const Pixels& icon) override {
        SDL_Surface* surface = window_ != nullptr ? SurfaceOver(icon) : nullptr;
        if (surface == nullptr) return;
        SDL_SetWindowIcon(window_, surface);
        SDL_FreeSurface(surface);
    }

    void Present() override {
        // Without vsync (a virtual display, a driver that ignores it) the pacer keeps 60 Hz,
        // so that animations counted in frames keep their speed.
        if (frame_ != nullptr) {
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);  // into the letterbox, filtered
        }
        if (pacer_) pacer_->BeforePresent();
        SDL_RenderPresent(renderer_);
        presentLog_.Record();
        if (pacer_) pacer_->AfterPresent();
        ChooseFrameTarget();
    }

    void ChooseFullscreen(bool fullscreen) override {
        if (fullscreen != fullscreen_) SwitchFullscreen();
    }

    std::uint32_t Milliseconds() override { return static_cast<std::uint32_t>(SDL_GetTicks64() - start_); }
    void Delay(std::uint32_t ms) override { SDL_Delay(ms); }
    std::uint32_t RandomSeed() override { return static_cast<std::uint32_t>(SDL_GetPerformanceCounter()); }

    bool KeyHeld(int code) override {
        const Uint8* keys = SDL_GetKeyboardState(nullptr);
        const SDL_Scancode scancode = ToSdlScancode(code);
        if (scancode == SDL_SCANCODE_UNKNOWN) return false;
        if (scancode == SDL_SCANCODE_RETURN) {
            // Alt+Enter switches fullscreen; it must not also pick a drill or turn a page.
            if (windowState_.enterWithAlt || (SDL_GetModState() & KMOD_ALT) != 0) return false;
            return keys[scancode] != 0 || keys[SDL_SCANCODE_KP_ENTER] != 0;
        }
        return keys[scancode] != 0;
    }

    bool Poll(std::vector<TypedEvent>& typed) override {
        SDL_Event event;
        while (!windowState_.closed && SDL_PollEvent(&event) != 0) Translate(event, typed);
        // An inactive window holds the game until it is active again; the clock runs on. A browser
        // stops calling a hidden tab's frames itself, and its thread may never be held.
        while (host_.mayHoldThread && !windowState_.closed && !windowState_.Active() && SDL_WaitEvent(&event) != 0)
            Translate(event, typed);
        if (windowState_.switchFullscreen) SwitchFullscreen();
        return !windowState_.closed;
    }

    void TakeContacts(std::vector<Contact>& contacts) override {
        contacts.insert(contacts.end(), contacts_.begin(), contacts_.end());
        contacts_.clear();
    }

    std::string ClipboardText() override {
        char* text = SDL_GetClipboardText();
        std::string result = text != nullptr ? text : "";
        SDL_free(text);
        return result;
    }

    void SetClipboardText(const std::string& text) override { SDL_SetClipboardText(text.c_str()); }
    base::Result<OpenedPage> OpenUrl(const std::string& url) override { return OpenInBrowser(url); }

    bool HasAudioDevice() override {
        QuietAlsa();  // before the mixer opens the device: ALSA would print its search otherwise
        return true;
    }

private:
    void Translate(const SDL_Event& event, std::vector<TypedEvent>& typed) {
        TranslateEvent(event, windowState_, typed);
        TranslatePointer(event, pictureWidth_, pictureHeight_, contacts_);
    }

    void SwitchFullscreen() {
        windowState_.switchFullscreen = false;
        if (!SetFullscreen(!fullscreen_)) return;
        fullscreen_ = !fullscreen_;
        FullscreenSwitched(fullscreen_);
    }

    // Fills the screen or goes back to the window; false (logged) if neither way worked.
    bool SetFullscreen(bool fullscreen) {
        if (!WindowManagerRuns(window_)) {
            // Nobody would grant the request, and SDL would believe it granted: the window covers
            // its display itself, and gives it back at the size and place it had.
            SDL_Rect screen{};
            if (fullscreen && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &screen) != 0) {
                base::Log("fullscreen: %s", SDL_GetError());
                return false;
            }
            if (fullscreen) {
                SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
                SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
            }
            const SDL_Rect& to = fullscreen ? screen : windowed_;
            SDL_SetWindowSize(window_, to.w, to.h);
            SDL_SetWindowPosition(window_, to.x, to.y);
            return true;
        }
        // Desktop fullscreen keeps the screen's mode; a display that refuses it may take a real one.
        const bool done = !fullscreen ? SDL_SetWindowFullscreen(window_, 0) == 0
                                      : SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0 ||
                                            SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0;
        if (!done) base::Log("fullscreen: %s", SDL_GetError());
        return done;
    }

    // Scaled down, the picture's strokes one pixel wide would fall between the window's pixels
    // and break up; so below 1:1 the frame is drawn at its own size into a texture and scaled
    // down once, filtered. At 1:1 and above it goes straight to the window, pixel-exact.
    void ChooseFrameTarget() {
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        const bool smaller = width < pictureWidth_ || height < pictureHeight_;  // the letterbox scales below 1
        if (smaller && frame_ == nullptr) {
            frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pictureWidth_,
                                       pictureHeight_);
            if (frame_ == nullptr) base::Log("no frame texture to scale down from: %s", SDL_GetError());
            if (frame_ != nullptr) SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        } else if (!smaller && frame_ != nullptr) {
            SDL_DestroyTexture(frame_);
            frame_ = nullptr;
        }
        SDL_SetRenderTarget(renderer_, frame_);
    }

    double Now() const {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    HostAbilities host_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderer> drawer_;  // draws with renderer_
    Uint64 start_ = 0;
    std::optional<FramePacer> pacer_;  // made with the renderer; none in a browser
    WindowState windowState_;
    std::vector<Contact> contacts_;  // mouse and touch since the platform last took them
    int pictureWidth_ = 0, pictureHeight_ = 0;  // what the game draws, as Open was asked
    SDL_Texture* frame_ = nullptr;              // while the window is smaller than the picture: the frame, drawn 1:1
    bool fullscreen_ = false;  // the window fills its display
    SDL_Rect windowed_{};      // where the window was before it filled the display itself
    PresentLog presentLog_;
};

}  // namespace

std::unique_ptr<Backend> MakeBackend(HostAbilities host) { return std::make_unique<SdlBackend>(host); }

}  // namespace platform::sdl
