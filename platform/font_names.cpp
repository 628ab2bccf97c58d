// Family names come from the name table (family and typographic family), in UTF-16BE for
// the Unicode and Windows platforms and Mac Roman for the Macintosh one; the weight from the
// OS/2 table, or the bold flag when a font has none.
#include "platform/font_names.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdint>

namespace platform::internal {
namespace {

constexpr FT_UShort kFamilyName = 1;
constexpr FT_UShort kTypographicFamilyName = 16;

void AppendUtf8(std::string& text, std::uint32_t code) {
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | code >> 6);
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | code >> 12);
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | code >> 18);
        text += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// UTF-16BE to UTF-8; empty when the record is no well-formed UTF-16.
std::string FromUtf16(const FT_Byte* bytes, FT_UInt length) {
    std::string text;
    if (length % 2 != 0) return text;
    for (FT_UInt i = 0; i < length; i += 2) {
        std::uint32_t code = static_cast<std::uint32_t>(bytes[i] << 8 | bytes[i + 1]);
        if (code >= 0xD800 && code < 0xDC00 && i + 3 < length) {
            const std::uint32_t low = static_cast<std::uint32_t>(bytes[i + 2] << 8 | bytes[i + 3]);
            if (low < 0xDC00 || low >= 0xE000) return {};
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (code >= 0xD800 && code < 0xE000) {
            return {};
        }
        AppendUtf8(text, code);
    }
    return text;
}

// The name record in UTF-8, or empty when its encoding is not one a family name uses here:
// UTF-16BE (Unicode and Windows platforms) or the ASCII part of Mac Roman.
std::string DecodeName(const FT_SfntName& name) {
    if (name.platform_id == TT_PLATFORM_APPLE_UNICODE || name.platform_id == TT_PLATFORM_MICROSOFT) {
        return FromUtf16(name.string, name.string_len);
    }
    if (name.platform_id != TT_PLATFORM_MACINTOSH || name.encoding_id != TT_MAC_ID_ROMAN) return {};
    std::string text(reinterpret_cast<const char*>(name.string), name.string_len);
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) return {};
    }
    return text;
}

FontNames NamesOf(FT_Face face) {
    FontNames names;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0) continue;
        if (name.name_id != kFamilyName && name.name_id != kTypographicFamilyName) continue;
        std::string family = DecodeName(name);
        if (!family.empty() && std::find(names.families.begin(), names.families.end(), family) == names.families.end()) {
            names.families.push_back(std::move(family));
        }
    }
    if (names.families.empty() && face->family_name != nullptr) names.families.push_back(face->family_name);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 != nullptr && os2->version != 0xFFFF && os2->usWeightClass != 0) {
        names.weight = os2->usWeightClass;
    } else if ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) {
        names.weight = 700;
    }
    return names;
}

}  // namespace

std::optional<FontNames> ReadFontNames(const std::vector<unsigned char>& bytes) {
    if (bytes.empty()) return std::nullopt;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    std::optional<FontNames> names;
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) == 0) {
        names = NamesOf(face);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return names;
}

}  // namespace platform::internal
