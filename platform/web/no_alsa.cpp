// Stands in for the desktop's quiet libasound (sdl/quiet_alsa.cpp) in a browser tab, whose sound
// goes through the page's Web Audio: there is no ALSA to print anything.
#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {

void QuietAlsa() {}

}  // namespace platform::sdl
