// The players page as a child meets it from the menu: P opens it, a name typed adds a child,
// Enter puts a child in play, and only a long Delete and a Y take one off the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/common_state.h"
#include "common/high_score_file.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "players/kana_board.h"
#include "players/player_corner.h"
#include "players/players_screen.h"
#include "support/game_frames.h"
#include "support/reference_pictures.h"
#include "support/scene_session.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using testing_support::TextAt;

// The places the pages name, looked at as the page draws them; the reference pictures pin
// where those are on the screen.
std::optional<std::string> TextAt(chalk::Point at) { return TextAt(at.x, at.y); }
chalk::Point Centre(const chalk::Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

constexpr double kDifferingShareLimit = 0.005;
// The run folder's own: the first child's files, and players/ beside them.
const fs::path kFamily = "source/file";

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
    std::string SheSays() const { return TextAt(DialogueLinePlace(1)).value_or(""); }
    // What line `line` of the list shows: a child's name, the add line, or the name field's label.
    std::optional<std::string> LineShows(int line) const {
        const chalk::Box box = PlayerLineBox(game.roster, line);
        return TextAt(box.x, box.y);
    }
    // The best the menu shows for the drill under its cursor, wherever it is written.
    static std::string BestScoreShown() {
        for (const testing_support::DrawCall& call : testing_support::TextCalls())
            if (call.text.rfind("ハイスコア：", 0) == 0) return call.text;
        return "";
    }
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
    void TapLine(int line) { TapAt(Centre(PlayerLineBox(game.roster, line))); }
    void TapButton(PlayersButton button) { TapAt(Centre(PlayersButtonBox(button))); }
    void HoldRemoveButton(int line, int ms) { HoldAt(Centre(RemoveButtonBox(game.roster, line)), ms); }
    // A tap in the gap under line `above` of the list, over the next line.
    void TapBetweenLines(int above) {
        const chalk::Box upper = PlayerLineBox(game.roster, above), lower = PlayerLineBox(game.roster, above + 1);
        ASSERT_LT(upper.y + upper.height, lower.y) << "the lines have a gap between them";
        TapAt({upper.x + upper.width / 2, (upper.y + upper.height + lower.y) / 2});
    }
    // A tap in the gap between the はい and いいえ buttons.
    void TapBetweenYesAndNo() {
        const chalk::Box yes = PlayersButtonBox(PlayersButton::Yes), no = PlayersButtonBox(PlayersButton::No);
        ASSERT_LT(yes.x + yes.width, no.x) << "the buttons have a gap between them";
        TapAt({(yes.x + yes.width + no.x) / 2, yes.y + yes.height / 2});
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
    int LineCountShown() const { return static_cast<int>(game.roster.players.size()) + 1; }
    void AddByHand(const std::string& name) {
        ASSERT_TRUE(players::AddPlayer(game.roster, name));
    }

    testing_support::TempFolder user;
};

TEST_F(PlayersPage, OneUnnamedChildSeesOnlyTheHint) {
    EXPECT_EQ(TextAt(kPlayerCornerLoneHint), "Pキー：プレイヤー");
    EXPECT_FALSE(TextAt(kPlayerCornerName));
    EXPECT_FALSE(fs::exists(kFamily / "players"));
    EXPECT_FALSE(fs::exists(user.path() / "players"));
}

// The corner names the key for a keyboard and, from the first tap on, the tap: a tablet has no P.
TEST_F(PlayersPage, TheCornerHintNamesPUntilTheFirstTapAndThenTheTap) {
    EXPECT_EQ(TextAt(kPlayerCornerLoneHint), "Pキー：プレイヤー");
    TapAt({950, 300});  // on her portrait: nothing but the first tap
    EXPECT_EQ(TextAt(kPlayerCornerLoneHint), "タップ：プレイヤー");
    AddByHand("ゆい");
    ASSERT_TRUE(players::ChoosePlayer(game.roster, 2));
    Frames(2);
    EXPECT_EQ(TextAt(kPlayerCornerName), "ゆい");
    EXPECT_EQ(TextAt(kPlayerCornerHint), "タップ：プレイヤー");
}

TEST_F(PlayersPage, ANewChildIsTypedInChosenAndPlaysWithTheirOwnBests) {
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 23));
    game.menu.ReadBestScores();
    OpenPage();
    EXPECT_EQ(TextAt(chalk::kPageHeadingPlace), "だれが あそぶ？");
    EXPECT_EQ(LineShows(0), "プレイヤー1");
    Press(platform::KeyDown);
    Press(platform::KeyEnter);
    Type("ゆい");
    Press(platform::KeyEnter);
    EXPECT_EQ(SheSays(), "ゆいさん、よろしくね！");
    EXPECT_EQ(LineShows(1), "ゆい");
    Press(platform::KeyEnter);  // the cursor waits on the child just added

    EXPECT_EQ(game.scene, GameScene::Menu);
    Frames(2);
    EXPECT_EQ(TextAt(kPlayerCornerName), "ゆい");
    EXPECT_EQ(TextAt(kPlayerCornerHint), "Pキー：プレイヤー");
    EXPECT_EQ(BestScoreShown(), "ハイスコア：0") << "her brother's 23 is not hers";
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
    EXPECT_EQ(LineShows(1), "ゆい") << "a short press does nothing";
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
    EXPECT_EQ(LineShows(0), "そうた");
    Press(platform::KeyEnter);
    Frames(2);
    EXPECT_EQ(TextAt(kPlayerCornerName), "そうた");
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
        if (call.x == PlayerLineBox(game.roster, 0).x && call.size == chalk::kPlayerLineSize) shown.push_back(call.text);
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

