// The headless backend of tests: a virtual clock, a scripted keyboard and an offscreen surface.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/desktop.h"
#include "platform/headless.h"
#include "platform/headless/recording_renderer.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sound_observer.h"

namespace platform::headless {
namespace {

// Present adds these in turn, so three frames take 17 + 17 + 16 = 50 ms and sixty take exactly
// 1000 ms. A fixed 16 or 17 would drift from real seconds.
constexpr int kFrameSteps[3] = {17, 17, 16};  // exactly 60 frames a second

// The key is down from `from` up to but not including `to`: with 100 and 150 it is held at 149 and
// released at 150.
struct HeldKey {
    int code, from, to;
};

struct ScriptedEvent {
    int at;
    TypedEvent event;
};

struct ScriptedContact {
    int at;
    PointerPhase phase;
    int x, y;
    PointerDevice device;
};

constexpr long long kMouseContact = 0;  // fingers count up from 1

// Keys without an editing meaning give nullopt, which makes TypeEditKey drop the press.
std::optional<EditKey> EditKeyOf(int code) {
    switch (code) {
    case KeyEnter: return EditKey::Enter;
    case KeyEscape: return EditKey::Escape;
    case KeyBackspace: return EditKey::Backspace;
    case KeyDelete: return EditKey::Delete;
    case KeyLeft: return EditKey::Left;
    case KeyRight: return EditKey::Right;
    case KeyHome: return EditKey::Home;
    case KeyEnd: return EditKey::End;
    default: return std::nullopt;
    }
}

// The character a key types, or "" for keys that type none.
std::string TextOf(int code) {
    // Relies on Key1 to Key9 being consecutive codes: Key1 + 4 gives '5'. Key0 lies outside that
    // run and is tested by itself.
    if (code >= Key1 && code <= Key9) return std::string(1, static_cast<char>('1' + code - Key1));
    if (code == Key0) return "0";
    if (code == KeyMinus) return "-";
    if (code == KeyPeriod) return ".";
    if (code == KeySpace) return " ";
    // Each row relies on key codes running in keyboard order from its first letter, so KeyA + 2
    // gives 'd'. The letters are lower case whatever other keys are held.
    constexpr struct { int first; const char* letters; } rows[] = {
        {KeyQ, "qwertyuiop"}, {KeyA, "asdfghjkl"}, {KeyZ, "zxcvbnm"}};
    for (const auto& row : rows) {
        const int length = static_cast<int>(std::char_traits<char>::length(row.letters));
        if (code >= row.first && code < row.first + length) return std::string(1, row.letters[code - row.first]);
    }
    return "";
}

class HeadlessBackend final : public Backend, public SoundObserver {
public:
    // Close leaves the screenshot alone, so it can still be read after the window is closed; it is
    // freed here instead.
    ~HeadlessBackend() override {
        Close();
        if (screenshot_ != nullptr) SDL_FreeSurface(screenshot_);
    }

    HostAbilities Abilities() const override { return host_; }

    // Closing first lets a second Open replace the surface without leaking the old one. Clock and
    // frame count restart at 0, but scripted input, held keys, the clipboard and the recorded
    // sounds stay, so a test may script before opening and its times count from here.
    base::Result<> Open(int width, int height) override {
        Close();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (renderer_ == nullptr) {
            // The SDL error is copied before Close, whose own SDL calls could replace it.
            base::Failure failure{std::string("no offscreen surface: ") + SDL_GetError()};
            Close();
            return failure;
        }
        pixels_ = std::make_unique<sdl::SdlRenderer>(renderer_);
        // Picture numbers belong to the renderer that made them, so those kept from an earlier one
        // must go before the new one hands out its own.
        recorder_.Forget();
        recorder_.DrawInto(pixels_.get());
        SetSoundObserver(this);
        now_ = 0;
        frames_ = 0;
        return base::Done{};
    }

    void ChooseFullscreen(bool fullscreen) override { FullscreenSwitched(fullscreen); }  // granted at once

