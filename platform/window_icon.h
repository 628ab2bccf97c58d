// The window icon built into the executable: the bytes of platform/icon/icon.png, turned
// into an array by the build (platform/icon/embed_icon.cmake). Empty until that picture exists.
#pragma once

#include <cstddef>

namespace platform {

extern const unsigned char kWindowIconBytes[];  // a PNG file's bytes
extern const std::size_t kWindowIconSize;       // 0: no icon was built in

}  // namespace platform
