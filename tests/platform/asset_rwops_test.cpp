// The asset RWops: the same stream over a loose file and over an archive member.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_writer.h"
#include "assets/asset_file.h"
#include "platform/asset_rwops.h"
#include "support/test_support.h"

namespace {

const std::string kContents = "0123456789abcdefghij";  // 20 bytes

class AssetRWops : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        assets::ResetAssetFiles();
        std::filesystem::create_directories(folder.path() / "loose");
        testing_support::WriteFile(folder.path() / "loose" / "data.bin", kContents);
        std::string error;
        const std::vector<assets::ArchiveInputEntry> entries = {
            {"data.bin", false, std::vector<std::uint8_t>(kContents.begin(), kContents.end())}};
        const auto archive = assets::WriteArchive(entries, {}, &error);
        ASSERT_TRUE(archive) << error;
        testing_support::WriteFile(folder.path() / "packed.zuk", std::string(archive->begin(), archive->end()));
        assets::SetArchiveExtension("zuk");
    }
    void TearDown() override {
        EXPECT_EQ(assets::OpenAssetFileCount(), 0) << "a stream left its asset file open";
        assets::ResetAssetFiles();
    }

    testing_support::TempFolder folder;
    testing_support::WorkingDirectory inFolder{folder.path()};
};

TEST_P(AssetRWops, ReadsSeeksAndTellsItsSize) {
    SDL_RWops* stream = platform::OpenAssetRWops(GetParam());
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(SDL_RWsize(stream), 20);
    char bytes[8] = {};
    EXPECT_EQ(SDL_RWread(stream, bytes, 1, 4), 4u);
    EXPECT_EQ(std::string(bytes, 4), "0123");
    EXPECT_EQ(SDL_RWseek(stream, 6, RW_SEEK_CUR), 10);
    EXPECT_EQ(SDL_RWread(stream, bytes, 2, 2), 2u) << "whole elements";
    EXPECT_EQ(std::string(bytes, 4), "abcd");
    EXPECT_EQ(SDL_RWseek(stream, -3, RW_SEEK_END), 17);
    EXPECT_EQ(SDL_RWread(stream, bytes, 1, 8), 3u) << "short at the end";
    EXPECT_EQ(std::string(bytes, 3), "hij");
    EXPECT_EQ(SDL_RWread(stream, bytes, 1, 8), 0u);
    EXPECT_EQ(SDL_RWseek(stream, 2, RW_SEEK_SET), 2);
    EXPECT_EQ(SDL_RWtell(stream), 2);
    EXPECT_EQ(SDL_RWwrite(stream, "x", 1, 1), 0u) << "assets are read-only";
    EXPECT_EQ(SDL_RWread(stream, bytes, 1, 1), 1u);
    EXPECT_EQ(bytes[0], '2') << "the refused write moved nothing";
    EXPECT_EQ(assets::OpenAssetFileCount(), 1);
    EXPECT_EQ(SDL_RWclose(stream), 0);
}

TEST_P(AssetRWops, LoadsTheWholeAssetThroughSdl) {
    std::size_t size = 0;
    void* bytes = SDL_LoadFile_RW(platform::OpenAssetRWops(GetParam()), &size, 1);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(static_cast<char*>(bytes), size), kContents);
    SDL_free(bytes);
}

INSTANTIATE_TEST_SUITE_P(LooseAndPacked, AssetRWops, ::testing::Values("loose/data.bin", "packed/data.bin"));

TEST(AssetRWopsMissing, NothingToOpenGivesNull) {
    assets::ResetAssetFiles();
    testing_support::TempFolder folder;
    testing_support::WorkingDirectory inFolder{folder.path()};
    EXPECT_EQ(platform::OpenAssetRWops("missing.bin"), nullptr);
    EXPECT_EQ(platform::OpenAssetRWops(nullptr), nullptr);
    EXPECT_EQ(assets::OpenAssetFileCount(), 0);
    assets::ResetAssetFiles();
}

}  // namespace