    void Close() override {
        if (pixels_ != nullptr) SetSoundObserver(nullptr);  // opened: the platform still listens to us
        // Teardown runs from user to used: the recorder drops its pointer, then the SdlRenderer
        // goes, then the SDL renderer it draws through, and last the surface under that. The null
        // checks let Close run twice or after a half-finished Open.
        recorder_.DrawInto(nullptr);
        pixels_.reset();
        if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
        if (surface_ != nullptr) SDL_FreeSurface(surface_);
        renderer_ = nullptr;
        surface_ = nullptr;
    }

    Renderer& Drawing() override { return recorder_; }

    // The callback runs last, so for frame n it already finds that frame's screenshot and draw
    // calls, and the clock moved on. In the callback for frame 0, Now() is 17 and
    // FramesPresented() is 1.
    void Present() override {
        // The flag is cleared only here, after the frame's drawing, because the recorder reads it
        // at each draw to decide whether to make pixels.
        if (capturePending_ && surface_ != nullptr) {
            if (screenshot_ != nullptr) SDL_FreeSurface(screenshot_);
            screenshot_ = SDL_DuplicateSurface(surface_);
            capturePending_ = false;
        }
        recorder_.EndFrame();
        now_ += kFrameSteps[frames_ % 3];
        const int frame = frames_++;
        if (onFrame_) onFrame_(frame);
    }

    // The unsigned sum wraps like a real 32-bit counter: a start of 0xFFFFFFF0 reads 1 after 17
    // ms. Tests can cross that wrap without waiting.
    std::uint32_t Milliseconds() override { return clockStart_ + static_cast<std::uint32_t>(now_); }
    // Nothing sleeps; the wait is only added to the virtual clock.
    void Delay(std::uint32_t ms) override { now_ += static_cast<int>(ms); }
    std::uint32_t RandomSeed() override { return seed_; }

    bool KeyHeld(int code) override {
        return std::any_of(held_.begin(), held_.end(), [&](const HeldKey& key) {
            return key.code == code && key.from <= now_ && now_ < key.to;
        });
    }

    // Hands over what has come due since the last call, each event once. Pointer contacts are only
    // moved to contacts_ here and wait there for TakeContacts.
    bool Poll(std::vector<TypedEvent>& typed) override {
        // Script order is time order; events typed at the same time keep their order.
        std::stable_sort(script_.begin(), script_.end(),
                         [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.at < b.at; });
        auto due = script_.begin();
        while (due != script_.end() && due->at <= now_) typed.push_back((due++)->event);
        script_.erase(script_.begin(), due);
        // The clock never runs back, so a key released in the past can be forgotten; long
        // runs would otherwise scan every key ever pressed on each IsKeyDown.
        std::erase_if(held_, [&](const HeldKey& key) { return key.to <= now_; });
        // Contacts must reach ContactOf in time order, since it tracks which fingers are down. The
        // stable sort keeps a Down ahead of an Up scripted after it for the same moment.
        std::stable_sort(touches_.begin(), touches_.end(),
                         [](const ScriptedContact& a, const ScriptedContact& b) { return a.at < b.at; });
        auto touched = touches_.begin();
        while (touched != touches_.end() && touched->at <= now_) contacts_.push_back(ContactOf(*touched++));
        touches_.erase(touches_.begin(), touched);
        // closeAt_ is not cleared, so once its time has come later polls answer false as well.
        return !(closeAt_ && now_ >= *closeAt_);
    }

    void TakeContacts(std::vector<Contact>& contacts) override {
        contacts.insert(contacts.end(), contacts_.begin(), contacts_.end());
        contacts_.clear();
    }

    std::string ClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    // The address is recorded before the answer is chosen, so refused attempts are listed too. A
    // download is named by what follows the last slash: "a/b.zip" gives "b.zip", and without a
    // slash npos + 1 is 0, which keeps the whole string.
    base::Result<OpenedPage> OpenUrl(const std::string& url) override {
        openedUrls_.push_back(url);
        if (!urlsOpen_) return base::Failure{"no browser (the test said so)"};
        if (urlsDownloaded_) return OpenedPage{OpenedPage::Way::AsADownload, url.substr(url.rfind('/') + 1)};
        return OpenedPage{};
    }
    bool HasAudioDevice() override { return false; }

