// Several children on one computer: names are data, a damaged players/ folder costs nobody a
// score, and the first child's files never move.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>

#include "common/common_state.h"
#include "common/high_score_file.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "support/headless_session.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;

// A file with its folders made first.
void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    testing_support::WriteFile(file, bytes);
}

// Every file under a folder with its bytes, to compare a folder before and after.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = ReadFile(entry.path());
    return files;
}

class Players : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(home() / "math_kakezan.asc", "17");
        WriteFile(home() / "history.csv", "finished_at,drill,score,best_before\n");
        SetSavedFolders({home().string(), home().string(), ""});
        roster = players::ReadRoster(CurrentSavedFolders());
    }
    void TearDown() override { ResetCommon(); }

    fs::path home() const { return user.path() / "yume-math"; }
    int Add(const std::string& name) {
        const base::Result<int> added = players::AddPlayer(roster, name);
        EXPECT_TRUE(added) << name << ": " << added.Reason();
        return added ? *added : 0;
    }

    testing_support::TempFolder user;
    players::Roster roster;
};

TEST_F(Players, OneChildSeesNoChangeAndTheirFilesStayPut) {
    EXPECT_TRUE(players::OnlyUnnamedPlayer(roster));
    EXPECT_EQ(players::ShownName(*players::CurrentPlayer(roster)), "プレイヤー1");
    const auto before = Snapshot(home());
    ASSERT_TRUE(players::ChoosePlayer(roster, 1));
    EXPECT_EQ(Snapshot(home()), before);  // choosing the only child writes nothing at all

    EXPECT_EQ(Add("ゆい"), 2);
    ASSERT_TRUE(players::ChoosePlayer(roster, 2));
    ASSERT_TRUE(players::ChoosePlayer(roster, 1));
    auto after = Snapshot(home());
    for (const auto& [file, bytes] : before) EXPECT_EQ(after[file], bytes) << file;
    for (const auto& [file, bytes] : after)
        EXPECT_TRUE(before.count(file) > 0 || file.rfind("players/", 0) == 0) << file << " written outside players/";
    EXPECT_EQ(CurrentSavedFolders().player, home().string());
}

TEST_F(Players, EachPlayerHasTheirOwnBestsAndTheChoiceIsRemembered) {
    const int yui = Add("ゆい");
    ASSERT_TRUE(players::ChoosePlayer(roster, yui));
    EXPECT_EQ(ReadHighScore("source/file/math_kakezan.asc").ValueOr(-1), 0);  // a new child starts at 0, never at a brother's 17
    ASSERT_TRUE(WriteHighScore("source/file/math_kakezan.asc", 9));
    EXPECT_EQ(ReadFile(home() / "math_kakezan.asc"), "17");

    players::Roster next = players::ReadRoster({home().string(), home().string(), ""});
    ASSERT_TRUE(players::PutInUse(next, players::RememberedPlayer(next)));
    EXPECT_EQ(players::CurrentPlayer(next)->name, "ゆい");
    EXPECT_EQ(ReadFile(fs::path(players::CurrentPlayer(next)->folder) / "math_kakezan.asc"), "9");
}

TEST_F(Players, NamesAreDataAndBadOnesAreRefused) {
    ASSERT_EQ(Add("ゆい"), 2);
    const struct {
        const char* name;
        players::NameProblem problem;
    } cases[] = {
        {"../..", players::NameProblem::None},
        {"a/b", players::NameProblem::None},
        {"<b>&amp;", players::NameProblem::None},
        {"\"'`", players::NameProblem::None},
        {"🦊ぎんいろ", players::NameProblem::None},
        {"שָׁלוֹם", players::NameProblem::None},
        {"あいうえおかきくけこ", players::NameProblem::None},  // ten characters, thirty bytes
        {"", players::NameProblem::Empty},
        {"あいうえおかきくけこさ", players::NameProblem::TooLong},
        {"a\nb", players::NameProblem::Control},
        {"tab\there", players::NameProblem::Control},
        {"\x7f", players::NameProblem::Control},
        {"\xc2\x85", players::NameProblem::Control},
        {"\xe3\x81", players::NameProblem::NotText},
        {"\xc0\xaf", players::NameProblem::NotText},
        {"ゆい", players::NameProblem::Taken},
        {"プレイヤー1", players::NameProblem::Taken},  // what the unnamed first child is called
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(players::CheckName(roster, c.name), c.problem);
        const base::Result<int> added = players::AddPlayer(roster, c.name);
        if (c.problem != players::NameProblem::None) {
            EXPECT_FALSE(added);
            EXPECT_EQ(added.Reason(), players::NameProblemReason(c.problem));
            continue;
        }
        if (!added) {
            EXPECT_EQ(roster.players.size(), 8u) << added.Reason();  // only a ninth child is refused
            EXPECT_EQ(added.Reason(), "eight players already");
            continue;
        }
        const players::Player* player = players::FindPlayer(roster, c.name);
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(fs::path(player->folder).parent_path(), home() / "players");  // nothing of the name in the path
        EXPECT_EQ(ReadFile(fs::path(player->folder) / "name"), c.name);
    }
    for (const auto& entry : fs::recursive_directory_iterator(user.path()))
        EXPECT_EQ(entry.path().string().rfind(home().string(), 0), 0u) << entry.path();
}

