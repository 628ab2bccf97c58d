// Whole runs from unusual run folders: one about a thousand bytes below the root, and one
// beside a look-alike folder that differs only in letter case and holds an archive of its own.
// Loose and packed alike, the game must find every picture and sound of its own folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "common/game_types.h"
#include "e2e/game_run.h"
#include "e2e/run_folders.h"
#include "support/game_frames.h"
#include "support/test_support.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

enum class Where { Deep, BesideALookAlike };
enum class Layout { Loose, Packed };

struct FolderCase {
    const char* name;
    Where where;
    Layout layout;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }

const FolderCase folderCases[] = {
    {"DeepLoose", Where::Deep, Layout::Loose},
    {"DeepPacked", Where::Deep, Layout::Packed},
    {"BesideALookAlikeLoose", Where::BesideALookAlike, Layout::Loose},
    {"BesideALookAlikePacked", Where::BesideALookAlike, Layout::Packed},
};

// A few frames that show pictures of every kind: the menu's portrait, the play screen's, the verdict's.
std::vector<KeyFrame> KeyFramesToCompare() {
    return {{"menu", Stage::Menu, 10}, {"play", Stage::Play, 600}, {"verdict", Stage::Verdict, 5}};
}

// The run folder `game` for the case, made below `top`. The look-alike `Game` sorts before
// `game` and holds a source.zuk without a single asset, which would leave the run blank.
fs::path MakeRunFolder(const fs::path& top, Where where) {
    fs::path parent = top;
    if (where == Where::Deep) {
        for (char letter = 'a'; letter < 'a' + 10; ++letter) parent /= std::string(100, letter);
    } else {
        const auto decoy = assets::WriteArchive({{.path = "readme.txt", .bytes = {'x'}}}, {});
        EXPECT_TRUE(decoy) << decoy.Reason();
        fs::create_directories(top / "Game");
        testing_support::WriteFile(top / "Game" / "source.zuk", std::string(decoy->begin(), decoy->end()));
    }
    fs::create_directories(parent / "game");
    return parent / "game";
}

class UnusualRunFolder : public GameRun, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(UnusualRunFolder, ADrillPlaysWithEveryPictureAndSound) {
    const FolderCase& c = GetParam();
    runFolder = MakeRunFolder(folder.path(), c.where);
    if (c.where == Where::Deep) {
        ASSERT_GT(runFolder.string().size(), 1000u);
    }
    if (c.layout == Layout::Loose) {
        testing_support::LayOutRunFolder(runFolder);
    } else {
        std::string error;
        ASSERT_TRUE(LayOutPackedRunFolder(runFolder, &error)) << error;
    }

    ScriptedPlayer player(Plan{{Subtraction}});
    KeyFrameCamera camera(KeyFramesToCompare());
    int framesWithoutTheBoard = 0;
    Play(player, &camera, [&](int) {
        if (player.stage() != Stage::Logo && !testing_support::Drew("source/画像/黒板.png")) ++framesWithoutTheBoard;
    });

    ASSERT_EQ(player.drills().size(), 1u);
    const DrillRecord& drill = player.drills()[0];
    EXPECT_GE(drill.answersAccepted, 25);
    EXPECT_EQ(framesWithoutTheBoard, 0);
    EXPECT_EQ(SoundStarts("正解.mp3"), drill.answersAccepted);
    EXPECT_EQ(SoundStarts("ホイッスル.mp3"), 1);
    EXPECT_EQ(StoredBest("math_hikizan.asc"), std::to_string(drill.answersAccepted));
    for (const std::string& failure : camera.failures()) ADD_FAILURE() << failure;
    EXPECT_EQ(camera.shot().size(), KeyFramesToCompare().size());
}

INSTANTIATE_TEST_SUITE_P(Playthrough, UnusualRunFolder, ::testing::ValuesIn(folderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
