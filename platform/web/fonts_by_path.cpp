// Stands in for fontconfig (../installed_fonts.cpp) in a browser tab: the fonts the game
// registers, known by the names in their own files, and the one fixed-pitch Japanese face the
// page carries for every other face. The desktop's tests build it too, to hold its answers to
// fontconfig's (tests/platform/fonts_by_path_test.cpp).
//
// Without fontconfig, a font's families are read from its name table as fontconfig would give
// them: the family (and typographic family) names in every language the file holds, and its
// weight from the OS/2 table.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "base/log.h"
#include "base/utf8.h"
#include "platform/font_files.h"

namespace platform {
namespace {

constexpr FT_UShort kFamilyName = 1;             // the name table's family
constexpr FT_UShort kTypographicFamilyName = 16;  // the family of a font with more than four styles
constexpr FT_UShort kSemiBold = 600;              // the weight the game asks for
// What a desktop's fontconfig finds for a face no font bears: the page carries it beside the
// game's data (the working folder), cut down to the characters the game writes.
constexpr const char* kFixedPitchJapanese = "fonts/fixed-pitch-japanese.ttf";

// A Windows Unicode name: UTF-16 big-endian, surrogate pairs joined.
std::string NameText(const FT_SfntName& name) {
    std::string text;
    for (FT_UInt at = 0; at + 1 < name.string_len; at += 2) {
        char32_t unit = static_cast<char32_t>(name.string[at] << 8 | name.string[at + 1]);
        if (unit >= 0xD800 && unit < 0xDC00 && at + 3 < name.string_len) {
            const char32_t low = static_cast<char32_t>(name.string[at + 2] << 8 | name.string[at + 3]);
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        base::AppendUtf8(text, unit);
    }
    return text;
}

// The face is lighter than the game's 600, so its strokes are emboldened as fontconfig's weight says.
bool LighterThanSemiBold(FT_Face face) {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    return os2 != nullptr && os2->usWeightClass < kSemiBold;
}

}  // namespace

base::Result<RegisteredFont> DescribeFace(FT_Face face, const char* path) {
    RegisteredFont described;
    described.file.path = path;
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name{};
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.platform_id != TT_PLATFORM_MICROSOFT ||
            name.encoding_id != TT_MS_ID_UNICODE_CS ||
            (name.name_id != kFamilyName && name.name_id != kTypographicFamilyName))
            continue;
        std::string family = NameText(name);
        if (std::find(described.families.begin(), described.families.end(), family) == described.families.end())
            described.families.push_back(std::move(family));
    }
    if (described.families.empty() && face->family_name != nullptr) described.families.emplace_back(face->family_name);
    if (described.families.empty()) return base::Failure{"the font names no family"};
    described.file.embolden = LighterThanSemiBold(face);
    return described;
}

std::optional<FaceFile> FindInstalledFace(const std::string& name) {
    base::Log("no font bears the face \"%s\"; using the fixed-pitch Japanese face", name.c_str());
    FaceFile face;
    face.path = kFixedPitchJapanese;
    FT_Library library = nullptr;
    FT_Face opened = nullptr;
    if (FT_Init_FreeType(&library) != 0) return std::nullopt;
    if (FT_New_Face(library, face.path.c_str(), 0, &opened) != 0) {
        FT_Done_FreeType(library);
        base::Log("no fixed-pitch Japanese face at %s", face.path.c_str());
        return std::nullopt;
    }
    face.embolden = LighterThanSemiBold(opened);
    FT_Done_Face(opened);
    FT_Done_FreeType(library);
    return face;
}

}  // namespace platform
