// Screenshots of the four screens against the reference pictures in tests/screens/reference/.
//
// The references are written only on purpose: run the screens tests with
// YUME_WRITE_SCREEN_REFERENCES=1 to replace them with what the screens draw now, then look
// at every picture before committing it.
#include <filesystem>
#include <functional>
#include <string>

#include "common/game_types.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/menu_sequence.h"
#include "screens/title_sequence.h"
#include "support/reference_pictures.h"

namespace screens_test {
namespace {

namespace headless = platform::headless;

constexpr double differingShareLimit = 0.005;

std::filesystem::path ReferencePath(const std::string& name) {
    return testing_support::SourceTree() / "tests" / "screens" / "reference" / (name + ".png");
}

class ReferenceScreenshotTest : public ScreenTest {
protected:
    int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);

    // Runs `frames` frames of the screen and keeps the pixels of the last one.
    void Shoot(int frames, bool blackboard, const std::function<void()>& screen) {
        for (int frame = 0; frame < frames; ++frame) {
            if (frame + 1 == frames) headless::CaptureNextFrame();
            Frame([&] {
                if (blackboard) platform::DrawImage(0, 0, background, platform::Alpha::Used);
                screen();
            });
        }
    }

    void CompareWithReference(const std::string& name) {
        testing_support::CompareWithReference(ReferencePath(name), differingShareLimit);
    }
};

TEST_F(ReferenceScreenshotTest, LogoAtFullBrightness) {
    TitleSequence titles;
    GameScene scene = GameScene::Logo;
    bool hiddenMode = false;
    Shoot(129, false, [&] { titles.RunLogo(&scene, &hiddenMode); });
    ASSERT_EQ(ImageCalls("zuk.png").at(0).tint, 255) << "the first logo at full brightness";
    CompareWithReference("logo");
}

TEST_F(ReferenceScreenshotTest, TitleWithRaysAndPrompt) {
    TitleSequence titles;
    GameScene scene = GameScene::Title;
    Shoot(26 + 1 + 50 + 1 + 20, true, [&] { titles.RunTitle(&scene, 0); });
    ASSERT_EQ(ImageCalls("放射.png").size(), 1u) << "the rays turn";
    ASSERT_EQ(ImageCalls("PLEASE.png").size(), 1u);
    CompareWithReference("title");
}

TEST_F(ReferenceScreenshotTest, MenuOnTheMixedDrill) {
    testing_support::WriteFile(folder.path() / "source" / "file" / "math.asc", "27");
    MenuSequence menu;
    GameScene scene = GameScene::Menu;
    ModeRecord record;
    // Right and Down together on the first frame: from Subtraction to the cell diagonally across.
    headless::Advance(201);
    HoldFor(platform::KeyRight, 5);
    HoldFor(platform::KeyDown, 5);
    Shoot(3, true, [&] { menu.RunMenu(&scene, &record, 0); });
    ASSERT_EQ(menu.SelectedMode(), Mixed);
    CompareWithReference("menu");
}

TEST_F(ReferenceScreenshotTest, CountdownShowingThree) {
    MenuSequence menu;
    headless::Advance(1000);  // since the menu's last accepted key
    GameScene scene = GameScene::Countdown;
    Shoot(12, true, [&] { menu.RunCountdown(&scene, 0); });
    ASSERT_EQ(ImageCalls("3.png").size(), 1u) << "the first number";
    CompareWithReference("countdown");
}

}  // namespace
}  // namespace screens_test
