// What the platform's own parts offer one another; the game never includes this.
//
// core (platform.cpp, drawing.cpp, text.cpp): lifetime, pumping, drawing, fonts.
// input_fields.cpp: the typed-character queue and the fields. sound.cpp: sounds and voices.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"

namespace platform::internal {

// core: polls the backend and hands typed events to the input fields; false once closed.
bool ProcessMessages();
// core: draws UTF-8 text exactly (no formatting) in the default font and size.
void DrawUtf8(int x, int y, unsigned int colour, const std::string& text);
// core: a filled rectangle in the colour, under the current tint and blend.
void FillRect(int x, int y, int width, int height, unsigned int colour);
int DefaultFontSize();
// core: width in pixels of UTF-8 text in the default font and size.
int TextWidth(const std::string& text);
// core: records a draw call for tests (kept only by the headless backend).
void RecordDraw(const headless::DrawCall& call);
bool Started();  // between PlatformInit and PlatformEnd

// input_fields.cpp
void TakeTypedEvents(const std::vector<TypedEvent>& events);  // queue and apply to the active field
void ReleaseInputFields();                                     // at PlatformEnd

// sound.cpp
void StartSound();     // at PlatformInit: opens the audio device, or stays silent
void ReleaseSounds();  // at PlatformEnd

}  // namespace platform::internal
