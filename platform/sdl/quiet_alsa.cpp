// SDL opens libasound itself and lets it print "ALSA lib ..." lines for every device it probes;
// on a machine without a sound card that is eight lines of noise before the game's one line
// saying it plays silently. The handler is process-wide, and SDL's dlopen finds this same
// library, so setting it here silences SDL's use of it too.
#include <alsa/asoundlib.h>

#include "platform/sdl/sdl_backend.h"

namespace platform::sdl {
namespace {

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void QuietAlsa() { snd_lib_error_set_handler(&IgnoreAlsaError); }

}  // namespace platform::sdl