TEST_F(Players, AJunkPlayersFolderCostsNobodyTheirScores) {
    const int yui = Add("ゆい");
    const int ren = Add("れん");
    WriteFile(home() / "players/3/math.asc", "12");  // れん's best, kept through all that follows
    fs::remove_all(home() / "players" / std::to_string(yui) / "name");  // a missing name: not a player
    WriteFile(home() / "players/5", "a file where a folder should be");
    WriteFile(home() / "players/07/name", "lead zero");
    WriteFile(home() / "players/9/name", "ninth");
    WriteFile(home() / "players/junk.txt", "");
    WriteFile(home() / "players/6/name", "れん");  // the same name twice
    WriteFile(home() / "players/4/name", std::string(100, 'x'));
    WriteFile(home() / "players/current", "banana");

    const players::Roster read = players::ReadRoster({home().string(), home().string(), ""});
    ASSERT_EQ(read.players.size(), 2u);
    EXPECT_EQ(read.players[1].number, ren);
    EXPECT_EQ(players::RememberedPlayer(read), 1);
    EXPECT_EQ(read.skipped, 7);
    EXPECT_EQ(ReadFile(home() / "players/3/math.asc"), "12");

    roster = read;
    EXPECT_EQ(Add("そら"), 7);  // 2, 4, 5 and 6 hold something, so the rename goes to the first empty number
    EXPECT_EQ(ReadFile(home() / "players/5"), "a file where a folder should be");
}

TEST_F(Players, RemovingMovesAsideAndTheFirstPlayerStays) {
    const int yui = Add("ゆい");
    ASSERT_TRUE(players::ChoosePlayer(roster, yui));
    ASSERT_TRUE(WriteHighScore("source/file/math.asc", 30));
    ASSERT_TRUE(players::RemovePlayer(roster, yui));
    EXPECT_EQ(roster.current, 1);
    EXPECT_EQ(CurrentSavedFolders().player, home().string());
    EXPECT_EQ(players::FindPlayer(roster, "ゆい"), nullptr);
    bool kept = false;
    for (const auto& entry : fs::recursive_directory_iterator(home() / "players/removed"))
        kept = kept || (entry.path().filename() == "math.asc" && ReadFile(entry.path()) == "30");
    EXPECT_TRUE(kept);
    EXPECT_FALSE(players::RemovePlayer(roster, 1));
    EXPECT_TRUE(fs::exists(home() / "math_kakezan.asc"));
    EXPECT_EQ(Add("ゆい"), yui);  // the number is free again, the old folder untouched
}

// Two copies of the game, each with the roster it read at start, add a child each.
TEST_F(Players, TwoGamesAddingAtOnceEachGetTheirOwnNumber) {
    players::Roster other = roster;
    EXPECT_EQ(Add("ゆい"), 2);
    const base::Result<int> second = players::AddPlayer(other, "れん");
    ASSERT_TRUE(second) << second.Reason();
    EXPECT_EQ(*second, 3);
    EXPECT_FALSE(players::AddPlayer(other, "ゆい")) << "the same child twice";
    WriteFile(home() / "players/.adding-99999/name", "half");  // a copy killed while adding
    const players::Roster read = players::ReadRoster({home().string(), home().string(), ""});
    ASSERT_EQ(read.players.size(), 3u);
    EXPECT_EQ(ReadFile(home() / "players/2/name"), "ゆい");
    EXPECT_EQ(ReadFile(home() / "players/3/name"), "れん");
}

// A name file as echo or an editor writes it, or a name typed with spaces around it, is the
// name a child sees; one that is only spaces and line ends is no name.
TEST_F(Players, ANameIsReadAndKeptWithoutItsLineEndAndSpaces) {
    const struct {
        const char* bytes;
        std::optional<std::string> name;
    } files[] = {
        {"ゆい\n", "ゆい"},
        {"ゆい\r\n", "ゆい"},
        {"  ゆい　\n", "ゆい"},
        {"\u3000ゆい れん\u3000", "ゆい れん"},
        {"ゆい", "ゆい"},
        {"\n", std::nullopt},
        {" \u3000 \n", std::nullopt},
        {"ゆ\nい\n", std::nullopt},
        {"\nゆい", std::nullopt},
        {"あいうえおかきくけこさ\n", std::nullopt},
    };
    for (const auto& file : files) {
        SCOPED_TRACE(file.bytes);
        EXPECT_EQ(players::NameFromFile(file.bytes), file.name);
    }
    WriteFile(home() / "players/2/name", "ゆい\n");
    const players::Roster read = players::ReadRoster(CurrentSavedFolders());
    ASSERT_EQ(read.players.size(), 2u);
    EXPECT_EQ(players::ShownName(read.players[1]), "ゆい");

    roster = read;
    EXPECT_EQ(players::AddPlayer(roster, "　そら ").Reason(), "");
    EXPECT_EQ(ReadFile(home() / "players/3/name"), "そら");
    EXPECT_EQ(players::CheckName(roster, " ゆい"), players::NameProblem::Taken);
    EXPECT_EQ(players::CheckName(roster, " \u3000 "), players::NameProblem::Empty);
}

