/*
 * Looks up both portrait pictures in the last frame; the trace names the expected one, and the
 * fatal count check protects the indexing after it.
 */
#include "screen_fixture.h"

namespace screens_test {

void ExpectMenuPortrait(bool hiddenMode) {
    const std::string shown = hiddenMode ? "seri.png" : "yume_w.png";
    const std::string notShown = hiddenMode ? "yume_w.png" : "seri.png";
    SCOPED_TRACE(shown);
    const auto portrait = ImageCalls(shown);
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].x, 800);
    EXPECT_EQ(portrait[0].y, 25);
    EXPECT_TRUE(ImageCalls(notShown).empty());
}

}  // namespace screens_test
