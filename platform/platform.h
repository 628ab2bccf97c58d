// The platform layer: every operation the game calls to draw, play, read keys and time.
//
// The game calls these as plain functions, in the order its screens need them:
// configure (ChangeWindowMode, SetScreenMode), PlatformInit, then once per frame
// ClearScreen, draw, FlipScreen, PumpMessages; PlatformEnd at the end. Handles are ints;
// -1 means failure, and every operation given a -1 (or unknown) handle does nothing.
// Behind these operations two seams do the work: a Backend (backend.h) isolates the window,
// events, clock, clipboard and whether there is an audio device, and the Renderer
// (renderer.h) it hands out isolates drawing. The SDL backend is the game's; tests install
// the headless one (headless.h) with a virtual clock. Decoding is not behind a seam: pictures,
// sounds and fonts are read with SDL_image, SDL_mixer, SDL_ttf and fontconfig directly, in
// every backend, because none of them needs a window.
// Text is UTF-8. Nothing here throws.
//
// Taps and clicks reach the game as pointer events in the 1000×600 picture, whatever the
// window's size: each frame's pump collects them, a page takes them with NextPointerEvent
// (common/taps.h does it for a page's boxes), and what nobody takes is dropped at the next
// pump. Only the first finger, or the left mouse button, makes events; a second finger is
// ignored until every finger is up, and a press on the letterbox bars makes none.
//
// Every failure the platform meets is one line of the game's log (base/log.h), in English but
// for the game's own Japanese messages; the game logs its own lines there too. The log prints
// only with --verbose or YUME_LOG=1, or between SetLogFileOutput(On) and (Off): Off goes back
// to what the command line and environment asked, so the game's start-up Off keeps --verbose.
// One line is logged to be shown always: no sound device (the game plays silently). No window
// at all is PlatformInit's failure, whose reason the game's main shows before it exits.
#pragma once

#include <cstdint>
#include <string>

#include "base/result.h"

