// Two children on one computer play the same drill: each is judged against their own best,
// and each one's files hold only their own drills, all of them in the portable run folder.
#include <gtest/gtest.h>

#include "common/common_state.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "e2e/game_run.h"
#include "platform/headless.h"
#include "results/results_script.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

class TwoPlayers : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        testing_support::LayOutRunFolder(folder.path());
        SetSavedFolders({(folder.path() / "source/file").string(), user.path().string(), ""});
    }
    void TearDown() override { ResetCommon(); }

    // One run as `number`, as `yume-math --player` starts it; the verdict's first line kept.
    std::string PlayAs(int number, int answers) {
        headless::Install();
        testing_support::WorkingDirectory here(folder.path());
        players::Roster roster = players::ReadRoster(CurrentSavedFolders());
        EXPECT_TRUE(players::PutInUse(roster, number));
        ScriptedPlayer player(Plan{{Subtraction, answers}}, true);
        std::string verdict;
        Play(player, nullptr, [&](int) {
            if (player.stage() == Stage::Verdict) verdict = testing_support::TextAt(120, 455).value_or("");
        });
        return verdict;
    }

    static std::vector<history::HistoryRow> RowsIn(const fs::path& folder) {
        const base::Result<history::History> read = history::LoadHistory(folder.string());
        EXPECT_TRUE(read.Ok()) << read.Reason();
        return read ? read->rows : std::vector<history::HistoryRow>{};
    }

    testing_support::TempFolder user;
};

TEST_F(TwoPlayers, EachIsJudgedAgainstTheirOwnBestAndKeepsTheirOwnFiles) {
    {
        players::Roster roster = players::ReadRoster(CurrentSavedFolders());
        ASSERT_TRUE(players::AddPlayer(roster, "ゆい"));
    }
    const fs::path first = folder.path() / "source/file", yui = first / "players/2";
    const std::string newBest = subtractionResults.newBestLines[0];

    EXPECT_EQ(PlayAs(1, 8), newBest);
    EXPECT_EQ(PlayAs(2, 5), newBest) << "her brother's 8 is not her best";
    EXPECT_NE(PlayAs(1, 6), newBest) << "his own 8 still stands";

    EXPECT_EQ(testing_support::ReadFile(first / "math_hikizan.asc"), "8");
    EXPECT_EQ(testing_support::ReadFile(yui / "math_hikizan.asc"), "5");
    const auto his = RowsIn(first), hers = RowsIn(yui);
    ASSERT_EQ(his.size(), 2u);
    EXPECT_EQ(his[0].score, 8);
    EXPECT_EQ(his[1].score, 6);
    EXPECT_EQ(his[1].bestBefore, 8);
    ASSERT_EQ(hers.size(), 1u);
    EXPECT_EQ(hers[0].score, 5);
    EXPECT_EQ(hers[0].bestBefore, 0);
    // Her facts are hers alone: five answered questions and the one left at time up.
    const base::Result<history::Facts> facts = history::LoadFacts(yui.string());
    ASSERT_TRUE(facts.Ok());
    int answered = 0;
    for (const history::FactRow& row : facts->rows) answered += row.answered ? 1 : 0;
    EXPECT_EQ(answered, 5);
    EXPECT_FALSE(fs::exists(user.path() / "players")) << "the family's folder holds all of its children";
}

}  // namespace
}  // namespace e2e
