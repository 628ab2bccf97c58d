// What a parent or teacher sees of two children at a terminal: the player list, adding a
// child, and the reports of one child or of both.
#include "app/commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "common/common_state.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "progress/fact_file.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandOutput;
using testing_support::Snapshot;

// Runs commands from typed arguments to exit code: the text goes through ParseCommandLine and
// RunCommand, which work on real files in a temporary folder, and the captured output is compared.
// SetUp prepares two children, the first with files directly in the per-user folder and the second
// under players/2. The saved folders are shared state, so they must be set before a command runs
// and are reset after each test. Tests of refusals and of copied folders take a Snapshot
// beforehand and expect the same one afterwards. The fixed kNow keeps results that depend on the
// current week the same on any day.
const history::Moment kNow = *history::ParseMoment("2026-12-17T20:00:00+09:00");
const std::string kTricky = "a,\"b\"";  // a name a CSV must quote: "a,""b"""
// Both rows lie within three days before kNow, so each child has one drill this week in the
// reports. The line break at the end lets a row serve as file content and as expected CSV output.
const std::string kHisRow = "2026-12-15T17:05:12+09:00,subtraction,23,21\n";
const std::string kHerRow = "2026-12-16T07:40:00+09:00,mixed,30,0\n";

// A per-user folder with the first child's history and a second child, named kTricky, added
// with --add-player, with a history of her own.
class Commands : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(home());
        testing_support::WriteFile(home() / "history.csv", "finished_at,drill,score,best_before\n" + kHisRow);
        // The second entry is the per-user folder, where added players are kept. This has to come
        // before the first Run, which adds one there.
        SetSavedFolders({home().string(), home().string(), ""});
        const CommandOutput added = Run({"--add-player", kTricky.c_str()});
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // half-built family.
        ASSERT_EQ(added.code, 0) << added.err;
        // The command prints the new child's number, which is also the name of the folder under
        // players.
        ASSERT_EQ(added.out, "2\n");
        // Written without a header line, unlike the first child's file, so the reader must accept
        // both forms.
        testing_support::WriteFile(home() / "players/2/history.csv", kHerRow);
    }
    // Runs before the fixture's members are destroyed, so the shared state is reset while the
    // temporary folder still exists.
    void TearDown() override { ResetCommon(); }

    // One level below the temporary folder, which leaves room beside it for reports and copies
    // that are not part of the saved data.
    fs::path home() const { return user.path() / "yume-math"; }
    // As main runs a command: the arguments a parent typed, read by ParseCommandLine.
    static CommandOutput Run(std::vector<const char*> arguments) {
        arguments.insert(arguments.begin(), "yume-math");
        const CommandLine line = ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(line.action, CommandLineAction::Unknown) << line.problem;
        return testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return RunCommand(line, kNow, out, err); });
    }

    testing_support::TempFolder user;
};

TEST_F(Commands, PlayersListsEveryChildWithTheirNumber) {
    const CommandOutput listed = Run({"--players"});
    EXPECT_EQ(listed.code, 0);
    // The first child has no name on file and is shown under a default one made with the number 1.
    EXPECT_EQ(listed.out, "1  プレイヤー1\n2  " + kTricky + "\n");
    EXPECT_TRUE(listed.err.empty());
}

TEST_F(Commands, AllPlayersCsvLeadsEveryRowWithTheChildsNameQuoted) {
    const CommandOutput history = Run({"--history", "--all-players", "--csv"});
    EXPECT_EQ(history.code, 0);
    // The name column goes in front of the usual four, and the header appears once for both
    // children.
    EXPECT_EQ(history.out, "player,finished_at,drill,score,best_before\n"
                           "プレイヤー1," + kHisRow + "\"a,\"\"b\"\"\"," + kHerRow);

    const CommandOutput facts = Run({"--facts", "--csv", "--all-players"});
    EXPECT_EQ(facts.code, 0);
    // rfind with position 0 can match at the start alone, so this reads as "begins with".
    EXPECT_EQ(facts.out.rfind("player,kind,left,right,state,", 0), 0u);
    // No facts were saved for him, so his last row, 10 + 10, is "not asked" with zero counts. Her
    // first row must follow directly, which shows that the children's tables are not interleaved.
    EXPECT_NE(facts.out.find("\nプレイヤー1,addition,10,10,not asked,0,0,0,0\n\"a,\"\"b\"\"\",subtraction,0,0,"),
              std::string::npos) << "her rows follow his";

    const CommandOutput table = Run({"--history", "--all-players"});
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.out.rfind("== プレイヤー1 ==\n", 0), 0u) << table.out;
    // The readable table separates the children with a blank line and a heading; the name is shown
    // there without CSV quoting.
    EXPECT_NE(table.out.find("\n\n== " + kTricky + " ==\n"), std::string::npos) << table.out;
}

