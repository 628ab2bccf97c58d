// The players page as a child meets it from the menu: P opens it, a name typed adds a child,
// Enter puts a child in play, and only a long Delete and a Y take one off the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/common_state.h"
#include "common/high_score_file.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "players/kana_board.h"
#include "support/game_frames.h"
#include "support/reference_pictures.h"
#include "support/scene_session.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using testing_support::TextAt;

constexpr double kDifferingShareLimit = 0.005;
// The run folder's own: the first child's files, and players/ beside them.
const fs::path kFamily = "source/file";
constexpr int kNameAfterLabel = 110 + 4 * 28;  // the name written, after 「なまえ：」

class PlayersPage : public testing_support::SceneSession {
protected:
    void SetUp() override {
        SetSavedFolders({"source/file", user.path().string(), ""});
        game.roster = players::ReadRoster(CurrentSavedFolders());
        game.scene = GameScene::Menu;
        Frames(15);
    }
    void TearDown() override { ResetCommon(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) SceneFrame();
    }
    // A key pressed and let go as a child does, then a look at the screen.
    void Press(int code) {
        headless::PressKey(code, headless::Now() + 17);
        Frames(15);
    }
    void Type(const std::string& text) {
        headless::TypeText(headless::Now() + 17, text);
        Frames(3);
    }
    void HoldDelete(int ms) {
        HoldFor(platform::KeyDelete, ms);
        Frames(ms / 16 + 15);
    }
    void OpenPage() {
        Press(platform::KeyP);
        ASSERT_EQ(game.scene, GameScene::Players);
    }
    std::string SheSays() const { return TextAt(120, 455).value_or(""); }
    // A finger's tap at the point, then a look at the screen.
    void TapAt(chalk::Point at) {
        headless::Tap(headless::Now() + 17, at.x, at.y, platform::PointerDevice::Finger);
        Frames(10);
    }
    void HoldAt(chalk::Point at, int ms) {
        headless::PointerDown(headless::Now() + 17, at.x, at.y, platform::PointerDevice::Finger);
        headless::PointerUp(headless::Now() + 17 + ms, at.x, at.y, platform::PointerDevice::Finger);
        Frames(ms / 16 + 10);
    }
    // Taps the kana board's key of each hiragana (ー too), then できた.
    void WriteOnBoard(const std::u32string& kana) {
        WriteOnBoardWithoutDone(kana);
        for (const players::KanaKey& key : players::KanaBoard::Keys())
            if (key.kind == players::KanaKeyKind::Done) TapAt(Centre(key.box));
    }
    void WriteOnBoardWithoutDone(const std::u32string& kana) {
        for (const char32_t wanted : kana)
            for (const players::KanaKey& key : players::KanaBoard::Keys())
                if (key.kind == players::KanaKeyKind::Kana && key.kana == wanted) TapAt(Centre(key.box));
    }
    static chalk::Point Centre(const chalk::Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }
    void AddByHand(const std::string& name) {
        ASSERT_TRUE(players::AddPlayer(game.roster, name));
    }

    testing_support::TempFolder user;
};

TEST_F(PlayersPage, OneUnnamedChildSeesOnlyTheHint) {
    EXPECT_EQ(TextAt(40, 30), "Pキー：プレイヤー");
    EXPECT_FALSE(TextAt(40, 25));
    EXPECT_FALSE(fs::exists(kFamily / "players"));
    EXPECT_FALSE(fs::exists(user.path() / "players"));
}

TEST_F(PlayersPage, ANewChildIsTypedInChosenAndPlaysWithTheirOwnBests) {
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 23));
    game.menu.ReadBestScores();
    OpenPage();
    EXPECT_EQ(TextAt(60, 25), "だれが あそぶ？");
    EXPECT_EQ(TextAt(110, 100), "プレイヤー1");
    Press(platform::KeyDown);
    Press(platform::KeyEnter);
    Type("ゆい");
    Press(platform::KeyEnter);
    EXPECT_EQ(SheSays(), "ゆいさん、よろしくね！");
    EXPECT_EQ(TextAt(110, 134), "ゆい");
    Press(platform::KeyEnter);  // the cursor waits on the child just added

    EXPECT_EQ(game.scene, GameScene::Menu);
    Frames(2);
    EXPECT_EQ(TextAt(40, 25), "ゆい");
    EXPECT_EQ(TextAt(40, 62), "Pキー：プレイヤー");
    EXPECT_EQ(TextAt(100, 350), "ハイスコア：0") << "her brother's 23 is not hers";
    EXPECT_EQ(fs::path(CurrentSavedFolders().player), kFamily / "players/2");
    EXPECT_EQ(players::RememberedPlayer(players::ReadRoster(CurrentSavedFolders())), 2);
    EXPECT_EQ(testing_support::ReadFile(fs::path("source/file") / "math_hikizan.asc"), "23");
}

