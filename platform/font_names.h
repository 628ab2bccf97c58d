// What a font file says about itself: its family names and weight, read with FreeType from
// bytes, so that a font inside an asset archive can be registered as well as a loose one.
//
// ReadFontNames returns nothing when the bytes are no font FreeType can open.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::internal {

struct FontNames {
    std::vector<std::string> families;  // UTF-8, every family name the file gives, in any language
    int weight = 400;                   // 100..900; 600 is the weight the game draws in
};

std::optional<FontNames> ReadFontNames(const std::vector<unsigned char>& bytes);  // face 0 of the file

}  // namespace platform::internal
