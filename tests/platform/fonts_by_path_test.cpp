// The browser's font names, read from the font file itself, must be the names fontconfig gives
// the desktop: the game asks for its face by family, and a name only one of them knew would
// leave the browser's text undrawn.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fcfreetype.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/font_files.h"

namespace {

// The families fontconfig lists for the file, as the desktop registers them.
std::vector<std::string> FontconfigFamilies(const std::string& file) {
    std::vector<std::string> families;
    FcPattern* pattern = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.c_str()), 0, nullptr, nullptr);
    FcChar8* family = nullptr;
    for (int i = 0; pattern != nullptr && FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        families.emplace_back(reinterpret_cast<const char*>(family));
    if (pattern != nullptr) FcPatternDestroy(pattern);
    return families;
}

TEST(FontsByPath, AFontIsKnownByTheFamiliesFontconfigGivesItAndItsWeight) {
    const std::string file = std::string(YUME_SOURCE_DIR) + "/source/kokubanB.ttf";
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    FT_Face face = nullptr;
    ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
    const base::Result<platform::RegisteredFont> described = platform::DescribeFace(face, file.c_str());
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    ASSERT_TRUE(described) << described.Reason();

    std::vector<std::string> read = described->families, listed = FontconfigFamilies(file);
    std::sort(read.begin(), read.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(read, listed);
    EXPECT_NE(std::find(read.begin(), read.end(), "こくばん"), read.end());
    EXPECT_FALSE(described->file.embolden) << "the blackboard font is semibold already";
    EXPECT_EQ(described->file.path, file);
}

}  // namespace
