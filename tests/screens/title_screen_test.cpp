// The title screen: the slide, the growth, the rays and blinking prompt, Space and its sound.
#include <cmath>

#include "common/common_state.h"
#include "common/game_types.h"
#include "common/settings.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/title_sequence.h"

namespace screens_test {
namespace {

namespace headless = platform::headless;

// A title sequence as the logo screen leaves it; the title is the only screen run here.
class TitleScreenTest : public ScreenTest {
protected:
    TitleSequence titles;
    GameScene scene = GameScene::Title;

    void TitleFrame(bool hiddenMode = false) {
        Frame([&] { titles.RunTitle(&scene, hiddenMode); });
    }
    // The scale the last frame drew the title picture at.
    static double TitleScale() { return ImageCalls("タイトル.png").at(0).scale; }
    // Runs title frames until the phase work of the next frame is phase 3: the title grows
    // until it passes full size, and the frame after it notices that; returns the count.
    int RunUntilPhase3() {
        int frames = 0;
        do {
            TitleFrame();
            ++frames;
        } while (TitleScale() <= 1.0 && frames < 200);
        TitleFrame();
        return frames + 1;
    }
};

TEST_F(TitleScreenTest, PortraitSlidesIn26FramesThenTitleGrowsIn50Steps) {
    for (int frame = 1; frame <= 26; ++frame) {
        TitleFrame();
        SCOPED_TRACE(frame);
        const auto portrait = ImageCalls("yume_微笑.png");
        ASSERT_EQ(portrait.size(), 1u);
        EXPECT_EQ(portrait[0].x, 900 - 10 * frame);
        EXPECT_EQ(portrait[0].y, 18);
        EXPECT_EQ(TitleScale(), 0.0);
    }
    TitleFrame();  // the 27th frame switches to phase 2, the portrait at rest
    EXPECT_EQ(ImageCalls("yume_微笑.png").at(0).x, 640);
    EXPECT_EQ(TitleScale(), 0.0);

    double expected = 0.0;
    for (int step = 1; step <= 50; ++step) {
        TitleFrame();
        expected += 0.02;
        SCOPED_TRACE(step);
        EXPECT_EQ(ImageCalls("yume_微笑.png").at(0).x, 640);
        const auto title = ImageCalls("タイトル.png");
        ASSERT_EQ(title.size(), 1u);
        EXPECT_EQ(title[0].scale, expected);
        EXPECT_EQ(title[0].x, 350);
        EXPECT_EQ(title[0].y, 300);
        EXPECT_EQ(title[0].cx, 270);
        EXPECT_EQ(title[0].cy, 190);
        EXPECT_TRUE(ImageCalls("放射.png").empty());
    }
    EXPECT_GT(TitleScale(), 1.0);
    EXPECT_LT(TitleScale(), 1.0 + 1e-12);
    TitleFrame();  // passes 1.0: switches to phase 3 without another step
    EXPECT_EQ(TitleScale(), expected);
    EXPECT_TRUE(ImageCalls("放射.png").empty());
    TitleFrame();
    EXPECT_EQ(ImageCalls("放射.png").size(), 1u);
}

// Two calls in one frame, the second `sinceStep` ms after the first, which always steps
// (frames are 16 ms or more apart): the second steps again only past 10 ms.
TEST_F(TitleScreenTest, GrowthAndRotationNeedMoreThan10MsSinceTheLastStep) {
    struct Case {
        int sinceStep;
        bool steps;
    };
    const Case cases[] = {{0, false}, {10, false}, {11, true}, {17, true}};
    const auto twoCallsApart = [&](int sinceStep) {
        Frame([&] {
            titles.RunTitle(&scene, false);
            headless::Advance(sinceStep);
            titles.RunTitle(&scene, false);
        });
    };
    for (int i = 0; i < 30; ++i) TitleFrame();
    ASSERT_GT(TitleScale(), 0.0) << "growing";
    for (const Case c : cases) {
        SCOPED_TRACE(c.sinceStep);
        twoCallsApart(c.sinceStep);
        const auto title = ImageCalls("タイトル.png");
        ASSERT_EQ(title.size(), 2u);
        ASSERT_LT(title[1].scale, 1.0) << "still growing";
        EXPECT_EQ(title[1].scale, c.steps ? title[0].scale + 0.02 : title[0].scale);
    }
    RunUntilPhase3();
    for (const Case c : cases) {
        SCOPED_TRACE(c.sinceStep);
        twoCallsApart(c.sinceStep);
        const auto rays = ImageCalls("放射.png");
        ASSERT_EQ(rays.size(), 2u);
        EXPECT_DOUBLE_EQ(rays[1].angle - rays[0].angle, c.steps ? 0.5 * 3.14 / 180 : 0.0);
        EXPECT_EQ(rays[1].x, 500);
        EXPECT_EQ(rays[1].y, 300);
        EXPECT_EQ(rays[1].cx, 750);
        EXPECT_EQ(rays[1].cy, 750);
        EXPECT_EQ(rays[1].scale, 1.0);
    }
}

TEST_F(TitleScreenTest, PromptShows500MsThenHidesUntilTheNextCycle) {
    RunUntilPhase3();
    int cycleStart = Now();
    TitleFrame();  // the first phase-3 frame starts the first cycle, prompt hidden
    EXPECT_TRUE(ImageCalls("PLEASE.png").empty());
    int shown = 0, hidden = 0, cycles = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int at = Now();
        TitleFrame();
        const bool visible = !ImageCalls("PLEASE.png").empty();
        const int since = at - cycleStart;
        SCOPED_TRACE(since);
        EXPECT_EQ(visible, since < 500);
        if (since > 1000) {  // this frame starts the next cycle
            cycleStart = at;
            ++cycles;
        }
        (visible ? shown : hidden) += 1;
        if (visible) {
            EXPECT_EQ(ImageCalls("PLEASE.png").at(0).x, 120);
        }
    }
    EXPECT_GE(cycles, 4);
    EXPECT_NEAR(shown, hidden, 30);  // about half the time each
}

TEST_F(TitleScreenTest, SpaceIsIgnoredUntilPhase3AndAcceptedOnItsFirstFrame) {
    headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 100000);
    const int frames = RunUntilPhase3();
    EXPECT_EQ(frames, 26 + 1 + 50 + 1);
    EXPECT_EQ(scene, GameScene::Title);
    EXPECT_EQ(SoundStarts("button04.mp3"), 0);
    TitleFrame();
    EXPECT_EQ(scene, GameScene::Menu);
}

