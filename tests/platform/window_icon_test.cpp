// The icon built into the executable: a 96 x 96 picture that SetWindowIcon(100) hands over.
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/core.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/window_icon.h"

namespace {

TEST(WindowIcon, IsANinetySixPixelSquarePictureGivenOnlyForResource100) {
    ASSERT_GT(platform::WindowIconSize, 0u) << "platform/icon/icon.png was not built in";
    SDL_Surface* icon = platform::core::DecodePng(platform::WindowIconBytes, platform::WindowIconSize);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 96);
    EXPECT_EQ(icon->h, 96);
    SDL_FreeSurface(icon);

    EXPECT_EQ(platform::SetWindowIcon(100), -1) << "before PlatformInit there is no window";
    platform::headless::Install();
    ASSERT_EQ(platform::PlatformInit(), 0);
    EXPECT_EQ(platform::SetWindowIcon(100), 0);
    EXPECT_EQ(platform::SetWindowIcon(101), -1);
    platform::PlatformEnd();
}

}  // namespace
