// Score files moved out of the data folder: the templates are read until the player's own
// file exists, and writes land in the player's folder only.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/common_state.h"
#include "common/high_score_file.h"
#include "common/saved_folders.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

// Two separate folders play the installed data and the player's own, so a write landing on the
// wrong side can be seen.
class MovedScores : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(data.path() / "source/file");
        WriteFile(data.path() / "source/file/math_tasizan.asc", "7");
        // The score paths are relative, so the test has to stand in the data folder for
        // source/file/ to reach the template.
        here.emplace(data.path());
        // Only names the player's folder; nothing creates it here, which leaves that to the first
        // write.
        SetSavedFolders({(player.path() / "yume-math").string(), "", ""});
    }
    void TearDown() override {
        ResetCommon();
        here.reset();
    }

    testing_support::TempFolder data, player;
    // Held in an optional so that SetUp decides when it begins and TearDown can end it while both
    // temp folders still exist.
    std::optional<testing_support::WorkingDirectory> here;
};

// A relative path under source/file/ keeps just its file name and moves to the player's folder. A
// picture path and an absolute path come back unchanged, and after ResetCommon so does the score
// path.
TEST_F(MovedScores, OnlyScoreFilesMove) {
    EXPECT_EQ(StoredScorePath("source/file/math.asc"), (player.path() / "yume-math/math.asc").string());
    EXPECT_EQ(StoredScorePath("source/画像/黒板.png"), "source/画像/黒板.png");
    EXPECT_EQ(StoredScorePath("/elsewhere/source/file/math.asc"), "/elsewhere/source/file/math.asc");
    ResetCommon();
    EXPECT_EQ(StoredScorePath("source/file/math.asc"), "source/file/math.asc");
}

TEST_F(MovedScores, TemplateCountsUntilTheFirstBestThenThePlayersFile) {
    EXPECT_EQ(ReadHighScore("source/file/math_tasizan.asc").ValueOr(0), 7) << "the data folder's template";

    ASSERT_TRUE(WriteHighScore("source/file/math_tasizan.asc", 12).Ok());
    EXPECT_EQ(ReadFile(player.path() / "yume-math/math_tasizan.asc"), "12") << "folder made on the first write";
    EXPECT_EQ(ReadFile(data.path() / "source/file/math_tasizan.asc"), "7") << "the data stays as installed";

    EXPECT_EQ(ReadHighScore("source/file/math_tasizan.asc").ValueOr(0), 12);
}

TEST_F(MovedScores, NoPlayersFolderMeansNoWriteAnywhere) {
    // No folder can be made below /dev/null, so the write must fail and not fall back to the data
    // folder. Reading still falls back, and gives the template's 7.
    SetSavedFolders({"/dev/null/yume-math", "", ""});
    EXPECT_FALSE(WriteHighScore("source/file/math_tasizan.asc", 30).Ok());
    EXPECT_EQ(ReadFile(data.path() / "source/file/math_tasizan.asc"), "7");
    EXPECT_EQ(ReadHighScore("source/file/math_tasizan.asc").ValueOr(0), 7);
}

}  // namespace
