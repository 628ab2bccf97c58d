/*
 * Draws a page once into an off-screen picture and copies it to the screen until Forget.
 */
#include "common/still_page.h"

#include "common/chalk_style.h"
#include "platform/platform.h"

void StillPage::Forget() { kept_ = false; }

void StillPage::Show(const std::function<void()>& draw) {
    if (!tried_) {
        tried_ = true;
        picture_ = platform::MakeDrawTarget(chalk::kPictureWidth, chalk::kPictureHeight);
    }
    if (picture_ < 0) {
        draw();
        return;
    }
    if (!kept_) {
        // If the target is refused, draw still runs and the next frame tries again.
        kept_ = platform::SetDrawTarget(picture_) == 0;
        draw();
        platform::SetDrawTarget(platform::BackBuffer);
        if (!kept_) return;  // drawn straight to the screen
    }
    platform::DrawImage(0, 0, picture_, platform::Alpha::Ignored);
}
