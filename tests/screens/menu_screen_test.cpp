// The menu screen: the cursor on its wrap-around grid, the key gate, Enter, the best scores.
#include <algorithm>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "platform/platform.h"
#include "common/high_score_file.h"
#include "screen_fixture.h"
#include "screens/menu_sequence.h"

namespace screens_test {
namespace {

namespace headless = platform::headless;
using platform::KeyDown;
using platform::KeyEnter;
using platform::KeyLeft;
using platform::KeyRight;
using platform::KeyUp;

const unsigned int white = 0xFFFFFF;

class MenuScreenTest : public ScreenTest {
protected:
    MenuScreenTest() {
        WriteScores(40, 11, 22, 33);
    }
    MenuSequence menu;
    GameScene scene = GameScene::Menu;
    ModeRecord record;

    void MenuFrame(bool hiddenMode = false) {
        Frame([&] { menu.RunMenu(&scene, &record, hiddenMode); });
    }
    // Lets more than 200 ms pass since the last accepted key.
    void OpenGate() { platform::headless::Advance(menu.LastKeyTime() + 201 - Now()); }
    // Moves the cursor onto `mode` as a player does: one frame with the arrows leading there.
    void PutCursorOn(DrillMode mode) {
        const auto leftColumn = [](DrillMode m) { return m == Subtraction || m == Addition; };
        const auto topRow = [](DrillMode m) { return m == Subtraction || m == Multiplication; };
        OpenGate();
        if (leftColumn(menu.SelectedMode()) != leftColumn(mode)) HoldFor(KeyRight, 5);
        if (topRow(menu.SelectedMode()) != topRow(mode)) HoldFor(KeyDown, 5);
        MenuFrame();
        ASSERT_EQ(menu.SelectedMode(), mode);
    }
    // Distinct best scores per file, so that a score shown for the wrong drill shows.
    void WriteScores(int mixed, int subtraction, int multiplication, int addition) {
        const auto files = folder.path() / "source" / "file";
        testing_support::WriteFile(files / "math.asc", std::to_string(mixed));
        testing_support::WriteFile(files / "math_hikizan.asc", std::to_string(subtraction));
        testing_support::WriteFile(files / "math_kakezan.asc", std::to_string(multiplication));
        testing_support::WriteFile(files / "math_tasizan.asc", std::to_string(addition));
    }
};

TEST_F(MenuScreenTest, EveryArrowFromEveryCellWrapsAroundTheGrid) {
    struct Case {
        DrillMode from;
        int key;
        DrillMode to;
    };
    // Subtraction | Multiplication
    // Addition    | Mixed
    const Case cases[] = {
        {Subtraction, KeyRight, Multiplication}, {Subtraction, KeyLeft, Multiplication},
        {Subtraction, KeyUp, Addition},          {Subtraction, KeyDown, Addition},
        {Multiplication, KeyRight, Subtraction}, {Multiplication, KeyLeft, Subtraction},
        {Multiplication, KeyUp, Mixed},          {Multiplication, KeyDown, Mixed},
        {Addition, KeyRight, Mixed},             {Addition, KeyLeft, Mixed},
        {Addition, KeyUp, Subtraction},          {Addition, KeyDown, Subtraction},
        {Mixed, KeyRight, Addition},             {Mixed, KeyLeft, Addition},
        {Mixed, KeyUp, Multiplication},          {Mixed, KeyDown, Multiplication},
    };
    MenuFrame();
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
        PutCursorOn(c.from);
        OpenGate();
        const int sounds = SoundStarts("選択.mp3");
        const int at = Now();
        HoldFor(c.key, 5);
        MenuFrame();
        EXPECT_EQ(menu.SelectedMode(), c.to);
        EXPECT_EQ(menu.LastKeyTime(), at);
        EXPECT_EQ(SoundStarts("選択.mp3"), sounds + 1);
        EXPECT_EQ(scene, GameScene::Menu);
    }
}

TEST_F(MenuScreenTest, TwoArrowsOnOneFrameBothAct) {
    struct Case {
        DrillMode from;
        int first, second;
        DrillMode to;
    };
    const Case cases[] = {
        {Subtraction, KeyRight, KeyLeft, Subtraction},  // back where it was
        {Mixed, KeyUp, KeyDown, Mixed},
        {Subtraction, KeyUp, KeyRight, Mixed},          // diagonal
        {Mixed, KeyLeft, KeyDown, Subtraction},
    };
    MenuFrame();
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " keys " << c.first << "+" << c.second);
        PutCursorOn(c.from);
        OpenGate();
        const int sounds = SoundStarts("選択.mp3");
        HoldFor(c.first, 5);
        HoldFor(c.second, 5);
        MenuFrame();
        EXPECT_EQ(menu.SelectedMode(), c.to);
        EXPECT_EQ(SoundStarts("選択.mp3"), sounds + 2);
    }
}

