// The one reading of UTF-8 and its one writing agree on every length of character.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8, WrittenCharactersReadBackWithTheirLength) {
    const struct {
        char32_t point;
        const char* bytes;
    } cases[] = {
        {U'A', "A"}, {U'é', "é"}, {U'ゆ', "ゆ"}, {U'ー', "ー"}, {U'𠮷', "𠮷"}, {U'😀', "😀"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        std::string text;
        base::AppendUtf8(text, c.point);
        EXPECT_EQ(text, c.bytes);
        const std::optional<base::Utf8Character> read = base::Utf8CharacterAt(text, 0);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->point, c.point);
        EXPECT_EQ(read->length, text.size());
    }
}

}  // namespace
