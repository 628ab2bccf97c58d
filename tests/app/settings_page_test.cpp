// The settings page as a child or a parent meets it from the menu: S or its button opens it,
// arrows, Enter and taps change each setting at once, a volume sounds a sample of its kind, and
// M mutes every sound from any screen but while a name is typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/common_state.h"
#include "common/dialogue_lines.h"
#include "common/saved_folders.h"
#include "common/settings.h"
#include "common/taps.h"
#include "pages/settings_page.h"
#include "players/players.h"
#include "platform/desktop.h"
#include "support/game_frames.h"
#include "support/reference_pictures.h"
#include "support/scene_session.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using testing_support::SoundStarts;
using testing_support::TextAt;

constexpr double kDifferingShareLimit = 0.005;
const fs::path kSettingsFile = "source/file/settings";  // the run folder's first player's

// Where the page writes a line's name and its value (a choice's word, a volume's number).
constexpr int kLabelX = 90, kChoiceX = 420, kLevelX = 640;
enum Line { Voice, Effects, Music, Fullscreen, LessMotion, Pad, Mute };
int LineY(int line) { return 95 + 42 * line; }

class SettingsPageTest : public testing_support::SceneSession {
protected:
    void SetUp() override {
        game.scene = GameScene::Menu;
        Frames(15);
    }
    void TearDown() override {
        ResetCommon();
        platform::SetStartFullscreen(false);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) SceneFrame();
    }
    void Press(int code) {
        headless::PressKey(code, headless::Now() + 17);
        Frames(15);
    }
    void TapAt(int x, int y) {
        headless::Tap(headless::Now() + 17, x, y, platform::PointerDevice::Finger);
        Frames(10);
    }
    void OpenByKey() {
        Press(platform::KeyS);
        ASSERT_EQ(game.scene, GameScene::Settings);
    }
    static std::string Value(int line) {
        return TextAt(line <= Music ? kLevelX : kChoiceX, LineY(line)).value_or("");
    }
    void Capture(const char* reference) {
        headless::CaptureNextFrame();
        Frames(1);
        testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference" / reference,
                                              kDifferingShareLimit);
    }
};

TEST_F(SettingsPageTest, KeyboardPlayShowsNoSettingsButtonOnTheMenu) {
    EXPECT_FALSE(testing_support::TextCall("せってい").has_value());
}

TEST_F(SettingsPageTest, ByKeysEachLineChangesAtOnceIsSavedAndSpaceOrTabGoesBack) {
    OpenByKey();
    EXPECT_EQ(TextAt(60, 25), "せってい");
    EXPECT_EQ(TextAt(kLabelX, LineY(Voice)), "ユメの こえ");
    EXPECT_EQ(Value(Voice), "10");
    EXPECT_EQ(Value(Pad), "タップしたら だす");
    EXPECT_FALSE(fs::exists(kSettingsFile)) << "opening changes nothing";

    Press(platform::KeyDown);
    Press(platform::KeyDown);
    for (int press = 0; press < 3; ++press) Press(platform::KeyLeft);
    EXPECT_EQ(Value(Music), "7");
    Press(platform::KeyDown);
    Press(platform::KeyEnter);
    EXPECT_EQ(Value(Fullscreen), "する");
    EXPECT_TRUE(platform::WindowFullscreen()) << "the window switched at once";
    Press(platform::KeyDown);
    Press(platform::KeyRight);
    Press(platform::KeyDown);
    Press(platform::KeyRight);
    EXPECT_EQ(Value(Pad), "さいしょから だす");
    Capture("settings-page.png");

    EXPECT_EQ(testing_support::ReadFile(kSettingsFile),
              "voice=10\neffects=10\nmusic=7\nfullscreen=on\nless-motion=on\npad=from-start\n");
    Press(platform::KeySpace);
    EXPECT_EQ(game.scene, GameScene::Menu);
    Frames(15);
    OpenByKey();
    EXPECT_EQ(Value(Music), "7");
    Press(platform::KeyTab);
    EXPECT_EQ(game.scene, GameScene::Menu);
}

// A volume changed sounds a sample of its kind, unheard once the kind is off; Enter goes up
// and from 10 round to 0, and the arrows stop at the ends.
TEST_F(SettingsPageTest, AVolumeChangedSoundsASampleOfItsKind) {
    OpenByKey();
    const int voices = SoundStarts("セリフ/go.ogg"), effects = SoundStarts("選択.mp3");
    Press(platform::KeyLeft);
    EXPECT_EQ(Value(Voice), "9");
    EXPECT_EQ(SoundStarts("セリフ/go.ogg"), voices + 1);
    EXPECT_EQ(SoundStarts("選択.mp3"), effects);
    Press(platform::KeyDown);
    Press(platform::KeyRight);
    EXPECT_EQ(Value(Effects), "10");
    EXPECT_EQ(SoundStarts("選択.mp3"), effects + 1);
    Press(platform::KeyEnter);
    EXPECT_EQ(Value(Effects), "0");
    EXPECT_EQ(SoundStarts("選択.mp3"), effects + 1) << "off: its sample starts nothing heard";
    Press(platform::KeyLeft);
    EXPECT_EQ(Value(Effects), "0");
    Press(platform::KeyEnter);
    EXPECT_EQ(Value(Effects), "1");
    EXPECT_EQ(SoundStarts("選択.mp3"), effects + 2);
}