// P and S wait behind the arrows' gate, so a key of a page that just closed opens nothing;
// with both down, the players page is asked for.
TEST_F(MenuScreenTest, PAndSAskForTheirPagesOnlyMoreThan200MsAfterTheLastKey) {
    const struct {
        std::vector<int> keys;
        int sinceGate;
        MenuCornerExit corner;
    } cases[] = {
        {{platform::KeyP}, 200, MenuCornerExit::Stay},
        {{platform::KeyP}, 201, MenuCornerExit::Players},
        {{platform::KeyS}, 200, MenuCornerExit::Stay},
        {{platform::KeyS}, 201, MenuCornerExit::Settings},
        {{platform::KeyP, platform::KeyS}, 201, MenuCornerExit::Players},
        {{platform::KeyZ}, 201, MenuCornerExit::Stay},
    };
    MenuFrame();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.front() << " after " << c.sinceGate << " ms");
        scene = GameScene::Menu;
        menu.RestartKeyGate();
        platform::headless::Advance(menu.LastKeyTime() + c.sinceGate - Now());
        for (const int key : c.keys) HoldFor(key, 5);
        MenuCornerExit corner = MenuCornerExit::Stay;
        Frame([&] {
            menu.RunMenu(&scene, &record, false);
            corner = menu.CornerChosen();  // as the scene table asks, on the same frame
        });
        EXPECT_EQ(corner, c.corner);
    }
}

TEST_F(MenuScreenTest, AHeldArrowRepeatsOnTheFirstFrameMoreThan200MsAfterTheLastMove) {
    MenuFrame();
    struct Case {
        int sinceMove;
        bool moves;
    };
    for (const Case c : {Case{199, false}, Case{200, false}, Case{201, true}}) {
        SCOPED_TRACE(c.sinceMove);
        PutCursorOn(Subtraction);
        OpenGate();
        HoldFor(KeyLeft, 5);  // the last accepted move: to Multiplication and back
        HoldFor(KeyRight, 5);
        MenuFrame();
        platform::headless::Advance(menu.LastKeyTime() + c.sinceMove - Now());
        HoldFor(KeyRight, 5);
        MenuFrame();
        EXPECT_EQ(menu.SelectedMode(), c.moves ? Multiplication : Subtraction);
    }

    OpenGate();
    HoldFor(KeyRight, 3000);
    std::vector<int> moves;  // frame numbers
    DrillMode lastMode = menu.SelectedMode();
    for (int frame = 0; frame < 170; ++frame) {
        const int at = Now();
        MenuFrame();
        if (menu.SelectedMode() == lastMode) continue;
        lastMode = menu.SelectedMode();
        if (!moves.empty()) {
            EXPECT_GT(at - moves.back(), 200);
            EXPECT_LE(at - moves.back(), 217);
        }
        moves.push_back(at);
    }
    EXPECT_GE(moves.size(), 13u);
    EXPECT_LE(moves.size(), 15u);
}

TEST_F(MenuScreenTest, EnterStartsTheCountdownOnlyWhileTheGateIsOpen) {
    MenuFrame();
    EXPECT_EQ(SoundStarts("config2.mp3"), 1);
    OpenGate();
    HoldFor(KeyRight, 5);
    MenuFrame();
    const int moved = menu.LastKeyTime();
    headless::HoldKey(KeyEnter, headless::Now(), headless::Now() + 2000);
    while (Now() - moved <= 200) {
        MenuFrame();
        ASSERT_EQ(scene, GameScene::Menu);
        EXPECT_EQ(SoundStarts("決定.mp3"), 0);
    }
    MenuFrame();
    EXPECT_EQ(scene, GameScene::Countdown);
    EXPECT_EQ(record.mode, Multiplication);
    EXPECT_EQ(SoundStarts("決定.mp3"), 1);
    EXPECT_EQ(SoundStops("config2.mp3"), 1);
    EXPECT_EQ(menu.LastKeyTime(), moved) << "Enter leaves the step clock alone";
}

// Tab opens the records of the drill under the cursor; the music plays on under them.
TEST_F(MenuScreenTest, TabOpensTheRecordsWhileTheGateIsOpen) {
    MenuFrame();
    menu.RestartKeyGate();
    HoldFor(platform::KeyTab, 5);
    MenuFrame();
    EXPECT_EQ(scene, GameScene::Menu) << "the gate is shut";
    OpenGate();
    HoldFor(platform::KeyTab, 5);
    MenuFrame();
    EXPECT_EQ(scene, GameScene::Records);
    EXPECT_EQ(record.mode, Subtraction) << "no drill is chosen";
    EXPECT_EQ(SoundStarts("選択.mp3"), 1);
    EXPECT_EQ(SoundStops("config2.mp3"), 0);
}