namespace platform {

// Scan codes taken by IsKeyDown (the keyboard's set-1 codes, extended keys + 0x80).
enum KeyCode : int {
    KeyEscape = 1, Key1 = 2, Key2 = 3, Key3 = 4, Key4 = 5, Key5 = 6, Key6 = 7, Key7 = 8,
    Key8 = 9, Key9 = 10, Key0 = 11, KeyMinus = 12, KeyBackspace = 14, KeyTab = 15,
    KeyQ = 16, KeyW = 17, KeyE = 18, KeyR = 19, KeyT = 20, KeyY = 21, KeyU = 22, KeyI = 23,
    KeyO = 24, KeyP = 25, KeyEnter = 28, KeyLeftControl = 29, KeyA = 30, KeyS = 31,
    KeyD = 32, KeyF = 33, KeyG = 34, KeyH = 35, KeyJ = 36, KeyK = 37, KeyL = 38,
    KeyLeftShift = 42, KeyZ = 44, KeyX = 45, KeyC = 46, KeyV = 47, KeyB = 48, KeyN = 49,
    KeyM = 50, KeyPeriod = 52, KeyRightShift = 54, KeySpace = 57, KeyHome = 199,
    KeyUp = 200, KeyLeft = 203, KeyRight = 205, KeyEnd = 207, KeyDown = 208,
    KeyDelete = 211,
};

constexpr int BackBuffer = -2;  // the draw target that FlipScreen presents

// The named values the operations take, so that a call reads as what it does:
//   PlaySound(music, PlayMode::Loop, PlayFrom::Start);
//   if (IsKeyDown(KeyEnter) == KeyState::Held) ...
// Each enumerator keeps the number the game's design gives it.
enum class PlayMode : int { WaitToEnd = 0, Background = 1, Loop = 3 };  // how PlaySound plays
enum class PlayFrom : int { WhereItStopped = 0, Start = 1 };          // where PlaySound starts
enum class BlendMode : int { Opaque = 0, Translucent = 1 };           // Translucent: opacity param/255
enum class KeyState : int { Up = 0, Held = 1 };                       // what IsKeyDown reports
enum class ImageKind : int { Whole = 0 };                             // LoadImage: one picture per file
enum class Alpha : int { Ignored = 0, Used = 1 };                     // whether a draw uses the picture's alpha
enum class Mirror : int { No = 0, Yes = 1 };                          // DrawImageRotated: flipped left to right
constexpr double kUpright = 0.0;                                      // DrawImageRotated: not turned
enum class Windowed : int { No = 0, Yes = 1 };                        // ChangeWindowMode
enum class LogFile : int { Off = 0, On = 1 };                         // SetLogFileOutput
enum class Charset : int { SystemDefault = 0 };                       // SelectFont
enum class FieldCancel : int { NotAllowed = 0, Allowed = 1 };         // Escape may cancel the field
enum class FieldBytes : int { Any = 0, SingleOnly = 1 };              // double-byte characters refused
enum class FieldChars : int { Any = 0, NumbersOnly = 1 };             // digits, one minus sign, one point
enum class FieldStatus : int { NoField = -1, Typing = 0, Finished = 1, Cancelled = 2 };  // CheckInputField
using FieldColour = std::int64_t;           // a colour in the low half, as SetInputFieldColours takes it
constexpr FieldColour kKeepFieldColour = -1;  // SetInputFieldColours: keep, follow or default that colour
constexpr int kUnusedSoundOption = -1;      // LoadSound's last argument, which the game never uses

// ---- configuration and lifetime ----
int ChangeWindowMode(Windowed windowed);          // Windowed::Yes (the only mode offered)
int SetLogFileOutput(LogFile output);             // On: print the log; Off: back to --verbose / YUME_LOG=1
int SetScreenMode(int width, int height, int depth, int refreshRate);  // taken at PlatformInit
base::Result<> PlatformInit();                    // opens window, audio, input; or why no window opened
int PlatformEnd();                                // releases every handle, closes the window
int SetDrawTarget(int target);                    // BackBuffer, or an image from MakeDrawTarget (cleared first); 0 or -1
int SetWindowTitle(const char* text);             // window caption
int SetWindowIcon(int resourceId);                // 100: the icon built into the executable
base::Result<> RegisterPrivateFont(const char* path);  // font file usable by SelectFont, this process only; or why not
int PumpMessages();                               // 0, or -1 once the window is closed
int ClearScreen();                                // back buffer to black; 0
int FlipScreen();                                 // present, then wait for the next retrace

// ---- pictures ----
int LoadImage(const char* path, ImageKind kind);  // PNG through the asset file access; -1 if none
int MakeDrawTarget(int width, int height);        // an image to draw into; -1 where the renderer keeps none
int DrawImage(int x, int y, int image, Alpha alpha);  // unscaled, top-left corner at (x, y)
int DrawImageRotated(int x, int y, int cx, int cy, double scale, double angle, int image,
                     Alpha alpha, Mirror mirror);  // (cx, cy) of the picture lands on (x, y)
int SetTint(int r, int g, int b);                 // colour multiplier, clamped 0..255
int SetBlendMode(BlendMode mode, int param);      // Translucent: opacity param/255 (clamped)
unsigned int MakeColor(int r, int g, int b);      // 0x00RRGGBB
int DrawLine(int x1, int y1, int x2, int y2, unsigned int colour, int thickness);  // square ends

// ---- text ----
int SelectFont(const char* face, Charset charset);  // default face; unknown faces fall back
int SetDefaultFontSize(int size);                 // pixel size of the default font
int DrawText(int x, int y, unsigned int colour, const char* format, ...);  // printf rules
int GetTextWidth(const char* text);               // pixels the text spans in the default font and size; 0 if none
// Whether the registered font of the face has a glyph of its own for every character of the
// UTF-8 text (where it has none the text shows an empty box); also answered without a window,
// after RegisterPrivateFont. True when no registered font bears the face: nothing to ask.
bool RegisteredFaceDraws(const char* face, const char* text);

// ---- typing into input fields ----
int MakeInputField(int maxLength, FieldCancel cancel, FieldBytes bytes, FieldChars chars);  // handle or -1
int ActivateInputField(int field);                // receives typed characters from now on
int ReleaseInputField(int field);                 // frees the field's slot; 0 or -1
// 1 text, 2 cursor, 3-7 and 9-12 input-method composition, 8 text edge, 13 selection background,
// 14 selected text, 15 selection edge; kKeepFieldColour as the platform's default describes.
int SetInputFieldColours(FieldColour c1, FieldColour c2, FieldColour c3, FieldColour c4,
                         FieldColour c5, FieldColour c6, FieldColour c7, FieldColour c8,
                         FieldColour c9, FieldColour c10, FieldColour c11, FieldColour c12,
                         FieldColour c13, FieldColour c14, FieldColour c15);
FieldStatus CheckInputField(int field);           // Typing, Finished, Cancelled, or NoField
int GetInputFieldNumber(int field);               // the text as a number; -1 without digits
std::string GetInputFieldText(int field);         // the text as typed (UTF-8); "" for no field
int DrawInputField(int x, int y, int field);      // text and cursor in the default font
int ClearTypedKeys();                             // pump, then drop untaken characters
// An on-screen keyboard's keys, as though typed on the keyboard now: the active field takes them.
enum class FieldKey : int { Enter = 0, Backspace = 1 };
int TypeIntoInputField(const char* utf8);         // characters, as typed ones; 0, or -1 without text
int PressInputFieldKey(FieldKey key);             // Enter finishes the field, Backspace deletes before the cursor

// ---- sound ----
int LoadSound(const char* path, int buffers, int unused);  // MP3 or Ogg Vorbis; -1 if none; unused: kUnusedSoundOption
int PlaySound(int sound, PlayMode mode, PlayFrom from);  // WaitToEnd returns once it has ended
// Where the thread may not be held (a browser tab), PlaySound(WaitToEnd) returns at once and the
// sound plays on: true until it ends, and the tab runs no frame meanwhile. False everywhere else.
bool SoundPlayedToItsEndPlays();
int StopSound(int sound);                         // stops every play buffer of the sound
int IsSoundPlaying(int sound);                    // 1 while any buffer plays
// Each sound follows the volume of its kind, which the player sets apart: her voice, the
// effects, the long music. A kind at 0 is off: its plays keep their timing (a drill or a wait
// runs as it would) but start nothing heard. Every kind starts each run at kFullVolume, the
// mixer's own full volume, as the sounds were always heard.
enum class SoundKind : int { Effect = 0, Voice = 1, Music = 2 };
constexpr int kSoundKinds = 3;
constexpr int kFullVolume = 100;                  // SetSoundVolume's loudest
int SetSoundKind(int sound, SoundKind kind);      // the sound follows that kind's volume (Effect until set)
int SetSoundVolume(SoundKind kind, int volume);   // 0 (off) .. kFullVolume, on what plays too; 0 or -1

// ---- taps and clicks ----
enum class PointerDevice { Mouse, Finger };       // what made a pointer event
enum class PointerPhase { Down, Move, Up };       // pressed, moved while pressed, let go
struct PointerEvent { PointerPhase phase; int x; int y; PointerDevice device; };  // x, y in the 1000×600 picture
bool NextPointerEvent(PointerEvent& event);   // the next pointer event of this frame's pump, oldest first; false: none left
bool PointerEverUsed();                       // true from the first tap or click of the run on

// ---- keys, time, randomness ----
KeyState IsKeyDown(int code);                     // Held while the key is held
int GetMilliseconds();                            // since start, top bit cleared
int MillisecondsSince(int reading);               // now minus an earlier reading, right across the wrap
int RandomUpTo(int n);                            // uniform 0..n from the platform's MT19937
// The game's own rand: a fixed linear congruential generator, the same sequence on every machine.
void srand(unsigned int seed);                    // the next draws follow from seed; the program starts as srand(1)
int rand();                                       // 0..32767
// Calls rand() until its value lies in [low, high] (0 <= low <= high <= 32767) and returns that
// value, leaving the generator where those calls leave it; one call for a whole rejection loop.
int RandInRange(int low, int high);

}  // namespace platform