// Her voice off: the countdown runs as always, in silence; the effects and music go on.
TEST_F(SettingsPageTest, AVoiceTurnedOffStartsNoVoiceInTheCountdown) {
    Settings settings;
    settings.voiceVolume = 0;
    static_cast<void>(ChangeSettings(settings));
    Press(platform::KeyEnter);
    ASSERT_EQ(game.scene, GameScene::Countdown);
    Frames(300);
    EXPECT_EQ(game.scene, GameScene::Play) << "the countdown keeps its timing";
    EXPECT_TRUE(testing_support::SoundsStarted("セリフ/").empty());
    EXPECT_EQ(SoundStarts("決定.mp3"), 1);
}

TEST_F(SettingsPageTest, MMutesFromAnyScreenButNotWhileANameIsTyped) {
    Press(platform::KeyM);
    EXPECT_TRUE(CurrentSettings().muted);
    const int selects = SoundStarts("選択.mp3");
    Press(platform::KeyRight);
    EXPECT_EQ(SoundStarts("選択.mp3"), selects) << "muted: the cursor's sound is not heard";
    OpenByKey();
    EXPECT_EQ(Value(Mute), "けしている");
    Press(platform::KeyM);
    EXPECT_FALSE(CurrentSettings().muted);
    EXPECT_EQ(Value(Mute), "しない");
    EXPECT_FALSE(fs::exists(kSettingsFile)) << "the mute is for the run";

    Press(platform::KeySpace);
    Frames(15);
    testing_support::TempFolder user;  // a per-user folder, so that children can be added
    SetSavedFolders({"source/file", user.path().string(), ""});
    game.roster = players::ReadRoster(CurrentSavedFolders());
    Press(platform::KeyP);
    ASSERT_EQ(game.scene, GameScene::Players);
    Press(platform::KeyDown);
    Press(platform::KeyEnter);  // the add line: the name field
    ASSERT_TRUE(game.playersPage.TypingName());
    Press(platform::KeyM);
    EXPECT_FALSE(CurrentSettings().muted);
    ResetCommon();
}

// The lines of the last frame drawn inside the muted mark's corner.
int LinesInTheMarksCorner() {
    int lines = 0;
    for (const headless::DrawCall& call : headless::LastFrame())
        if (call.kind == headless::DrawCall::Line && BoxHolds(kMutedMarkBox, {call.x, call.y}) &&
            BoxHolds(kMutedMarkBox, {call.cx, call.cy}))
            ++lines;
    return lines;
}

// While M has the sound off, every scene shows the crossed note above her head; unmuted, none.
TEST_F(SettingsPageTest, WhileMutedEveryScreenShowsTheMark) {
    Press(platform::KeyM);
    Capture("menu-muted.png");
    const GameScene scenes[] = {GameScene::Logo,    GameScene::Title,   GameScene::Menu,    GameScene::Countdown,
                                GameScene::Play,    GameScene::Results, GameScene::Records, GameScene::FactMap,
                                GameScene::Players, GameScene::Settings};
    for (const GameScene scene : scenes) {
        SCOPED_TRACE(testing::Message() << "scene " << static_cast<int>(scene));
        game.scene = scene;
        SetMuted(true);
        Frames(1);
        EXPECT_GT(LinesInTheMarksCorner(), 0);
        SetMuted(false);
        Frames(1);
        EXPECT_EQ(LinesInTheMarksCorner(), 0);
    }
}

// How to mute, on the mute line and in her letter: M for a keyboard and, from the first tap on,
// the mute line's own button, for a tablet has no M.
TEST_F(SettingsPageTest, TheMuteIsNamedByItsKeyUntilTheFirstTapAndThenByItsButton) {
    const struct {
        bool tapped;
        const char* label;
        const char* letter;
    } cases[] = {
        {false, "おとを けす（M）", "エムキーで いつでも おとを けせるよ。"},
        {true, "おとを けす", "「おとを けす」の よこの ボタンで けせるよ。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.tapped) TapAt(950, 300);  // on her portrait: nothing but the first tap
        OpenByKey();
        EXPECT_EQ(TextAt(kLabelX, LineY(Mute)), c.label);
        EXPECT_EQ(TextAt(DialogueLinePlace(2).x, DialogueLinePlace(2).y), c.letter);
        Press(platform::KeyTab);
        Frames(15);
    }
}

TEST_F(SettingsPageTest, ByTapsFromTheMenusButton) {
    TapAt(950, 580);  // the first tap: the menu's buttons show
    const auto button = testing_support::TextCall("せってい");
    ASSERT_TRUE(button.has_value());
    TapAt(button->x + 20, button->y + 10);
    ASSERT_EQ(game.scene, GameScene::Settings);
    TapAt(442, LineY(Music) + 14);  // － of the music
    EXPECT_EQ(CurrentSettings().musicVolume, 9);
    TapAt(712, LineY(Voice) + 14);  // ＋ of a full voice
    EXPECT_EQ(CurrentSettings().voiceVolume, kMostVolume);
    TapAt(585, LineY(LessMotion) + 14);
    EXPECT_TRUE(CurrentSettings().lessMotion);
    TapAt(585, LineY(Mute) + 14);
    EXPECT_TRUE(CurrentSettings().muted);
    TapAt(585, LineY(Mute) + 14);
    TapAt(760, LineY(Pad) + 14);  // beside the button: nothing
    EXPECT_FALSE(CurrentSettings().padFromStart);
    Capture("settings-page-touch.png");
    TapAt(195, 535);  // メニュー
    EXPECT_EQ(game.scene, GameScene::Menu);
    Capture("menu-settings-button.png");
}

}  // namespace
