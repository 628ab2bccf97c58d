// The menu's corner: who plays now, written in the corner's own chalk sizes.
#include "players/player_corner.h"

#include "platform/platform.h"

namespace {

constexpr const char* kHint = "Pキー：プレイヤー";
constexpr const char* kTapHint = "タップ：プレイヤー";  // from the first tap on: a tablet has no P

const char* Hint() { return platform::PointerEverUsed() ? kTapHint : kHint; }

}  // namespace

void DrawPlayerCorner(const players::Roster& roster) {
    const unsigned int white = chalk::Colour(chalk::kWhite);
    if (players::OnlyUnnamedPlayer(roster)) {
        platform::SetDefaultFontSize(chalk::kCornerLoneHintSize);
        platform::DrawText(kPlayerCornerLoneHint.x, kPlayerCornerLoneHint.y, white, "%s", Hint());
        return;
    }
    platform::SetDefaultFontSize(chalk::kCornerNameSize);
    platform::DrawText(kPlayerCornerName.x, kPlayerCornerName.y, chalk::Colour(chalk::kYellow), "%s",
                       players::ShownName(*players::CurrentPlayer(roster)).c_str());
    platform::SetDefaultFontSize(chalk::kCornerHintSize);
    platform::DrawText(kPlayerCornerHint.x, kPlayerCornerHint.y, white, "%s", Hint());
}