TEST_F(Commands, PlayerByNameReportsOnlyThatChildAndChoosesNobody) {
    const CommandOutput hers = Run({"--history", "--csv", "--player", kTricky.c_str()});
    EXPECT_EQ(hers.code, 0);
    EXPECT_EQ(hers.out, "finished_at,drill,score,best_before\n" + kHerRow);
    EXPECT_FALSE(fs::exists(home() / "players/current")) << "--player is for this run only";

    // With no --player and nobody chosen yet, the first child is the one reported.
    const CommandOutput lastChosen = Run({"--history", "--csv"});
    EXPECT_EQ(lastChosen.out, "finished_at,drill,score,best_before\n" + kHisRow);

    players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    // Unlike --player, this choice lasts: once the folders are set again, the same plain command
    // reports child 2.
    ASSERT_TRUE(players::ChoosePlayer(roster, 2));
    SetSavedFolders({home().string(), home().string(), ""});  // as the next start finds them
    EXPECT_EQ(Run({"--history", "--csv"}).out, "finished_at,drill,score,best_before\n" + kHerRow);
}

TEST_F(Commands, ReportWritesOnePageInTheWorkingFolderAndPrintsItsPath) {
    // The default report goes to the working folder, and the relative --out further down is
    // resolved against it too, so this object must live to the end of the test.
    const testing_support::WorkingDirectory working(user.path());
    const CommandOutput report = Run({"--report"});
    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_EQ(report.out, (user.path() / "yume-math-report.html").string() + "\n");
    EXPECT_TRUE(report.err.empty()) << report.err;
    const std::string page = testing_support::ReadFile(user.path() / "yume-math-report.html");
    EXPECT_NE(page.find("<h1>プレイヤー1</h1>"), std::string::npos) << "the child last chosen";
    // In the page the quotes of her name are written as &quot;, so the search has to use that
    // form; the plain name would never match.
    EXPECT_EQ(page.find("<h1>a,&quot;b&quot;</h1>"), std::string::npos);
    EXPECT_EQ(page.find("クラスのまとめ"), std::string::npos) << "one child has no class sheet";

    // Nothing here creates "sub" beforehand, so the command must make the folder itself.
    const CommandOutput family = Run({"--report", "--all-players", "--out", "sub/family.html"});
    EXPECT_EQ(family.code, 0) << family.err;
    EXPECT_EQ(family.out, (user.path() / "sub/family.html").string() + "\n");
    const std::string both = testing_support::ReadFile(user.path() / "sub/family.html");
    for (const char* shown : {"<h1>クラスのまとめ</h1>", "<h1>プレイヤー1</h1>", "<h1>a,&quot;b&quot;</h1>"})
        EXPECT_NE(both.find(shown), std::string::npos) << shown;
    // No partial file may stay beside the finished page.
    EXPECT_FALSE(fs::exists(user.path() / "sub/family.html.tmp"));
}

