// The headless backend: the real platform and game loop on a virtual clock, for tests.
//
// It is its own library, platform_headless, which only tests and benchmarks link; the game
// knows only the SDL backend. A test calls headless::Install() before PlatformInit (or
// before running the game), scripts a timeline of held keys, typed text and taps, and runs
// frames. The clock moves only
// when FlipScreen presents a frame (17, 17, 16 ms in turn: exactly 60 Hz) or when the
// platform waits (a sound played to its end). Drawing goes to an offscreen surface, but
// only while pixels are wanted (SetRasterise, or a frame with a capture pending), so a
// simulated minute costs little. Every draw call is recorded by a renderer the backend puts
// in front of its software one, and every sound start/stop by the sound observer it sets.
// The script belongs to the installed backend: calls made before Install are dropped, and
// Install again (after PlatformEnd) starts from an empty script at virtual time 0. Nothing
// in a headless run depends on the wall clock: RandomUpTo is seeded with SeedRandom's value.
// Its host is the desktop (kDesktop: the platform may hold the thread, as for a sound played to
// its end) until ActLikeABrowserTab makes it answer as a browser tab (kBrowserTab), whose
// thread is never held and whose files lie in no folder a parent sees. Limits: no audio device, no window activity changes, one window; a URL
// to open is only recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SDL_Surface;

namespace platform::headless {

// One drawing operation of a frame, as the game asked for it.
struct DrawCall {
    enum Kind { Image, RotatedImage, Text, InputField, Line } kind = Image;
    int x = 0, y = 0;          // line: the first end
    std::string path;          // image: the path it was loaded from
    std::string text;          // text and input field: the text drawn (UTF-8)
    std::string face;          // text: the face asked for
    int size = 0;              // text: the default font size
    unsigned int colour = 0;   // text and line: the colour passed
    int cx = 0, cy = 0;        // rotated image: the picture's anchor point; line: the second end
    int thickness = 0;         // line: its width in pixels
    double scale = 1.0, angle = 0.0;
    int tint = 255, opacity = 255;  // clamped tint (red channel) and opacity in force
};

// One sound notice.
struct SoundEvent {
    int time = 0;              // virtual milliseconds
    std::string path;          // the path the sound was loaded from
    bool started = true;       // false: stopped
    PlayMode mode = PlayMode::Background;  // how it was started (a stop keeps the default)
};

void Install();                                   // select the headless backend
int Now();                                        // virtual milliseconds since PlatformInit
void Advance(int ms);                             // let virtual time pass
void StartClockAt(std::uint32_t reading);         // the millisecond counter at virtual time 0 (0 unless set)
void SeedRandom(std::uint32_t seed);              // what PlatformInit seeds RandomUpTo with (0 unless set)

void HoldKey(int code, int fromMs, int toMs);     // key held for fromMs <= t < toMs
void TypeText(int atMs, const std::string& utf8); // characters typed at that time
void TypeEditKey(int atMs, int code);             // Enter, Backspace, Delete, arrows, Home, End, Escape
void PressKey(int code, int atMs, int holdMs = 80);  // held, and typed where the key types
// Taps and clicks, x and y in the picture (outside it: on the letterbox bars). A finger's
// down is a new finger; its move and up act on the oldest finger still down.
void PointerDown(int atMs, int x, int y, PointerDevice device);
void PointerMove(int atMs, int x, int y, PointerDevice device);  // a drag, while down
void PointerUp(int atMs, int x, int y, PointerDevice device);
void Tap(int atMs, int x, int y, PointerDevice device);  // down, then up kTapMs later at the same point
constexpr int kTapMs = 60;
void CloseWindowAt(int atMs);                     // PumpMessages reports the close from then on
void SetClipboard(const std::string& utf8);
void SetUrlsOpen(bool open);                      // what OpenUrl answers from now on (true unless set)
// From now on OpenUrl answers that each page was saved as a download, under the URL's last part
// (not undone from %XX), as a tab that may open no new one does; SetUrlsOpen undoes it.
void SaveUrlsAsDownloads();
void ActLikeABrowserTab();                        // answers with kBrowserTab's abilities: the thread is never held
const std::vector<std::string>& OpenedUrls();     // every URL the game asked to open, nothing opened

// Called after every presented frame with its number (0 first); tests inspect or script here.
void OnFrame(std::function<void(int frame)> callback);

void SetRasterise(bool always);                   // draw pixels on every frame
void CaptureNextFrame();                          // rasterise the next frame and keep it
SDL_Surface* Screenshot();                        // last kept frame (owned by the backend), or null
bool SaveScreenshot(const std::string& pngPath);  // the last kept frame as PNG

const std::vector<DrawCall>& LastFrame();         // draw calls of the last presented frame
const std::vector<SoundEvent>& Sounds();          // every sound notice so far
int FramesPresented();

}  // namespace platform::headless
