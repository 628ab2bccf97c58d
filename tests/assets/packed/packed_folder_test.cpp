// A packed run folder: source.zuk answers for the pictures and sounds, while the font and the
// score files are read and written as loose files even when the archive holds files of the
// same names.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "archive_fixtures.h"
#include "assets/asset_file.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "common/high_score_file.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using namespace archive_fixtures;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WorkingDirectory;

namespace {

// The platform started as the game starts it (headless), and ended again, so that what the
// font registration takes is given back at the end; the asset files as at program start.
class PackedRunFolder : public ::testing::Test {
protected:
    PackedRunFolder() {
        platform::headless::Install();
        EXPECT_TRUE(platform::PlatformInit().Ok());
        assets::SetArchiveExtension("zuk");
    }
    ~PackedRunFolder() override { platform::PlatformEnd(); }

    FreshAssetFiles fresh_;
    TempFolder run;
    WorkingDirectory here{run.path()};
};

}  // namespace

// The score files are read and written loose even where the archive holds a copy; the font,
// read through the asset files like the pictures, is the archive's.
TEST_F(PackedRunFolder, ScoreFilesStayLooseBesideTheArchiveAndTheFontMayBePacked) {
    const std::string font = ReadFile(testing_support::SourceTree() / "source/kokubanB.ttf");
    WriteBytes(run.path() / "source.zuk", MakeArchive({File("画像/黒板.png", "packed"), File("file/math.asc", "99"),
                                                       File("kokubanB.ttf", font)}));
    WriteBytes(run.path() / "source/file/math.asc", Bytes("42"));
    WriteBytes(run.path() / "source/kokubanB.ttf", Bytes("not a font: the archive answers for source/"));

    const int picture = assets::OpenAssetFile("source/画像/黒板.png");
    EXPECT_NE(picture, 0);
    assets::CloseAssetFile(picture);
    const int packedScore = assets::OpenAssetFile("source/file/math.asc");  // the asset path would take the archive's
    char digits[2] = {};
    EXPECT_EQ(assets::ReadAssetFile(digits, 1, 2, packedScore), 2);
    EXPECT_EQ(std::string(digits, 2), "99");
    assets::CloseAssetFile(packedScore);

    EXPECT_EQ(ReadHighScore("source/file/math.asc").ValueOr(-1), 42);
    EXPECT_TRUE(WriteHighScore("source/file/math.asc", 43).Ok());
    EXPECT_EQ(ReadFile(run.path() / "source/file/math.asc"), "43");
    EXPECT_TRUE(platform::RegisterPrivateFont("source/kokubanB.ttf"));
}
