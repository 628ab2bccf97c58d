#include "common/still_page.h"

#include "platform/platform.h"

namespace {

constexpr int kScreenWidth = 1000, kScreenHeight = 600;

}  // namespace

void StillPage::Forget() { kept_ = false; }

void StillPage::Show(const std::function<void()>& draw) {
    if (!tried_) {
        tried_ = true;
        picture_ = platform::MakeDrawTarget(kScreenWidth, kScreenHeight);
    }
    if (picture_ < 0) {
        draw();
        return;
    }
    if (!kept_) {
        kept_ = platform::SetDrawTarget(picture_) == 0;
        draw();
        platform::SetDrawTarget(platform::BackBuffer);
        if (!kept_) return;  // drawn straight to the screen
    }
    platform::DrawImage(0, 0, picture_, platform::Alpha::Ignored);
}
