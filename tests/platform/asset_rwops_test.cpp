// The asset stream the SDL loaders read through: the same bytes, size and seeks whether the
// asset is a loose file or an archive member.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/archive_lookup.h"
#include "assets/archive_writer.h"
#include "assets/asset_file.h"
#include "platform/asset_rwops.h"
#include "support/test_support.h"

namespace platform {
namespace {

// Long enough to span several packed blocks, varied enough that a wrong offset shows.
std::string Contents() {
    std::string text;
    for (int i = 0; text.size() < 70000; ++i) text += "line " + std::to_string(i * 7919 % 10007) + "\n";
    return text;
}

// A run folder with the same contents loose and as a member of pack.zuk.
class AssetRWopsTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        assets::ResetAssetFiles();
        assets::SetArchiveExtension("zuk");
        testing_support::WriteFile(folder_.path() / "loose.txt", contents_);
        assets::ArchiveInputEntry member;
        member.path = "member.txt";
        member.bytes.assign(contents_.begin(), contents_.end());
        const base::Result<std::vector<std::uint8_t>> archive = assets::WriteArchive({member}, {});
        ASSERT_TRUE(archive) << archive.Reason();
        testing_support::WriteFile(folder_.path() / "pack.zuk", std::string(archive->begin(), archive->end()));
    }
    void TearDown() override {
        EXPECT_EQ(assets::OpenAssetFileCount(), 0);  // every stream closed its file
        assets::ResetAssetFiles();
    }

    std::string Read(SDL_RWops* rw, std::size_t count) {
        std::string text(count, '\0');
        text.resize(SDL_RWread(rw, text.data(), 1, count));
        return text;
    }

    const std::string contents_ = Contents();
    testing_support::TempFolder folder_;
    testing_support::WorkingDirectory here_{folder_.path()};
};

TEST_P(AssetRWopsTest, ReadsSeeksAndSizesLikeTheFile) {
    SDL_RWops* rw = OpenAssetRWops(GetParam());
    ASSERT_NE(rw, nullptr);
    const Sint64 size = static_cast<Sint64>(contents_.size());
    EXPECT_EQ(SDL_RWsize(rw), size);
    EXPECT_EQ(SDL_RWtell(rw), 0);
    EXPECT_EQ(Read(rw, 10), contents_.substr(0, 10));

    struct Seek {
        Sint64 offset;
        int whence;
        Sint64 expected;  // the new position, or -1 refused (position unchanged)
    };
    const Seek seeks[] = {
        {40000, RW_SEEK_SET, 40000}, {-100, RW_SEEK_CUR, 39900}, {-5, RW_SEEK_END, size - 5},
        {0, RW_SEEK_END, size},      {1, RW_SEEK_CUR, -1},       {-1, RW_SEEK_SET, -1},
        {1, RW_SEEK_END, -1},        {-size - 1, RW_SEEK_END, -1}, {12345, RW_SEEK_SET, 12345},
        {INT64_MAX, RW_SEEK_CUR, -1}, {INT64_MIN, RW_SEEK_CUR, -1}, {0, 7, -1},
    };
    for (const Seek& seek : seeks) {
        SCOPED_TRACE(testing::Message() << seek.offset << " from " << seek.whence);
        const Sint64 before = SDL_RWtell(rw);
        EXPECT_EQ(SDL_RWseek(rw, seek.offset, seek.whence), seek.expected);
        const Sint64 at = seek.expected < 0 ? before : seek.expected;
        EXPECT_EQ(SDL_RWtell(rw), at);
        EXPECT_EQ(Read(rw, 20), contents_.substr(static_cast<std::size_t>(at), 20));
        SDL_RWseek(rw, at, RW_SEEK_SET);
    }

    // The end: a read stops there, and reading on gives nothing.
    SDL_RWseek(rw, -3, RW_SEEK_END);
    char tail[8];
    EXPECT_EQ(SDL_RWread(rw, tail, 1, sizeof tail), 3u);
    EXPECT_EQ(SDL_RWread(rw, tail, 1, sizeof tail), 0u);
    EXPECT_EQ(SDL_RWwrite(rw, "x", 1, 1), 0u);  // assets are read-only
    EXPECT_EQ(SDL_RWclose(rw), 0);
}

TEST_P(AssetRWopsTest, ReadsTheWholeAssetInWholeElements) {
    SDL_RWops* rw = OpenAssetRWops(GetParam());
    ASSERT_NE(rw, nullptr);
    std::vector<char> buffer(contents_.size() + 16);
    EXPECT_EQ(SDL_RWread(rw, buffer.data(), 16, buffer.size() / 16), contents_.size() / 16);
    EXPECT_EQ(std::string(buffer.data(), contents_.size() / 16 * 16), contents_.substr(0, contents_.size() / 16 * 16));
    SDL_RWclose(rw);
}

INSTANTIATE_TEST_SUITE_P(LooseAndMember, AssetRWopsTest, testing::Values("loose.txt", "pack/member.txt"));

// The files this process has open, counted from the system's own list.
std::size_t OpenDescriptors() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count;
}

TEST_P(AssetRWopsTest, ClosingTheStreamLetsGoOfItsFileAndItsArchive) {
    const std::size_t before = OpenDescriptors();
    SDL_RWops* rw = OpenAssetRWops(GetParam());
    ASSERT_NE(rw, nullptr);
    EXPECT_EQ(Read(rw, 10), contents_.substr(0, 10));
    EXPECT_GT(OpenDescriptors(), before);
    EXPECT_EQ(assets::OpenAssetFileCount(), 1);
    EXPECT_EQ(SDL_RWclose(rw), 0);
    EXPECT_EQ(assets::OpenAssetFileCount(), 0);
    assets::ReleaseUnusedArchives();  // an archive nobody reads closes: the stream held no reference
    EXPECT_EQ(assets::OpenArchiveCount(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
}

TEST(AssetRWops, MissingAssetGivesNull) {
    testing_support::TempFolder folder;
    testing_support::WorkingDirectory here(folder.path());
    assets::ResetAssetFiles();
    EXPECT_EQ(OpenAssetRWops("missing.mp3"), nullptr);
    EXPECT_EQ(OpenAssetRWops("pack/missing.mp3"), nullptr);
    EXPECT_EQ(OpenAssetRWops(nullptr), nullptr);
    EXPECT_EQ(assets::OpenAssetFileCount(), 0);
    assets::ResetAssetFiles();
}

}  // namespace
}  // namespace platform
