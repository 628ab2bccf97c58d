// The game with a broken run folder: each asset missing in turn, or replaced by noise behind
// its first bytes, or cut short; no score folder; a read-only one. Every run reaches the menu, plays a whole drill to
// its closing page and comes back, and no stored best is lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "e2e/game_run.h"
#include "e2e/run_folders.h"
#include "support/test_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

enum class Fault { Missing, Garbage, CutShort };

struct AssetFault {
    std::string asset;  // relative to source/
    Fault fault;
};

void PrintTo(const AssetFault& c, std::ostream* out) { *out << c.asset; }

std::string CaseName(const AssetFault& c) {
    const char* kinds[] = {"Missing", "Garbage", "CutShort"};
    std::string name = kinds[static_cast<int>(c.fault)] + std::string("_");
    // gtest names take letters, digits and '_': the asset's index keeps them apart.
    const std::vector<std::string> assets = AssetFiles();
    return name + std::to_string(std::find(assets.begin(), assets.end(), c.asset) - assets.begin());
}

std::vector<AssetFault> EveryAssetFault() {
    std::vector<AssetFault> cases;
    for (Fault fault : {Fault::Missing, Fault::Garbage, Fault::CutShort})
        for (const std::string& asset : AssetFiles()) cases.push_back({asset, fault});
    return cases;
}

// The file's first bytes, so that it still passes for its kind, then noise of its length.
std::string Garbage(const std::string& original) {
    std::mt19937 bytes(7);
    std::string garbage = original;
    for (std::size_t i = std::min<std::size_t>(16, garbage.size()); i < garbage.size(); ++i)
        garbage[i] = static_cast<char>(bytes());
    return garbage;
}

constexpr uid_t nobody = 65534;

// One whole drill of each run, long enough to reach every results page.
constexpr int drillMode = Subtraction;

class BrokenAsset : public GameRun, public ::testing::WithParamInterface<AssetFault> {};

TEST_P(BrokenAsset, TheGameStillPlaysADrillAndStoresItsBest) {
    const AssetFault& c = GetParam();
    LayOutRunFolderOfFiles(folder.path());
    const fs::path asset = folder.path() / "source" / c.asset;
    const std::string original = testing_support::ReadFile(asset);
    fs::remove(asset);
    if (c.fault == Fault::Garbage) testing_support::WriteFile(asset, Garbage(original));
    if (c.fault == Fault::CutShort)
        testing_support::WriteFile(asset, original.substr(0, original.size() / 3));
    testing_support::WriteFile(folder.path() / "source" / "file" / "math_kakezan.asc", "77");

    SCOPED_TRACE(c.asset);
    ScriptedPlayer player(Plan{{drillMode}});
    Play(player);
    ASSERT_EQ(player.drills().size(), 1u);
    const DrillRecord& drill = player.drills()[0];
    EXPECT_GE(drill.answersAccepted, 25);
    EXPECT_EQ(drill.answersUnaccepted, 0);
    EXPECT_EQ(drill.scoreShown, "きろく：" + std::to_string(drill.answersAccepted));
    EXPECT_EQ(StoredBest("math_hikizan.asc"), std::to_string(drill.answersAccepted));
    EXPECT_EQ(StoredBest("math_kakezan.asc"), "77");
}

INSTANTIATE_TEST_SUITE_P(EveryAsset, BrokenAsset, ::testing::ValuesIn(EveryAssetFault()),
                         [](const auto& info) { return CaseName(info.param); });

class BrokenScoreFolder : public GameRun {};

TEST_F(BrokenScoreFolder, NoScoreFolder) {
    testing_support::LayOutRunFolder(folder.path());
    fs::remove_all(folder.path() / "source" / "file");
    ScriptedPlayer player(Plan{{Addition}, {Addition, 3, true}});
    Play(player);
    ASSERT_EQ(player.drills().size(), 2u);
    EXPECT_GE(player.drills()[0].answersAccepted, 25);
    EXPECT_EQ(player.drills()[0].scoreShown,
              "きろく：" + std::to_string(player.drills()[0].answersAccepted));
    EXPECT_EQ(player.drills()[1].answersAccepted, 3);
}

// Runs `play` in a child process that first gives up the superuser's rights, which write
// through any permission; true when the child's `play` returned true.
bool PlayWithoutPrivileges(const std::function<bool()>& play) {
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped = geteuid() != 0 || (setgid(nobody) == 0 && setuid(nobody) == 0);
        _exit(dropped && play() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A new best that cannot be stored, and a lower score: a read-only folder keeps every value.
TEST_F(BrokenScoreFolder, ReadOnlyScoreFolderKeepsEveryValue) {
    fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::others_read |
                                       fs::perms::others_exec);  // for the unprivileged player
    testing_support::LayOutRunFolder(folder.path());
    const fs::path scores = folder.path() / "source" / "file";
    testing_support::WriteFile(scores / "math_tasizan.asc", "5");
    testing_support::WriteFile(scores / "math.asc", "250");
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const auto& entry : fs::directory_iterator(scores))
        fs::permissions(entry.path(), readable);
    fs::permissions(scores, readable | fs::perms::owner_exec | fs::perms::group_exec |
                                fs::perms::others_exec);

    const bool played = PlayWithoutPrivileges([&] {
        ScriptedPlayer player(Plan{{Addition}, {Mixed}});
        Play(player);
        return player.finished() && player.drills().size() == 2 &&
               player.drills()[0].answersAccepted > 5 &&
               player.drills()[0].scoreShown ==
                   "きろく：" + std::to_string(player.drills()[0].answersAccepted);
    });
    fs::permissions(scores, fs::perms::owner_all);
    EXPECT_TRUE(played) << "the run did not get through both drills";
    EXPECT_EQ(StoredBest("math_tasizan.asc"), "5");
    EXPECT_EQ(StoredBest("math.asc"), "250");
    EXPECT_EQ(StoredBest("math_hikizan.asc"), "0");
}

}  // namespace
}  // namespace e2e