// Lines are tapped where they are written; けす stands beside each later child.
TEST_F(PlayersPage, ANameWrittenOnTheKanaBoardIsAddedAndChosenByTaps) {
    OpenPage();
    TapBetweenLines(0);  // between the first line and the add line
    EXPECT_EQ(LineShows(1), "＋ あたらしい プレイヤー") << "a tap between lines does nothing";
    TapLine(1);  // the add line
    EXPECT_EQ(LineShows(0), "なまえ：") << "the name being written takes the list's first line";
    EXPECT_EQ(SheSays(), "なまえを かいてね（10文字まで）。");
    WriteOnBoard(U"そら");
    EXPECT_EQ(SheSays(), "そらさん、よろしくね！");
    EXPECT_EQ(LineShows(1), "そら");
    EXPECT_EQ(testing_support::ReadFile(kFamily / "players/2/name"), "そら");
    TapLine(1);  // her line

    EXPECT_EQ(game.scene, GameScene::Menu);
    Frames(2);
    EXPECT_EQ(TextAt(kPlayerCornerName), "そら");
    EXPECT_EQ(fs::path(CurrentSavedFolders().player), kFamily / "players/2");
    EXPECT_EQ(players::RememberedPlayer(players::ReadRoster(CurrentSavedFolders())), 2);
}

TEST_F(PlayersPage, ARefusedNameOnTheBoardSaysWhyAndStaysToMend) {
    AddByHand("ゆい");
    OpenPage();
    TapLine(2);  // the add line, under ゆい
    WriteOnBoard(U"ゆい");
    EXPECT_EQ(SheSays(), "その なまえの プレイヤーは もう いますよ。");
    const std::optional<testing_support::DrawCall> name = testing_support::TextCall("ゆい");
    ASSERT_TRUE(name) << "the name stays on the board to mend";
    EXPECT_EQ(name->y, PlayerLineBox(game.roster, 0).y) << "on the list's first line, after 「なまえ：」";
    EXPECT_GT(name->x, PlayerLineBox(game.roster, 0).x);
    WriteOnBoard(U"");
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    for (const players::KanaKey& key : players::KanaBoard::Keys())
        if (key.kind == players::KanaKeyKind::GiveUp) TapAt(Centre(key.box));
    EXPECT_EQ(LineShows(1), "ゆい") << "back on the list";
    EXPECT_EQ(game.scene, GameScene::Players);
}

TEST_F(PlayersPage, OnlyARemoveButtonHeldTwoSecondsAndAYesTakeAChildOffByTouch) {
    AddByHand("ゆい");
    OpenPage();
    HoldRemoveButton(1, 1000);
    EXPECT_EQ(LineShows(1), "ゆい") << "a short press does nothing";
    HoldRemoveButton(1, 2100);
    EXPECT_EQ(SheSays(), "ゆいさんを けしますか？");
    TapButton(PlayersButton::No);
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    HoldRemoveButton(1, 2100);
    TapBetweenYesAndNo();
    EXPECT_EQ(SheSays(), "ゆいさんを けしますか？");
    TapButton(PlayersButton::Yes);
    EXPECT_EQ(SheSays(), "ゆいさんを リストから はずしました。");
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 1u);
    EXPECT_TRUE(fs::exists(kFamily / "players/removed")) << "her folder is moved aside, not deleted";
    TapButton(PlayersButton::Menu);
    EXPECT_EQ(game.scene, GameScene::Menu);
}