    void Started(const std::string& path, PlayMode mode) override { sounds_.push_back(SoundEvent{now_, path, true, mode}); }
    // A stop carries no mode of its own; Background merely fills the field, however the sound was
    // started.
    void Stopped(const std::string& path) override { sounds_.push_back(SoundEvent{now_, path, false, PlayMode::Background}); }

    // Virtual milliseconds since Open, moved on by Present, Delay and Advance.
    int now_ = 0;
    std::uint32_t clockStart_ = 0;  // the counter's reading at virtual time 0
    std::uint32_t seed_ = 0;
    int frames_ = 0;
    std::vector<HeldKey> held_;
    std::vector<ScriptedEvent> script_;
    std::vector<ScriptedContact> touches_;  // taps and clicks still to come
    // Empty means the window is not asked to close.
    std::optional<int> closeAt_;
    std::string clipboard_;
    std::vector<std::string> openedUrls_;  // every OpenUrl, in order
    bool urlsOpen_ = true;                  // what OpenUrl answers
    bool urlsDownloaded_ = false;           // and whether as a download
    HostAbilities host_ = kDesktop;         // ActLikeABrowserTab: kBrowserTab
    std::function<void(int)> onFrame_;
    bool rasterise_ = false, capturePending_ = false;
    // Owned here; the next capture frees and replaces it.
    SDL_Surface* screenshot_ = nullptr;
    std::vector<SoundEvent> sounds_;
    // The flags are read at each draw, not once per frame. A capture asked for halfway through a
    // frame therefore gets pixels only for the draws that follow, so ask between frames.
    RecordingRenderer recorder_{[this] { return rasterise_ || capturePending_; }};

private:
    // The mouse is one contact; each finger put down is a new one, and a finger's move or
    // release is the oldest finger's still down.
    Contact ContactOf(const ScriptedContact& touch) {
        // Two finger Downs get 1 and 2; the next Up releases 1, and a Move after it belongs to 2.
        // A finger's Move or Up with no finger down keeps the mouse's number.
        long long contact = kMouseContact;
        if (touch.device == PointerDevice::Finger && touch.phase == PointerPhase::Down) {
            contact = ++lastFinger_;
            fingersDown_.push_back(contact);
        } else if (touch.device == PointerDevice::Finger && !fingersDown_.empty()) {
            contact = fingersDown_.front();
            if (touch.phase == PointerPhase::Up) fingersDown_.erase(fingersDown_.begin());
        }
        return Contact{touch.phase, contact, touch.x, touch.y, touch.device};
    }

