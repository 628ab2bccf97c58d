// The countdown screen: a step each 1000 ms on the menu's key clock, growing numbers, voices, Play.
#include <string>
#include <vector>

#include "common/game_types.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/menu_sequence.h"

namespace screens_test {
namespace {

namespace headless = platform::headless;

class CountdownScreenTest : public ScreenTest {
protected:
    MenuSequence menu;
    GameScene scene = GameScene::Countdown;

    void CountdownFrame(bool hiddenMode = false) {
        Frame([&] { menu.RunCountdown(&scene, hiddenMode); });
    }
    // The number picture drawn on the last frame ("3.png", "2.png", "1.png"), or "".
    static std::string NumberShown() {
        std::string shown;
        for (const char* name : {"3.png", "2.png", "1.png"})
            if (!ImageCalls(name).empty()) shown += name;
        return shown;
    }
    static std::vector<std::string> VoicesStarted() { return testing_support::SoundsStarted("セリフ/"); }
};

TEST_F(CountdownScreenTest, FirstStepWaitsFor1000MsSinceTheLastAcceptedArrow) {
    struct Case {
        int sinceArrow;
        const char* shown;
    };
    for (const Case c : {Case{999, ""}, Case{1000, "3.png"}, Case{2500, "3.png"}}) {
        SCOPED_TRACE(c.sinceArrow);
        MenuSequence fresh;  // its key clock starts now, as if an arrow was just accepted
        headless::Advance(c.sinceArrow);
        const size_t voices = VoicesStarted().size();
        Frame([&] { fresh.RunCountdown(&scene, false); });
        EXPECT_EQ(NumberShown(), c.shown);
        EXPECT_EQ(VoicesStarted().size(), voices + (*c.shown ? 1 : 0));
        // Nothing else but the portrait (the shell draws the blackboard).
        EXPECT_EQ(headless::LastFrame().size(), *c.shown ? 2u : 1u);
        EXPECT_EQ(ImageCalls("yume_w.png").size(), 1u);
        EXPECT_EQ(scene, GameScene::Countdown);
    }
}

TEST_F(CountdownScreenTest, ThreeSecondsFromTheFirstNumberToPlayWithEachVoiceOnce) {
    headless::Advance(menu.LastKeyTime() + 1000 - Now());
    struct Seen {
        int at;
        std::string shown;
        double scale;
    };
    std::vector<Seen> frames;
    int playAt = -1;
    for (int frame = 0; frame < 400 && scene == GameScene::Countdown; ++frame) {
        const int at = Now();
        CountdownFrame();
        const auto numbers = headless::LastFrame();
        double scale = 0.0;
        for (const auto& call : numbers)
            if (call.kind == DrawCall::RotatedImage) {
                scale = call.scale;
                EXPECT_EQ(call.x, 457);
                EXPECT_EQ(call.y, 293);
                EXPECT_EQ(call.cx, 156);
                EXPECT_EQ(call.cy, 156);
                EXPECT_EQ(call.angle, 0.0);
            }
        frames.push_back({at, NumberShown(), scale});
        if (scene == GameScene::Play) playAt = at;
    }
    ASSERT_NE(playAt, -1);
    ASSERT_EQ(frames.front().shown, "3.png");
    EXPECT_GE(playAt - frames.front().at, 3000);
    EXPECT_LE(playAt - frames.front().at, 3000 + 3 * 17);
    EXPECT_EQ(frames.back().shown, "") << "no picture for go";
    EXPECT_EQ(menu.LastKeyTime(), playAt);

    // Each number from 0.30 up by 0.05 a frame; the next number at least 1000 ms later.
    std::string current;
    int changedAt = 0;
    double expectedScale = 0.0;
    std::vector<std::string> order;
    for (const Seen& seen : frames) {
        if (seen.shown.empty()) continue;
        if (seen.shown != current) {
            if (!current.empty()) {
                EXPECT_GE(seen.at - changedAt, 1000);
            }
            current = seen.shown;
            changedAt = seen.at;
            order.push_back(current);
            expectedScale = 0.25;
        }
        expectedScale += 0.05;
        EXPECT_DOUBLE_EQ(seen.scale, expectedScale);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"3.png", "2.png", "1.png"}));
    EXPECT_EQ(VoicesStarted(), (std::vector<std::string>{"3.ogg", "2.ogg", "1.ogg", "go.ogg"}));
    for (const auto& event : headless::Sounds()) EXPECT_EQ(event.mode, platform::PlayMode::Background);

    // Go ends this countdown: the next one starts over, waiting for its 3.
    scene = GameScene::Countdown;
    CountdownFrame();
    EXPECT_EQ(NumberShown(), "");
    headless::Advance(playAt + 1000 - Now());
    CountdownFrame();
    EXPECT_EQ(NumberShown(), "3.png");
}

TEST_F(CountdownScreenTest, ANewCountdownStartsOverAndTheMenuGateIsOpenAfterIt) {
    headless::Advance(menu.LastKeyTime() + 1000 - Now());
    while (scene == GameScene::Countdown) CountdownFrame();
    // The menu after the drill finds its key clock at go, long past.
    headless::Advance(60000);
    GameScene menuScene = GameScene::Menu;
    ModeRecord record;
    HoldFor(platform::KeyEnter, 5);
    Frame([&] { menu.RunMenu(&menuScene, &record, 0); });
    EXPECT_EQ(menuScene, GameScene::Countdown);

    scene = GameScene::Countdown;
    CountdownFrame();  // more than 1000 ms since go: the 3 at once
    EXPECT_EQ(NumberShown(), "3.png");
    EXPECT_EQ(VoicesStarted().size(), 5u);
}

TEST_F(CountdownScreenTest, PortraitInEitherMode) {
    for (const bool hiddenMode : {false, true}) {
        CountdownFrame(hiddenMode);
        ExpectMenuPortrait(hiddenMode);
    }
}

}  // namespace
}  // namespace screens_test
