// The icon built into the executable: a 96 x 96 picture that SetWindowIcon(100) hands over.
#include <gtest/gtest.h>

#include "platform/internal.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/window_icon.h"

namespace {

// Runs without a fixture, so it starts and ends the platform itself; that also lets it call
// SetWindowIcon before any window exists.
TEST(WindowIcon, IsANinetySixPixelSquarePictureGivenOnlyForResource100) {
    ASSERT_GT(platform::kWindowIconSize, 0u) << "platform/icon/icon.png was not built in";
    const base::Result<platform::Pixels> icon =
        platform::internal::DecodePng(platform::kWindowIconBytes, platform::kWindowIconSize);
    // Fatal, because the size checks read through the result.
    ASSERT_TRUE(icon.Ok()) << icon.Reason();
    EXPECT_EQ(icon->width, 96);
    EXPECT_EQ(icon->height, 96);

    EXPECT_EQ(platform::SetWindowIcon(100), -1) << "before PlatformInit there is no window";
    platform::headless::Install();
    ASSERT_TRUE(platform::PlatformInit().Ok());
    EXPECT_EQ(platform::SetWindowIcon(100), 0);
    // With the platform running, -1 can only be due to the resource number.
    EXPECT_EQ(platform::SetWindowIcon(101), -1);
    platform::PlatformEnd();
}

}  // namespace
