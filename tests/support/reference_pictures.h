// Comparing the headless backend's last kept frame with a reference picture on disk.
//
//   headless::CaptureNextFrame(); ...run a frame...
//   testing_support::CompareWithReference(folder / "menu.png", 0.005);
//
// References are written only on purpose: with YUME_WRITE_SCREEN_REFERENCES=1 the frame
// replaces the picture and the test is skipped; look at every picture before committing it.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/headless.h"
#include "support/screenshot_compare.h"

namespace testing_support {

inline void CompareWithReference(const std::filesystem::path& reference, double differingShareLimit) {
    SDL_Surface* shot = platform::headless::Screenshot();
    ASSERT_NE(shot, nullptr);
    if (std::getenv("YUME_WRITE_SCREEN_REFERENCES")) {
        ASSERT_TRUE(platform::headless::SaveScreenshot(reference.string()));
        GTEST_SKIP() << "wrote " << reference;
    }
    SDL_Surface* expected = IMG_Load(reference.string().c_str());
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference;
    const double share = DifferingShare(shot, expected);
    SDL_FreeSurface(expected);
    EXPECT_LE(share, differingShareLimit) << reference.filename() << ": share of differing pixels";
}

}  // namespace testing_support