// Folders copied from the children's computers: each read as a per-user folder; a missing
// folder or file is named and left out, and the rest still make the report.
TEST_F(Commands, ReportFromCopiedFoldersNamesWhatItLeavesOut) {
    const fs::path stick = user.path() / "stick";
    fs::create_directories(stick / "empty");
    // The copy brings both children along, since players/2 lies inside the per-user folder.
    fs::copy(home(), stick / "pc1", fs::copy_options::recursive);
    // A valid header followed by one unreadable line, which gives the "1 damaged rows" expected
    // below.
    testing_support::WriteFile(stick / "pc1/facts.csv", std::string(history::kFactsHeader) + "\nnot a row\n");
    // Taken after the last change to the stick, so a later difference can come from the command
    // alone.
    const auto before = Snapshot(stick);
    const std::string out = (user.path() / "class.html").string();
    // Kept in named strings because the argument list holds their c_str pointers, which must stay
    // valid during the run.
    const std::string pc1 = (stick / "pc1").string(), empty = (stick / "empty").string();
    const std::string gone = (stick / "gone").string();
    const CommandOutput report = Run({"--report", "--from", pc1.c_str(), gone.c_str(), empty.c_str(), "--out", out.c_str()});
    EXPECT_EQ(report.code, 0) << report.err;
    EXPECT_EQ(report.out, out + "\n");
    // The missing folder is named first although it was given second, so folders are checked
    // before the children's files are reported. Two children are called プレイヤー1, so theirs carry
    // the folder in brackets, while the second child's name is unique and stands alone. The empty
    // folder still counts as one child.
    EXPECT_EQ(report.err, "yume-math: " + gone + ": no such folder, left out\n"
                          "yume-math: プレイヤー1 (" + pc1 + "): 1 damaged rows of " + pc1 + "/facts.csv, left out\n"
                          "yume-math: " + kTricky + ": " + pc1 + "/players/2/facts.csv is missing, left out\n"
                          "yume-math: プレイヤー1 (" + empty + "): " + empty + "/history.csv is missing, left out\n"
                          "yume-math: プレイヤー1 (" + empty + "): " + empty + "/facts.csv is missing, left out\n");
    const std::string page = testing_support::ReadFile(out);
    EXPECT_NE(page.find("<td>プレイヤー1 (" + pc1 + ")</td><td>1</td>"), std::string::npos) << "his drill this week";
    EXPECT_NE(page.find("<td>a,&quot;b&quot;</td><td>1</td>"), std::string::npos) << "hers";
    EXPECT_EQ(Snapshot(stick), before) << "the copied folders are only read";
}

// The three kinds of folder a teacher may find on a stick, each holding a whole family: the
// per-user folder of an installed game, a portable run folder, and that run folder's
// source/file/. Children of one name, and one child copied twice, stay apart on the class sheet.
TEST_F(Commands, ReportFromEveryKindOfFolderFindsAllOfItsChildren) {
    const fs::path stick = user.path() / "stick";
    fs::create_directories(stick / "installed");
    // fs::copy does not create missing parent folders, so run/source has to exist before the copy
    // to run/source/file.
    fs::create_directories(stick / "run/source/画像");
    fs::copy(home(), stick / "installed/yume-math", fs::copy_options::recursive);
    fs::copy(home(), stick / "run/source/file", fs::copy_options::recursive);
    fs::create_directories(stick / "run/source/file/players/1");
    // Renames the first child in this copy before it is copied on to stick/file, so two folders
    // hold a ゆい and one keeps プレイヤー1. The line break after the name must not show up in the
    // report.
    testing_support::WriteFile(stick / "run/source/file/players/1/name", "ゆい\n");
    fs::copy(stick / "run/source/file", stick / "file", fs::copy_options::recursive);
    const auto before = Snapshot(stick);
    const std::string out = (user.path() / "class.html").string();
    const std::string installed = (stick / "installed/yume-math").string(), run = (stick / "run").string(),
                      file = (stick / "file").string();
    const CommandOutput report = Run({"--report", "--from", installed.c_str(), run.c_str(), file.c_str(), "--out", out.c_str()});
    EXPECT_EQ(report.code, 0) << report.err;
    const std::string page = testing_support::ReadFile(out);
    // Three folders with two children each give six rows. プレイヤー1 occurs once and stands alone; ゆい
    // occurs twice and the second child three times, so those five carry their folder.
    for (const std::string& child : {std::string("プレイヤー1"), "ゆい (" + run + ")", "ゆい (" + file + ")",
                                     "a,&quot;b&quot; (" + installed + ")", "a,&quot;b&quot; (" + run + ")",
                                     "a,&quot;b&quot; (" + file + ")"})
        EXPECT_NE(page.find("<td>" + child + "</td><td>1</td>"), std::string::npos) << child;
    EXPECT_EQ(page.find("<td>a,&quot;b&quot;</td>"), std::string::npos) << "no name that two children share is alone";
    EXPECT_EQ(Snapshot(stick), before) << "the copied folders are only read";
}

