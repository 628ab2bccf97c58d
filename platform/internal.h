// What the platform's own parts offer one another; the game never includes this.
//
// platform.cpp: lifetime and pumping. pointer.cpp: taps and clicks. drawing.cpp and picture_file.cpp: pictures.
// text.cpp: fonts. input_fields.cpp: the typed-character queue and the fields.
// sound.cpp, sound_effects.cpp, music.cpp: sounds on the mixer. random.cpp: RandomUpTo's and rand's generators. Tests include this
// header to reach the few helpers they check directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/result.h"
#include "platform/backend.h"
#include "platform/renderer.h"

struct _TTF_Font;

namespace platform::internal {

bool Started();          // between PlatformInit and PlatformEnd
bool ProcessMessages();  // polls the backend and hands typed events to the input fields; false once closed
Renderer& Drawing();      // the installed backend's renderer; only while started
const Paint& CurrentPaint();  // the tint and opacity in force

base::Result<Pixels> DecodePng(const unsigned char* bytes, std::size_t size);  // a whole PNG's pixels, or why not
base::Result<> LooksLikePicture(const char* path);  // an asset that opens and is framed like a whole PNG, or why not
base::Result<Pixels> ReadPicture(const char* path);  // a PNG through the asset file access; logs why not
bool DecodeNextPicture();                             // decodes the oldest pending picture; false if none
void ReleaseImages();                                 // at PlatformEnd: every picture handle

// A font, or a drawn line of text kept as a texture, that no frame asked for in this many
// frames (a second) is let go: the screens before hold nothing of the screen now shown.
constexpr std::uint64_t kFramesKeptIdle = 60;

int DefaultFontSize();
int TextWidth(const std::string& text);  // pixels of UTF-8 text in the default font and size
_TTF_Font* FontFor(const std::string& face, int size);  // opened on first use, kept while used; null if none
std::string FontIdentity(const std::string& face, int size);  // the font file and size the face draws with now; empty if none
bool CloseIdleFonts();                   // once a frame, after it is shown; true if it closed any
void ResetTextState();                   // at PlatformInit: default face and size
void ReleaseFonts();                     // at PlatformEnd: fonts and registrations

// Replaces the frame's pointer events with those of the contacts, keeping only the first press
// inside the picture (width x height) and its moves and release.
void TakeContacts(const std::vector<Contact>& contacts, int width, int height);
void ResetPointer();  // at PlatformInit: no contact down, no event, never used

void TakeTypedEvents(const std::vector<TypedEvent>& events);  // queue and apply to the active field
void ReleaseInputFields();                                     // at PlatformEnd

bool DecodeNextSound();  // decodes the oldest pending sound (opening the mixer first); false if none
void ReleaseSounds();    // at PlatformEnd: every sound, and the mixer if it was opened

void SeedRandomUpTo(std::uint32_t seed);  // at PlatformInit from the backend; tests pick a seed

}  // namespace platform::internal
