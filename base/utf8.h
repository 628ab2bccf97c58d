// Well-formed UTF-8, read one character at a time: the game's one check of text it did not make
// (a typed name, a line of a file, a character from the input method).
//
//   for (std::size_t at = 0; at < text.size();) {
//       const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(text, at);
//       if (!character) { ... a byte that is not text ...; ++at; continue; }
//       ... character->point ...
//       at += character->length;
//   }
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace base {

struct Utf8Character {
    std::size_t length;  // 1 to 4 bytes
    char32_t point;      // the code point
};

// The character at text[at]; nothing when the bytes there are not one well-formed character
// (a stray byte, a sequence cut short, an overlong form, a surrogate, or past U+10FFFF).
std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at);
// Adds the code point to the text as UTF-8 (one to four bytes); the caller passes a character.
void AppendUtf8(std::string& text, char32_t point);

}  // namespace base
