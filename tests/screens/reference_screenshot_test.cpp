// Screenshots of the four screens against the reference pictures in tests/screens/reference/.
//
// The references are written only on purpose: run the screens tests with
// YUME_WRITE_SCREEN_REFERENCES=1 to replace them with what the screens draw now, then look
// at every picture before committing it.
#include <filesystem>
#include <string>

#include "common/game_types.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "support/reference_pictures.h"
#include "support/scene_session.h"

namespace screens_test {
namespace {

namespace headless = platform::headless;

constexpr double differingShareLimit = 0.005;

std::filesystem::path ReferencePath(const std::string& name) {
    return testing_support::SourceTree() / "tests" / "screens" / "reference" / (name + ".png");
}

// Each screen as the frame loop runs it: the scene table draws the board under every
// screen but the logo.
class ReferenceScreenshotTest : public testing_support::SceneSession {
protected:
    // Runs `frames` frames of the scene and keeps the pixels of the last one.
    void Shoot(GameScene scene, int frames) {
        game.scene = scene;
        for (int frame = 0; frame < frames; ++frame) {
            if (frame + 1 == frames) headless::CaptureNextFrame();
            SceneFrame();
        }
        ASSERT_EQ(game.scene, scene) << "the screen did not move on";
    }

    void CompareWithReference(const std::string& name) {
        testing_support::CompareWithReference(ReferencePath(name), differingShareLimit);
    }
};

TEST_F(ReferenceScreenshotTest, LogoAtFullBrightness) {
    Shoot(GameScene::Logo, 129);
    ASSERT_EQ(ImageCalls("zuk.png").at(0).tint, 255) << "the first logo at full brightness";
    CompareWithReference("logo");
}

TEST_F(ReferenceScreenshotTest, TitleWithRaysAndPrompt) {
    Shoot(GameScene::Title, 26 + 1 + 50 + 1 + 20);
    ASSERT_EQ(ImageCalls("放射.png").size(), 1u) << "the rays turn";
    ASSERT_EQ(ImageCalls("PLEASE.png").size(), 1u);
    CompareWithReference("title");
}

TEST_F(ReferenceScreenshotTest, MenuOnTheMixedDrill) {
    testing_support::WriteFile(folder.path() / "source" / "file" / "math.asc", "27");
    // Right and Down together on the first frame: from Subtraction to the cell diagonally across.
    headless::Advance(201);
    HoldFor(platform::KeyRight, 5);
    HoldFor(platform::KeyDown, 5);
    Shoot(GameScene::Menu, 3);
    ASSERT_EQ(game.menu.SelectedMode(), Mixed);
    CompareWithReference("menu");
}

// The cursor where every run starts, on the other column and row than the mixed drill's: with
// menu.png, both columns and both rows of the grid are seen highlighted.
TEST_F(ReferenceScreenshotTest, MenuOnTheSubtractionDrill) {
    testing_support::WriteFile(folder.path() / "source" / "file" / "math_hikizan.asc", "31");
    Shoot(GameScene::Menu, 3);
    ASSERT_EQ(game.menu.SelectedMode(), Subtraction);
    CompareWithReference("menu-subtraction");
}

TEST_F(ReferenceScreenshotTest, CountdownShowingThree) {
    headless::Advance(1000);  // since the menu's last accepted key
    Shoot(GameScene::Countdown, 12);
    ASSERT_EQ(ImageCalls("3.png").size(), 1u) << "the first number";
    CompareWithReference("countdown");
}

}  // namespace
}  // namespace screens_test