// A portable run folder: the first child's files in its source/file/, and every later child,
// the name of the first and the choice beside them, so the folder holds the whole family.
class PortablePlayers : public testing::Test {
protected:
    void SetUp() override {
        WriteFile(first() / "math_kakezan.asc", "17");
        fs::create_directories(user.path() / "yume-math");
        SetSavedFolders({first().string(), perUser().string(), ""});
    }
    void TearDown() override { ResetCommon(); }

    fs::path first() const { return run.path() / "source/file"; }
    fs::path perUser() const { return user.path() / "yume-math"; }
    players::Roster Read() const { return players::ReadRoster(CurrentSavedFolders()); }

    testing_support::TempFolder run, user;
};

TEST_F(PortablePlayers, LaterChildrenLiveBesideTheFirstChildsFiles) {
    players::Roster roster = Read();
    ASSERT_TRUE(players::NameFirstPlayer(roster, "そうた"));
    const base::Result<int> added = players::AddPlayer(roster, "ゆい");
    ASSERT_TRUE(added) << added.Reason();
    ASSERT_TRUE(players::ChoosePlayer(roster, *added));
    EXPECT_EQ(ReadFile(first() / "players/1/name"), "そうた");
    EXPECT_EQ(ReadFile(first() / "players/2/name"), "ゆい");
    EXPECT_EQ(ReadFile(first() / "players/2/math_kakezan.asc"), "0");
    EXPECT_EQ(ReadFile(first() / "players/current"), "2");
    EXPECT_EQ(CurrentSavedFolders().player, (first() / "players/2").string());
    EXPECT_TRUE(fs::is_empty(perUser())) << "nothing of the family outside its folder";
}

// Later children an earlier version kept in the per-user folder stay in view and are added
// to there, untouched, until the run folder has a players/ of its own.
TEST_F(PortablePlayers, ChildrenKeptInThePerUserFolderBeforeStayInView) {
    WriteFile(perUser() / "players/2/name", "ゆい");
    WriteFile(perUser() / "players/2/math.asc", "12");
    WriteFile(perUser() / "players/current", "2");
    const auto before = Snapshot(user.path());
    players::Roster roster = Read();
    ASSERT_EQ(roster.players.size(), 2u);
    EXPECT_EQ(roster.players[1].folder, (perUser() / "players/2").string());
    EXPECT_EQ(players::RememberedPlayer(roster), 2);
    EXPECT_EQ(Snapshot(user.path()), before) << "reading moves and rewrites nothing";

    const base::Result<int> added = players::AddPlayer(roster, "れん");
    ASSERT_TRUE(added) << added.Reason();
    EXPECT_EQ(ReadFile(perUser() / "players/3/name"), "れん");
    EXPECT_FALSE(fs::exists(first() / "players"));

    fs::create_directories(first() / "players");  // the family gathered by hand: the run folder's own
    EXPECT_EQ(Read().players.size(), 1u);
}

// The game's own font, as the headless backend draws with it: a name it cannot draw (it would
// show as an empty box) is refused; the shapes above are still judged first.
class PlayersWithTheGameFont : public testing_support::HeadlessSession {
protected:
    PlayersWithTheGameFont() { SelectBlackboardFace(); }
};

TEST_F(PlayersWithTheGameFont, ANameTheFontCannotDrawIsRefused) {
    const struct {
        const char* name;
        players::NameProblem problem;
    } cases[] = {
        {"🦊ぎん", players::NameProblem::NotDrawn},
        {"ゆい😀", players::NameProblem::NotDrawn},
        {"\u2603", players::NameProblem::NotDrawn},  // a snowman
        {"ゆい", players::NameProblem::None},
        {"Sora", players::NameProblem::None},
        {"小林 ゆい", players::NameProblem::None},
        {"🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊🦊", players::NameProblem::TooLong},
    };
    players::Roster roster = players::ReadRoster({"source/file", folder.path().string(), ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(players::CheckName(roster, c.name), c.problem);
    }
    EXPECT_EQ(players::AddPlayer(roster, "🦊ぎん").Reason(), players::NameProblemReason(players::NameProblem::NotDrawn));
    EXPECT_FALSE(fs::exists("source/file/players"));
}

TEST_F(Players, WithoutAPerUserFolderThereIsOnlyTheFirstPlayer) {
    roster = players::ReadRoster({home().string(), "", ""});
    const base::Result<int> added = players::AddPlayer(roster, "ゆい");
    EXPECT_FALSE(added);
    EXPECT_FALSE(fs::exists(home() / "players"));
}

}  // namespace