TEST_F(MenuScreenTest, EnterHeldWhenTheMenuComesUp) {
    struct Case {
        const char* what;
        int sinceKeyTime;
        int arrow;  // held with Enter on the first frame, or 0
        GameScene scene;
        DrillMode mode;
    };
    const Case cases[] = {
        {"gate open", 201, 0, GameScene::Countdown, Subtraction},
        {"gate closed", 200, 0, GameScene::Menu, Subtraction},
        {"arrow first, then the drill under the new cursor", 500, KeyDown, GameScene::Countdown, Addition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuSequence fresh = menu;  // as constructed, without loading everything again
        fresh.RestartKeyGate();
        headless::Advance(c.sinceKeyTime);
        GameScene freshScene = GameScene::Menu;
        ModeRecord freshRecord{ReturnToMenu};
        HoldFor(KeyEnter, 5);
        if (c.arrow) HoldFor(c.arrow, 5);
        Frame([&] { fresh.RunMenu(&freshScene, &freshRecord, 0); });
        EXPECT_EQ(freshScene, c.scene);
        EXPECT_EQ(freshRecord.mode, c.scene == GameScene::Countdown ? c.mode : ReturnToMenu);
    }
}

// What the menu writes with each drill under the cursor, in the order it is drawn; where and
// in which chalk is the reference pictures' to say (menu.png, menu-subtraction.png).
TEST_F(MenuScreenTest, TextsForEachSelectedDrill) {
    struct Case {
        DrillMode mode;
        const char* label;
        const char* score;
        const char* description;
    };
    const Case cases[] = {
        {Subtraction, "ひきざん", "ハイスコア：11", "引き算をプレイします"},
        {Multiplication, "かけざん", "ハイスコア：22", "掛け算をプレイします"},
        {Addition, "たしざん", "ハイスコア：33", "足し算をプレイします"},
        {Mixed, "ごちゃまぜ", "ハイスコア：40", "足し算、引き算、掛け算全部がランダムで出てきますよ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PutCursorOn(c.mode);
        OpenGate();
        // A text drawn after the menu shows which face the menu leaves behind.
        Frame([&] {
            menu.RunMenu(&scene, &record, 0);
            platform::DrawText(0, 0, white, "next");
        });
        std::vector<std::string> texts;
        for (const auto& call : TextCalls()) texts.push_back(call.text);
        const std::vector<std::string> expected = {
            "メニュー", "ひきざん", "たしざん", "かけざん", "ごちゃまぜ", c.label, c.score, "タブキーできろくを見る",
            "Sキー：せってい", c.description, "エンターキーでプレイを開始しします。", "プレイ中はスペースキーでメニューに戻れますよ！", "next"};
        EXPECT_EQ(texts, expected);
        EXPECT_EQ(TextCalls().back().face, "こくばん") << "the board face for what follows the menu";
    }
}

TEST_F(MenuScreenTest, BestScoresAreThoseReadOnEntry) {
    std::filesystem::remove(folder.path() / "source" / "file" / "math.asc");
    PutCursorOn(Mixed);
    EXPECT_EQ(menu.BestScore(Mixed), 0) << "no file: nothing read";
    EXPECT_EQ(menu.BestScore(Subtraction), 11);
    EXPECT_EQ(menu.BestScore(Multiplication), 22);
    EXPECT_EQ(menu.BestScore(Addition), 33);
    EXPECT_TRUE(TextCall("ハイスコア：0"));

    // A drill of subtraction that sets a new best: saved at once, shown on the next visit.
    PutCursorOn(Subtraction);
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 57).Ok());
    for (int i = 0; i < 5; ++i) MenuFrame();
    EXPECT_TRUE(TextCall("ハイスコア：11"));
    EXPECT_EQ(SoundStarts("config2.mp3"), 1) << "the music starts once per visit";

    menu.AskToRereadBestScores();  // what the scene table asks when a drill leads back here
    MenuFrame();
    EXPECT_TRUE(TextCall("ハイスコア：57"));
    EXPECT_EQ(menu.BestScore(Subtraction), 57);
    EXPECT_EQ(SoundStarts("config2.mp3"), 2);
    EXPECT_EQ(SoundStarts("config2.mp3", platform::PlayMode::Loop), 2);
}