TEST_F(PlayersPage, ReferenceOfTheKanaBoardInHiraganaAndKatakana) {
    OpenPage();
    TapLine(1);  // the add line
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

// A child just added or named plays: ★ いま stands on the line the cursor waits on, and going
// back to the menu shows them with their own bests, by keys and by taps alike.
TEST_F(PlayersPage, TheChildJustAddedIsTheOneWhoPlays) {
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 23));
    game.menu.ReadBestScores();
    const struct {
        const char* how;
        bool byTaps;
        std::string name;
        std::u32string kana;
        int number;
    } cases[] = {
        {"typed", false, "ゆい", U"", 2},
        {"on the kana board", true, "そら", U"そら", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        OpenPage();
        if (c.byTaps) {
            TapLine(LineCountShown() - 1);  // the add line
            WriteOnBoard(c.kana);
        } else {
            Press(platform::KeyUp);  // round to the add line
            Press(platform::KeyEnter);
            Type(c.name);
            Press(platform::KeyEnter);
        }
        Frames(10);  // the page's keys wait a moment after the name is kept
        const chalk::Box line = PlayerLineBox(game.roster, c.number - 1);
        EXPECT_EQ(LineShows(c.number - 1), c.name);
        const std::optional<testing_support::DrawCall> now = testing_support::TextCall("★ いま");
        const std::optional<testing_support::DrawCall> cursor = testing_support::TextCall("→");
        ASSERT_TRUE(now && cursor);
        EXPECT_EQ(now->y, line.y) << "★ いま on the child just added";
        EXPECT_EQ(cursor->y, line.y) << "and the cursor with it";
        EXPECT_EQ(players::RememberedPlayer(players::ReadRoster(CurrentSavedFolders())), c.number);

        Press(platform::KeySpace);  // back, without choosing again
        ASSERT_EQ(game.scene, GameScene::Menu);
        Frames(2);
        EXPECT_EQ(TextAt(kPlayerCornerName), c.name);
        EXPECT_EQ(BestScoreShown(), "ハイスコア：0") << "her brother's 23 is not hers";
        EXPECT_EQ(fs::path(CurrentSavedFolders().player), kFamily / ("players/" + std::to_string(c.number)));
    }
}

// The first child, unnamed, is named by touch: their line's なまえ button opens the kana board,
// and できた keeps the name as N and Enter do; their files stay put.
TEST_F(PlayersPage, TheUnnamedFirstChildIsNamedOnTheKanaBoard) {
    ASSERT_TRUE(WriteHighScore("source/file/math_hikizan.asc", 23));
    AddByHand("ゆい");
    OpenPage();
    TapAt({950, 300});  // on her portrait: nothing but the first tap
    EXPECT_EQ(LineShows(0), "プレイヤー1");
    EXPECT_EQ(TextAt(DialogueLinePlace(2)), "なまえを タップして えらんでね。") << "no arrows or Enter on a tablet";
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(testing_support::SourceTree() / "tests/app/reference/players-page-touch.png",
                                          kDifferingShareLimit);
    TapButton(PlayersButton::NameFirst);
    EXPECT_EQ(LineShows(0), "なまえ：") << "the name being written takes the first child's line";
    EXPECT_EQ(SheSays(), "なまえを かいてね（10文字まで）。");
    WriteOnBoardWithoutDone(U"そうた");
    headless::CaptureNextFrame();
    Frames(1);
    testing_support::CompareWithReference(
        testing_support::SourceTree() / "tests/app/reference/players-kana-board-first.png", kDifferingShareLimit);
    WriteOnBoard(U"");  // できた
    EXPECT_EQ(SheSays(), "そうたさん、よろしくね！");
    EXPECT_EQ(LineShows(0), "そうた");
    EXPECT_EQ(LineShows(1), "ゆい");
    EXPECT_FALSE(testing_support::TextCall("なまえ")) << "a named child has no なまえ button";
    EXPECT_EQ(testing_support::ReadFile(kFamily / "players/1/name"), "そうた");
    EXPECT_EQ(players::ReadRoster(CurrentSavedFolders()).players.size(), 2u);
    EXPECT_EQ(CurrentSavedFolders().player, "source/file");
    EXPECT_EQ(testing_support::ReadFile(fs::path("source/file") / "math_hikizan.asc"), "23");
}

}  // namespace
