/*
 * Both functions branch on platform::PointerEverUsed(), so the button takes taps only in a run
 * that draws it, while R is read either way.
 */
#include "players/family_report_key.h"

#include "common/chalk_button.h"
#include "platform/platform.h"

namespace {

constexpr chalk::Point kHintPlace{520, 45};  // as the records page's count of drills stands
constexpr const char* kHint = "R：みんなの レポート";
constexpr const char* kLabel = "みんなの レポート";

}  // namespace

bool FamilyReportAsked(PageKeys& keys, const Taps& taps) {
    const bool pressed = keys.Pressed({platform::KeyR}) == platform::KeyR;
    return pressed || (platform::PointerEverUsed() && taps.Tapped(kFamilyReportBox));
}

void DrawFamilyReportKey(const Taps& taps) {
    if (platform::PointerEverUsed()) {
        DrawButton(kFamilyReportBox, kLabel, chalk::kButtonLabelSize, taps.Pressing(kFamilyReportBox));
        return;
    }
    // The hint's point lies inside the button's box (x 520 to 750, y 30 to 76), so the return
    // above keeps one from being drawn over the other.
    platform::SetDefaultFontSize(chalk::kKeyHintSize);
    platform::DrawText(kHintPlace.x, kHintPlace.y, chalk::Colour(chalk::kWhite), "%s", kHint);
}