    std::vector<Contact> contacts_;       // due, not yet taken by the platform
    std::vector<long long> fingersDown_;  // oldest first
    // Only counts up, even across Open, so a finger's number is not used again by a later one.
    long long lastFinger_ = kMouseContact;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> pixels_;  // draws into surface_ through renderer_
};

// The installed backend if it is the headless one: the test API acts on it, or does nothing.
HeadlessBackend* Active() { return dynamic_cast<HeadlessBackend*>(InstalledBackend()); }

}  // namespace

// A fresh backend starts with empty scripts, so nothing scripted on an earlier one carries over.
void Install() { SetBackend(std::make_unique<HeadlessBackend>()); }

int Now() { return Active() != nullptr ? Active()->now_ : 0; }

// Zero and negative steps are ignored, because Poll forgets released keys on the understanding
// that time does not run back.
void Advance(int ms) {
    if (Active() != nullptr && ms > 0) Active()->now_ += ms;
}

void StartClockAt(std::uint32_t reading) {
    if (Active() != nullptr) Active()->clockStart_ = reading;
}

void SeedRandom(std::uint32_t seed) {
    if (Active() != nullptr) Active()->seed_ = seed;
}

// Sets only what KeyHeld answers; no character or edit key is typed. PressKey does both.
void HoldKey(int code, int fromMs, int toMs) {
    if (Active() != nullptr) Active()->held_.push_back(HeldKey{code, fromMs, toMs});
}

// The whole string becomes one event, however many characters it has.
void TypeText(int atMs, const std::string& utf8) {
    if (Active() != nullptr) Active()->script_.push_back(ScriptedEvent{atMs, TypedEvent{true, utf8}});
}

void TypeEditKey(int atMs, int code) {
    const std::optional<EditKey> key = EditKeyOf(code);
    if (Active() == nullptr || !key) return;
    TypedEvent event;
    event.isText = false;
    event.key = *key;
    Active()->script_.push_back(ScriptedEvent{atMs, event});
}

// PressKey(KeyA, 100, 50) holds the key from 100 to 149 and types one "a" at 100. A long hold does
// not repeat the character.
void PressKey(int code, int atMs, int holdMs) {
    HoldKey(code, atMs, atMs + holdMs);
    const std::string text = TextOf(code);
    if (!text.empty()) {
        TypeText(atMs, text);
    } else {
        TypeEditKey(atMs, code);
    }
}

void PointerDown(int atMs, int x, int y, PointerDevice device) {
    if (Active() != nullptr) Active()->touches_.push_back(ScriptedContact{atMs, PointerPhase::Down, x, y, device});
}

void PointerMove(int atMs, int x, int y, PointerDevice device) {
    if (Active() != nullptr) Active()->touches_.push_back(ScriptedContact{atMs, PointerPhase::Move, x, y, device});
}

void PointerUp(int atMs, int x, int y, PointerDevice device) {
    if (Active() != nullptr) Active()->touches_.push_back(ScriptedContact{atMs, PointerPhase::Up, x, y, device});
}

// When finger taps overlap, the first Up to come due ends the finger that went down first,
// whichever tap scripted it.
void Tap(int atMs, int x, int y, PointerDevice device) {
    PointerDown(atMs, x, y, device);
    PointerUp(atMs + kTapMs, x, y, device);
}

void CloseWindowAt(int atMs) {
    if (Active() != nullptr) Active()->closeAt_ = atMs;
}

void SetClipboard(const std::string& utf8) {
    if (Active() != nullptr) Active()->clipboard_ = utf8;
}

// Either answer also ends an earlier SaveUrlsAsDownloads.
void SetUrlsOpen(bool open) {
    if (Active() == nullptr) return;
    Active()->urlsOpen_ = open;
    Active()->urlsDownloaded_ = false;
}

// Both flags are needed: OpenUrl checks urlsOpen_ first and would refuse before it looked at the
// download flag.
void SaveUrlsAsDownloads() {
    if (Active() == nullptr) return;
    Active()->urlsOpen_ = true;
    Active()->urlsDownloaded_ = true;
}

void ActLikeABrowserTab() {
    if (Active() != nullptr) Active()->host_ = kBrowserTab;
}

// The reference is to the backend's own list, which grows with later calls and lasts only as long
// as the backend. Copy it to compare before and after.
const std::vector<std::string>& OpenedUrls() {
    static const std::vector<std::string> none;
    return Active() != nullptr ? Active()->openedUrls_ : none;
}

// Replaces any earlier callback; an empty function removes it, since Present tests before calling.
void OnFrame(std::function<void(int frame)> callback) {
    if (Active() != nullptr) Active()->onFrame_ = std::move(callback);
}

void SetRasterise(bool always) {
    if (Active() != nullptr) Active()->rasterise_ = always;
}

void CaptureNextFrame() {
    if (Active() != nullptr) Active()->capturePending_ = true;
}

// Borrowed, not to be freed by the caller: the next capture frees this surface. Null until a first
// frame has been captured.
SDL_Surface* Screenshot() { return Active() != nullptr ? Active()->screenshot_ : nullptr; }

bool SaveScreenshot(const std::string& pngPath) {
    SDL_Surface* shot = Screenshot();
    return shot != nullptr && IMG_SavePNG(shot, pngPath.c_str()) == 0;
}

// The reference follows the recorder, so after the next Present it shows the newer frame; copy it
// to keep this one.
const std::vector<DrawCall>& LastFrame() {
    static const std::vector<DrawCall> none;
    return Active() != nullptr ? Active()->recorder_.LastFrame() : none;
}

// Open does not empty this list although it restarts the clock, so after a reopen the times can
// step back to 0.
const std::vector<SoundEvent>& Sounds() {
    static const std::vector<SoundEvent> none;
    return Active() != nullptr ? Active()->sounds_ : none;
}

int FramesPresented() { return Active() != nullptr ? Active()->frames_ : 0; }

}  // namespace platform::headless