TEST_F(TitleScreenTest, SpaceStopsTheMusicAndTheMenuFollowsOnlyAfterTheButtonSound) {
    TitleFrame();
    EXPECT_EQ(SoundStarts("土曜日.mp3"), 1);
    RunUntilPhase3();
    for (int i = 0; i < 30; ++i) TitleFrame();
    EXPECT_EQ(SoundStarts("土曜日.mp3"), 1) << "started once, on the first title frame";
    EXPECT_EQ(SoundStops("土曜日.mp3"), 0);

    HoldFor(platform::KeySpace, 10);
    const int pressed = Now();
    platform::ClearScreen();
    titles.RunTitle(&scene, 0);
    const int returned = Now();
    EXPECT_EQ(scene, GameScene::Menu);
    platform::FlipScreen();

    const auto& sounds = headless::Sounds();
    ASSERT_GE(sounds.size(), 3u);
    const auto& stop = sounds[sounds.size() - 2];
    const auto& button = sounds.back();
    EXPECT_EQ(stop.path, "source/サウンド/土曜日.mp3");
    EXPECT_FALSE(stop.started);
    EXPECT_EQ(button.path, "source/サウンド/button04.mp3");
    EXPECT_TRUE(button.started);
    EXPECT_EQ(button.mode, platform::PlayMode::WaitToEnd);
    EXPECT_EQ(button.time, pressed);
    EXPECT_GT(returned, pressed) << "the call waits while the button sound plays";
    // The rest of that frame is still drawn.
    EXPECT_EQ(ImageCalls("タイトル.png").size(), 1u);
    EXPECT_EQ(ImageCalls("yume_微笑.png").size(), 1u);
}

TEST_F(TitleScreenTest, HiddenModeSlidesTheAlternatePortrait) {
    struct Case {
        bool hiddenMode;
        const char* shown;
        const char* notShown;
    };
    for (const Case c : {Case{false, "yume_微笑.png", "seri.png"}, Case{true, "seri.png", "yume_微笑.png"}}) {
        SCOPED_TRACE(c.shown);
        TitleSequence sequence = titles;  // as constructed, without loading everything again
        GameScene runScene = GameScene::Title;
        for (int frame = 1; frame <= 30; ++frame) {
            Frame([&] { sequence.RunTitle(&runScene, c.hiddenMode); });
            const auto portrait = ImageCalls(c.shown);
            ASSERT_EQ(portrait.size(), 1u);
            EXPECT_EQ(portrait[0].x, std::max(640, 900 - 10 * frame));
            EXPECT_TRUE(ImageCalls(c.notShown).empty());
        }
    }
}

// Less motion: from the first frame the portrait rests, the title stands at the size its growth
// ends at, and the rays stay unturned however long the title shows; Space still leads on.
TEST_F(TitleScreenTest, LessMotionShowsEverythingAtRestWithTheRaysUnturned) {
    Settings settings;
    settings.lessMotion = true;
    static_cast<void>(ChangeSettings(settings));
    for (int frame = 1; frame <= 120; ++frame) {
        TitleFrame();
        SCOPED_TRACE(frame);
        EXPECT_EQ(ImageCalls("yume_微笑.png").at(0).x, 640);
        EXPECT_GT(TitleScale(), 1.0);
        EXPECT_LT(TitleScale(), 1.0 + 1e-12);
        const auto rays = ImageCalls("放射.png");
        ASSERT_EQ(rays.size(), 1u);
        EXPECT_EQ(rays[0].angle, 0.0);
    }
    HoldFor(platform::KeySpace, 100);
    TitleFrame();
    EXPECT_EQ(scene, GameScene::Menu);
    ResetCommon();
}

}  // namespace
}  // namespace screens_test
