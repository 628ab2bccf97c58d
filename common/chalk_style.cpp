/*
 * Turns a page's named chalk colours into the platform's colour values.
 */
#include "common/chalk_style.h"

#include "platform/platform.h"

namespace chalk {

unsigned int Colour(Rgb rgb) { return platform::MakeColor(rgb.red, rgb.green, rgb.blue); }

}  // namespace chalk