// Names are trimmed, and a name the game's font would show as an empty box is refused with the
// reason, the font read from the data folder as the game would find it, without a window.
TEST_F(Commands, AddPlayerTrimsTheNameAndRefusesOneTheFontCannotDraw) {
    const std::string data = testing_support::SourceTree().string();
    const auto before = Snapshot(user.path());
    // One name starts with an emoji and the other ends with one, so checking a single end of the
    // name would not be enough.
    for (const char* name : {"🦊ぎん", "ゆい😀"}) {
        const CommandOutput refused = Run({"--add-player", name, "--data-dir", data.c_str()});
        EXPECT_EQ(refused.code, 2) << name;
        EXPECT_EQ(refused.err, "yume-math: player not added: a name can only hold characters the game's font draws "
                               "(no emoji)\n") << name;
        EXPECT_EQ(Snapshot(user.path()), before) << name;
    }
    const CommandOutput spaces = Run({"--add-player", "\u3000 ", "--data-dir", data.c_str()});
    EXPECT_EQ(spaces.code, 2);
    EXPECT_EQ(spaces.err, "yume-math: player not added: a name needs at least one character\n");
    const CommandOutput added = Run({"--add-player", "  ゆい　", "--data-dir", data.c_str()});
    EXPECT_EQ(added.code, 0) << added.err;
    // The three refusals above used up no number, so the next child is 3.
    EXPECT_EQ(added.out, "3\n");
    // The trimmed name is what is stored, with no line break after it.
    EXPECT_EQ(testing_support::ReadFile(home() / "players/3/name"), "ゆい");
    EXPECT_EQ(Run({"--players"}).out, "1  プレイヤー1\n2  " + kTricky + "\n3  ゆい\n");
}

TEST_F(Commands, AnUnknownNameIsOneLineAndStatusTwo) {
    for (const char* option : {"--history", "--facts", "--report"}) {
        const CommandOutput unknown = Run({option, "--player", "ゆい"});
        EXPECT_EQ(unknown.code, 2) << option;
        EXPECT_EQ(unknown.err, "yume-math: no player is called 'ゆい'\n") << option;
        // The reason goes to the error stream alone, so the report prints no path either.
        EXPECT_TRUE(unknown.out.empty()) << option;
    }
}

TEST_F(Commands, AddPlayerRefusesABadNameWithItsReasonAndWritesNothing) {
    struct Case {
        std::string name;
        const char* reason;
    };
    // The second name has eleven characters, one over the limit, and \xff\xfe can never occur in
    // UTF-8. The last row repeats the name of the child added in SetUp.
    const Case cases[] = {
        {"", "a name needs at least one character"},
        {"あいうえおかきくけこさ", "a name has at most ten characters"},
        {"ゆい\tちゃん", "a name cannot hold control characters or line breaks"},
        {"two\nlines", "a name cannot hold control characters or line breaks"},
        {"\xff\xfe", "a name must be UTF-8 text"},
        {kTricky, "that name is already a player's"},
    };
    const auto before = Snapshot(user.path());
    for (const Case& c : cases) {
        const CommandOutput refused = Run({"--add-player", c.name.c_str()});
        EXPECT_EQ(refused.code, 2) << c.name;
        EXPECT_EQ(refused.err, std::string("yume-math: player not added: ") + c.reason + "\n") << c.name;
        EXPECT_TRUE(refused.out.empty()) << c.name;
        EXPECT_EQ(Snapshot(user.path()), before) << c.name;
    }
    // Exactly ten characters are allowed. They take 30 bytes in UTF-8, so the limit counts
    // characters and not bytes.
    const CommandOutput tenCharacters = Run({"--add-player", "あいうえおかきくけこ"});
    EXPECT_EQ(tenCharacters.code, 0) << tenCharacters.err;
    EXPECT_EQ(tenCharacters.out, "3\n");
}

TEST_F(Commands, AddPlayerWithoutAPerUserFolderWritesNowhere) {
    // The first folder is still given, but without the second there is no place for another
    // player, and the command must not fall back to the first.
    SetSavedFolders({home().string(), "", ""});
    const auto before = Snapshot(user.path());
    const CommandOutput refused = Run({"--add-player", "ゆい"});
    // Status 1 here, against 2 for a name that is refused: the name is fine and the folder is what
    // is lacking.
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "yume-math: player not added: no per-user folder to keep another player in\n");
    EXPECT_EQ(Snapshot(user.path()), before);
}

}  // namespace
