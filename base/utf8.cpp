/*
 * Decodes the one character at a byte offset, refusing malformed bytes, and encodes a code point
 * back into bytes; the two directions share no state, and only the decoder checks what it is
 * given.
 */
#include "base/utf8.h"

namespace base {

std::optional<Utf8Character> Utf8CharacterAt(std::string_view text, std::size_t at) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return Utf8Character{1, lead};
    // The second byte's range rules out overlong forms, surrogates and points past U+10FFFF.
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t point = 0;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of points below
    // 0x80.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        // E0 80 80 would spell U+0000 in three bytes; starting at 0xA0 makes U+0800 the smallest
        // point here.
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return std::nullopt;
    }
    // The length is tested first, so a sequence cut short by the end of the text is refused before
    // its second byte is read.
    if (at + length > text.size() || byte(at + 1) < low || byte(at + 1) > high) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return std::nullopt;
        // Each trail byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    return Utf8Character{length, point};
}

// The point is not checked: U+D800 would become ED A0 80, which Utf8CharacterAt refuses.
void AppendUtf8(std::string& text, char32_t point) {
    if (point < 0x80) {
        text += static_cast<char>(point);
    } else if (point < 0x800) {
        text += static_cast<char>(0xC0 | (point >> 6));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        text += static_cast<char>(0xE0 | (point >> 12));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (point >> 18));
        text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace base