TEST_F(PlayersPage, ARefusedNameSaysWhyAndAddsNobody) {
    AddByHand("ゆい");
    const struct {
        const char* typed;
        const char* line;
    } cases[] = {
        {"", "なまえを いれてくださいね。"},
        {"abcdefghijk", "なまえは 10文字までですよ。"},
        {"ゆい", "その なまえの プレイヤーは もう いますよ。"},
        {"　ゆい ", "その なまえの プレイヤーは もう いますよ。"},
        {" \u3000 ", "なまえを いれてくださいね。"},
        {"🦊ぎん", "こくばんに かけない 文字が はいっていますよ。"},
        {"ゆい😀", "こくばんに かけない 文字が はいっていますよ。"},
    };
    OpenPage();
    Press(platform::KeyUp);  // round to the add line
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Press(platform::KeyEnter);
        Type(c.typed);
        Press(platform::KeyEnter);
        EXPECT_EQ(SheSays(), c.line);
        Press(platform::KeyTab);  // gives up the name, back on the list
    }
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    EXPECT_EQ(game.scene, GameScene::Players);
}

TEST_F(PlayersPage, OnlyALongDeleteAndAYesRemoveAChildAndNothingIsDeleted) {
    AddByHand("ゆい");
    testing_support::WriteFile(kFamily / "players/2/history.csv", "finished_at,drill,score,best_before\n");
    OpenPage();
    Press(platform::KeyDown);
    HoldDelete(1000);
    EXPECT_EQ(TextAt(110, 134), "ゆい") << "a short press does nothing";
    HoldDelete(2100);
    EXPECT_EQ(SheSays(), "ゆいさんを けしますか？");
    Press(platform::KeyN);
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    HoldDelete(2100);
    Press(platform::KeyY);
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 1u);
    bool kept = false;
    for (const auto& entry : fs::recursive_directory_iterator(kFamily / "players/removed"))
        kept = kept || entry.path().filename() == "history.csv";
    EXPECT_TRUE(kept) << "her folder is moved aside, not deleted";

    HoldDelete(2100);  // on the first child
    EXPECT_EQ(SheSays(), "さいしょの プレイヤーは けせませんよ。");
    EXPECT_EQ(game.scene, GameScene::Players);
}

TEST_F(PlayersPage, TheOnlyChildCanBeNamedAndTheirFilesStayPut) {
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 23));
    OpenPage();
    Press(platform::KeyN);
    Type("そうた");
    Press(platform::KeyEnter);
    EXPECT_EQ(SheSays(), "そうたさん、よろしくね！");
    EXPECT_EQ(TextAt(110, 100), "そうた");
    Press(platform::KeyEnter);
    Frames(2);
    EXPECT_EQ(TextAt(40, 25), "そうた");
    EXPECT_EQ(CurrentSavedFolders().player, "source/file");
    EXPECT_EQ(testing_support::ReadFile(fs::path("source/file") / "math_hikizan.asc"), "23");
    EXPECT_EQ(testing_support::ReadFile(kFamily / "players/1/name"), "そうた");
}

TEST_F(PlayersPage, SpaceGoesBackWithNothingChanged) {
    AddByHand("ゆい");
    OpenPage();
    Press(platform::KeyDown);
    Press(platform::KeySpace);
    EXPECT_EQ(game.scene, GameScene::Menu);
    EXPECT_EQ(CurrentSavedFolders().player, "source/file");
    EXPECT_FALSE(fs::exists(kFamily / "players/current"));
}

// Space still held from the drill it ended when P opens the page: the page stays until Space
// is let go and pressed again.
TEST_F(PlayersPage, SpaceHeldFromBeforeTheyOpenedItLeavesOnlyWhenPressedAgain) {
    const int spaceUntil = headless::Now() + 1500;
    headless::HoldKey(platform::KeySpace, headless::Now(), spaceUntil);
    Frames(10);
    OpenPage();
    while (headless::Now() < spaceUntil + 50) Frames(1);
    EXPECT_EQ(game.scene, GameScene::Players) << "the Space held from before did not act";
    Press(platform::KeySpace);
    EXPECT_EQ(game.scene, GameScene::Menu) << "pressed again, it goes back";
}

// A full family: every child, the add line and her answer to a ninth all stay on the board.
TEST_F(PlayersPage, EightPlayersStillShowEveryLineAndHerRefusal) {
    const char* const later[] = {"ゆい", "れん", "そら", "ひなた", "あおい", "Mia", "こはる"};
    for (const char* name : later) AddByHand(name);
    OpenPage();
    Press(platform::KeyUp);  // round to the add line
    Press(platform::KeyEnter);
    EXPECT_EQ(SheSays(), "プレイヤーは 8人までですよ。");
    std::vector<std::string> shown;
    for (const testing_support::DrawCall& call : testing_support::TextCalls())
        if (call.x == 110 && call.size == 28) shown.push_back(call.text);
    const std::vector<std::string> expected = {"プレイヤー1", "ゆい", "れん", "そら", "ひなた", "あおい", "Mia", "こはる",
                                               "＋ あたらしい プレイヤー"};
    EXPECT_EQ(shown, expected);
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(
        testing_support::SourceTree() / "tests/app/reference/players-page-eight.png", kDifferingShareLimit);
}

