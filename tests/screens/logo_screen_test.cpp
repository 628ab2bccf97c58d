// The logo screen: fade levels, the step gate, the hidden key combination, the hand-over.
#include <algorithm>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "platform/platform.h"
#include "screen_fixture.h"
#include "screens/title_sequence.h"

namespace screens_test {
namespace {

using platform::headless::HoldKey;

// The levels one logo shows on its stepping frames: 2 up to 256, then 3 down to -2.
std::vector<int> OneLogoLevels() {
    std::vector<int> levels;
    for (int level = 2; level <= 256; level += 2) levels.push_back(level);
    for (int level = 253; level >= -2; level -= 3) levels.push_back(level);
    return levels;
}

int Clamped(int level) { return std::clamp(level, 0, 255); }

class LogoScreenTest : public ScreenTest {
protected:
    TitleSequence titles;
    GameScene scene = GameScene::Logo;
    bool hiddenMode = false;

    void LogoFrame() {
        Frame([&] { titles.RunLogo(&scene, &hiddenMode); });
    }
    // Runs the logo screen to its end; returns the frames it took.
    int RunWholeLogo() {
        int frames = 0;
        while (scene == GameScene::Logo && frames < 1000) {
            LogoFrame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(LogoScreenTest, EachLogoTakes214StepsThroughItsLevelsAndTheTitleFollows) {
    struct Shown {
        std::string picture;
        int tint, opacity;
    };
    std::vector<Shown> shown;
    while (scene == GameScene::Logo && shown.size() < 1000) {
        LogoFrame();
        const auto first = ImageCalls("zuk.png");
        const auto second = ImageCalls("zoriv.png");
        ASSERT_EQ(first.size() + second.size(), 1u) << "frame " << shown.size();
        const DrawCall& call = first.empty() ? second[0] : first[0];
        EXPECT_EQ(call.x, first.empty() ? 250 : 260);
        EXPECT_EQ(call.y, first.empty() ? 180 : 100);
        shown.push_back({first.empty() ? "zoriv.png" : "zuk.png", call.tint, call.opacity});
    }

    // Frame 0 only takes the clock reading; then one step per frame at 60 frames a second.
    // The levels reach the platform unclamped (256, -2); what it draws with is clamped.
    const std::vector<int> steps = OneLogoLevels();
    ASSERT_EQ(steps.size(), 214u);
    ASSERT_EQ(shown.size(), 1 + 2 * steps.size());
    EXPECT_EQ(shown[0].picture, "zuk.png");
    EXPECT_EQ(shown[0].tint, 0);
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        const Shown& first = shown[1 + i];
        const Shown& second = shown[1 + steps.size() + i];
        EXPECT_EQ(first.picture, "zuk.png");
        // The first logo's last step ends it: drawn at level 0, the second logo comes next.
        EXPECT_EQ(first.tint, i + 1 == steps.size() ? 0 : Clamped(steps[i]));
        EXPECT_EQ(first.opacity, first.tint);
        EXPECT_EQ(second.picture, "zoriv.png");
        EXPECT_EQ(second.tint, Clamped(steps[i]));
        EXPECT_EQ(second.opacity, second.tint);
    }
    EXPECT_EQ(scene, GameScene::Title);
    EXPECT_FALSE(hiddenMode);

    // The title starts afresh: its entry work (the music) on its first frame.
    EXPECT_EQ(SoundStarts("土曜日.mp3"), 0);
    Frame([&] { titles.RunTitle(&scene, hiddenMode); });
    EXPECT_EQ(SoundStarts("土曜日.mp3"), 1);
    EXPECT_EQ(ImageCalls("yume_微笑.png").at(0).x, 890) << "the portrait's slide starts";
}

// Two calls in one frame, the second `sinceStep` ms after the first, which always steps
// (frames are 16 ms or more apart): the second steps again only past 10 ms.
TEST_F(LogoScreenTest, AStepNeedsMoreThan10MsSinceTheLastOne) {
    LogoFrame();
    for (int i = 0; i < 20; ++i) LogoFrame();
    struct Case {
        int sinceStep;
        bool steps;
    };
    for (const Case c : {Case{0, false}, Case{10, false}, Case{11, true}, Case{16, true}}) {
        SCOPED_TRACE(c.sinceStep);
        const int before = ImageCalls("zuk.png").back().opacity;  // the level the last call left
        Frame([&] {
            titles.RunLogo(&scene, &hiddenMode);
            platform::headless::Advance(c.sinceStep);
            titles.RunLogo(&scene, &hiddenMode);
        });
        const auto calls = ImageCalls("zuk.png");
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].opacity, before + 2);
        EXPECT_EQ(calls[1].opacity, c.steps ? before + 4 : before + 2);
    }
}

// Z, U and K held together on any logo frame switch the run to hidden mode; nothing else does.
TEST_F(LogoScreenTest, HiddenCombinationOnlyWhenHeldTogetherDuringTheLogos) {
    struct Hold {
        int code, from, to;
    };
    struct Case {
        const char* what;
        std::vector<Hold> holds;
        bool expected;
    };
    const int second = 5000;  // well inside the second logo
    const int title = 7500;   // the logos are over by then
    const Case cases[] = {
        {"all three in the first logo", {{44, 1000, 1100}, {22, 1000, 1100}, {37, 1000, 1100}}, true},
        {"all three in the second logo",
         {{44, second, second + 40}, {22, second, second + 40}, {37, second, second + 40}}, true},
        {"overlapping for one frame", {{44, 900, 1300}, {22, 1200, 1500}, {37, 1280, 1600}}, true},
        {"Z and U", {{44, 1000, 2000}, {22, 1000, 2000}}, false},
        {"U and K", {{22, 1000, 2000}, {37, 1000, 2000}}, false},
        {"Z and K", {{44, 1000, 2000}, {37, 1000, 2000}}, false},
        {"one after another", {{44, 1000, 1200}, {22, 1200, 1400}, {37, 1400, 1600}}, false},
        {"all three on the title", {{44, title, 9000}, {22, title, 9000}, {37, title, 9000}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleSequence sequence = titles;  // as constructed, without loading everything again
        GameScene runScene = GameScene::Logo;
        bool runHidden = false;
        const int start = platform::headless::Now();
        int lastRelease = 0;
        for (const Hold& hold : c.holds) {
            HoldKey(hold.code, start + hold.from, start + hold.to);
            lastRelease = std::max(lastRelease, hold.to);
        }
        // The loop's dispatch, until every key is released again.
        int titleFrom = -1;
        while (platform::headless::Now() - start < lastRelease + 50) {
            if (runScene == GameScene::Title && titleFrom < 0) titleFrom = platform::headless::Now() - start;
            Frame([&] {
                if (runScene == GameScene::Logo)
                    sequence.RunLogo(&runScene, &runHidden);
                else
                    sequence.RunTitle(&runScene, runHidden);
            });
        }
        EXPECT_EQ(runHidden, c.expected);
        // Where the keys were held: on the title only in the last case.
        const bool heldOnTitle = titleFrom >= 0 && titleFrom <= c.holds.front().from;
        EXPECT_EQ(heldOnTitle, c.holds.front().from == title);
    }
}

TEST_F(LogoScreenTest, TitleStartsAtFullBrightnessAndOpaque) {
    RunWholeLogo();
    ASSERT_EQ(scene, GameScene::Title);
    EXPECT_EQ(ImageCalls("zoriv.png").at(0).opacity, 0);  // drawn at -2, clamped
    Frame([&] { titles.RunTitle(&scene, hiddenMode); });
    for (const char* picture : {"タイトル.png", "yume_微笑.png"}) {
        SCOPED_TRACE(picture);
        const auto calls = ImageCalls(picture);
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].tint, 255);
        EXPECT_EQ(calls[0].opacity, 255);
    }
}

}  // namespace
}  // namespace screens_test