TEST_F(MenuScreenTest, LetterAndPortraitInEitherMode) {
    for (const bool hiddenMode : {false, true}) {
        MenuFrame(hiddenMode);
        ExpectMenuPortrait(hiddenMode);
        EXPECT_TRUE(ImageCalls("yume_微笑.png").empty());
        const auto letter = ImageCalls("tegami1.png");
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_EQ(letter[0].x, 20);
        EXPECT_EQ(letter[0].y, 400);
    }
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Taps in the menu, each from Subtraction chosen: where it lands, what is chosen after, where
// the scene goes, and which corner's page it asks for.
TEST_F(MenuScreenTest, TapsChooseStartAndOpenAsTheKeysDo) {
    struct Case {
        const char* tap;
        chalk::Point at;
        DrillMode chosen;
        GameScene scene;
        MenuCornerExit corner;
    };
    const Case cases[] = {
        {"on たしざん", {200, 280}, Addition, GameScene::Menu, MenuCornerExit::Stay},
        {"on ごちゃまぜ", {600, 280}, Mixed, GameScene::Menu, MenuCornerExit::Stay},
        {"on ひきざん, chosen", {200, 180}, Subtraction, GameScene::Countdown, MenuCornerExit::Stay},
        {"right of ひきざん's name, in its cell", {480, 180}, Subtraction, GameScene::Menu, MenuCornerExit::Stay},
        {"on the records hint", {700, 370}, Subtraction, GameScene::Records, MenuCornerExit::Stay},
        {"on the players corner", {100, 45}, Subtraction, GameScene::Menu, MenuCornerExit::Players},
        {"on the settings button", {685, 55}, Subtraction, GameScene::Menu, MenuCornerExit::Settings},
    };
    for (const Case& c : cases) {
        scene = GameScene::Menu;
        PutCursorOn(Subtraction);
        const int selectsBefore = testing_support::SoundStarts("選択.mp3");
        headless::Tap(Now(), c.at.x, c.at.y, platform::PointerDevice::Finger);
        MenuCornerExit corner = MenuCornerExit::Stay;
        for (int frame = 0; frame < 8 && scene == GameScene::Menu; ++frame) {
            MenuFrame();
            if (corner == MenuCornerExit::Stay) corner = menu.CornerChosen();
        }
        EXPECT_EQ(menu.SelectedMode(), c.chosen) << c.tap;
        EXPECT_EQ(scene, c.scene) << c.tap;
        EXPECT_EQ(corner, c.corner) << c.tap;
        const bool chimed = c.chosen != Subtraction || c.scene == GameScene::Records;
        EXPECT_EQ(testing_support::SoundStarts("選択.mp3") - selectsBefore, chimed ? 1 : 0) << c.tap;
        if (c.scene == GameScene::Countdown) {
            EXPECT_EQ(record.mode, Subtraction) << c.tap;
        }
    }
}

// From the first tap on, the hints name the tap: the records hint, and under the chosen drill's
// name that another tap starts it. Her letter stays as written.
TEST_F(MenuScreenTest, AfterTheFirstTapTheHintsNameTheTap) {
    MenuFrame();
    EXPECT_TRUE(TextCall("タブキーできろくを見る"));
    EXPECT_FALSE(TextCall("もういちど タップで スタート")) << "not for a keyboard";
    struct Case {
        DrillMode mode;
        const char* label;
        chalk::Point at;
    };
    const Case cases[] = {  // each tap on a drill not chosen yet: it chooses
        {Addition, "たしざん", {200, 280}},
        {Multiplication, "かけざん", {600, 180}},
        {Mixed, "ごちゃまぜ", {600, 280}},
        {Subtraction, "ひきざん", {200, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        headless::Tap(Now(), c.at.x, c.at.y, platform::PointerDevice::Finger);
        for (int frame = 0; frame < 8; ++frame) MenuFrame();
        ASSERT_EQ(menu.SelectedMode(), c.mode);
        ASSERT_EQ(scene, GameScene::Menu);
        const std::vector<DrawCall> texts = TextCalls();
        const auto label =  // the white one, drawn first
            std::find_if(texts.begin(), texts.end(), [&](const DrawCall& call) { return call.text == c.label; });
        const auto again = TextCall("もういちど タップで スタート");
        ASSERT_TRUE(label != texts.end() && again);
        EXPECT_EQ(again->x, label->x) << "under the chosen drill's name";
        EXPECT_GT(again->y, label->y);
        EXPECT_LT(again->y, label->y + chalk::kMenuChoiceSize + 20);
        EXPECT_TRUE(TextCall("タップで きろくを見る"));
        EXPECT_FALSE(TextCall("タブキーできろくを見る"));
        EXPECT_TRUE(TextCall("エンターキーでプレイを開始しします。")) << "her lines stay as written";
    }
}

}  // namespace
}  // namespace screens_test