TEST_F(PlayersPage, ReferenceOfThePageAndOfTheMenuWithANamedChild) {
    AddByHand("ゆい");
    AddByHand("a/b<&>\"x\"");
    // A name the font cannot draw is refused today; one an older game kept still shows, as a box.
    fs::create_directories(kFamily / "players/4");
    testing_support::WriteFile(kFamily / "players/4/name", "🦊ぎん");
    OpenPage();
    Press(platform::KeyDown);
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference/players-page.png",
                                          kDifferingShareLimit);
    Press(platform::KeyEnter);
    Frames(2);
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference/menu-named-player.png",
                                          kDifferingShareLimit);
}

// Lines are tapped where they are written: the add line at y 134 with one child, a child's at
// 100 + 34 per line before it; けす stands at x 560 to 650 beside each later child.
TEST_F(PlayersPage, ANameWrittenOnTheKanaBoardIsAddedAndChosenByTaps) {
    OpenPage();
    TapAt({200, 131});  // between the first line and the add line
    EXPECT_EQ(TextAt(110, 134), "＋ あたらしい プレイヤー") << "a tap between lines does nothing";
    TapAt({200, 140});
    EXPECT_EQ(TextAt(110, 100), "なまえ：");
    EXPECT_EQ(SheSays(), "なまえを かいてね（10文字まで）。");
    WriteOnBoard(U"そら");
    EXPECT_EQ(SheSays(), "そらさん、よろしくね！");
    EXPECT_EQ(TextAt(110, 134), "そら");
    EXPECT_EQ(testing_support::ReadFile(kFamily / "players/2/name"), "そら");
    TapAt({200, 140});  // her line

    EXPECT_EQ(game.scene, GameScene::Menu);
    Frames(2);
    EXPECT_EQ(TextAt(40, 25), "そら");
    EXPECT_EQ(fs::path(CurrentSavedFolders().player), kFamily / "players/2");
    EXPECT_EQ(players::RememberedPlayer(players::ReadRoster(CurrentSavedFolders())), 2);
}

TEST_F(PlayersPage, ARefusedNameOnTheBoardSaysWhyAndStaysToMend) {
    AddByHand("ゆい");
    OpenPage();
    TapAt({200, 174});  // the add line, under ゆい
    WriteOnBoard(U"ゆい");
    EXPECT_EQ(SheSays(), "その なまえの プレイヤーは もう いますよ。");
    EXPECT_EQ(TextAt(kNameAfterLabel, 100), "ゆい") << "the name stays on the board to mend";
    WriteOnBoard(U"");
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    for (const players::KanaKey& key : players::KanaBoard::Keys())
        if (key.kind == players::KanaKeyKind::GiveUp) TapAt(Centre(key.box));
    EXPECT_EQ(TextAt(110, 134), "ゆい") << "back on the list";
    EXPECT_EQ(game.scene, GameScene::Players);
}

TEST_F(PlayersPage, OnlyARemoveButtonHeldTwoSecondsAndAYesTakeAChildOffByTouch) {
    AddByHand("ゆい");
    OpenPage();
    HoldAt({600, 148}, 1000);
    EXPECT_EQ(TextAt(110, 134), "ゆい") << "a short press does nothing";
    HoldAt({600, 148}, 2100);
    EXPECT_EQ(SheSays(), "ゆいさんを けしますか？");
    TapAt({381, 535});  // いいえ
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    HoldAt({600, 148}, 2100);
    TapAt({298, 535});  // between はい and いいえ
    EXPECT_EQ(SheSays(), "ゆいさんを けしますか？");
    TapAt({205, 535});  // はい、けす
    EXPECT_EQ(SheSays(), "ゆいさんを リストから はずしました。");
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 1u);
    EXPECT_TRUE(fs::exists(kFamily / "players/removed")) << "her folder is moved aside, not deleted";
    TapAt({195, 535});  // メニュー
    EXPECT_EQ(game.scene, GameScene::Menu);
}

TEST_F(PlayersPage, ReferenceOfTheKanaBoardInHiraganaAndKatakana) {
    OpenPage();
    TapAt({200, 140});
    WriteOnBoardWithoutDone(U"ゆ");
    for (const players::KanaKey& key : players::KanaBoard::Keys())
        if (key.kind == players::KanaKeyKind::Kana && key.kana == U'い')
            headless::PointerDown(headless::Now() + 17, Centre(key.box).x, Centre(key.box).y, platform::PointerDevice::Finger);
    Frames(3);
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference/players-kana-board.png",
                                          kDifferingShareLimit);
    headless::PointerUp(headless::Now() + 17, 0, 0, platform::PointerDevice::Finger);  // let go off the keys
    Frames(3);
    for (const players::KanaKey& key : players::KanaBoard::Keys())
        if (key.kind == players::KanaKeyKind::Switch) TapAt(Centre(key.box));
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(
        testing_support::SourceTree() / "tests/app/reference/players-kana-board-katakana.png", kDifferingShareLimit);
}

}  // namespace
