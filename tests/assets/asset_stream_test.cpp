// An asset stream holds its own reader: a stored member read on another thread, as the mixer
// reads music, gives its own bytes whatever the game's thread reads from the same archive.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "archive_fixtures.h"
#include "assets/archive_lookup.h"
#include "assets/asset_file.h"
#include "support/test_support.h"

using namespace assets;
using namespace archive_fixtures;
using testing_support::TempFolder;
using testing_support::WorkingDirectory;

namespace {

constexpr std::size_t kMusicBytes = 300000;  // a few hundred pieces of the mixer's reads
constexpr std::size_t kPieceBytes = 4096;    // what the decoder asks for at a time
constexpr int kGameRounds = 2000;            // the game's opens while the mixer reads
constexpr int kFromStart = 0;
constexpr int kFromEnd = 2;

// A run folder whose pack.zuk holds two long stored members (as music is) and a small one.
class AssetStreamTest : public ::testing::Test {
protected:
    AssetStreamTest() {
        SetArchiveExtension("zuk");
        ArchiveWriteOptions stored;
        stored.store = true;
        WriteBytes(folder_.path() / "pack.zuk",
                   MakeArchive({File("music.mp3", music_), File("other.mp3", other_), File("tap.mp3", "tap")}, stored));
    }

    std::string ReadAll(AssetStream& stream) {
        std::string text;
        char piece[kPieceBytes];
        while (const std::size_t got = stream.Read(piece, sizeof piece)) text.append(piece, got);
        return text;
    }

    const std::string music_ = Text(RandomBytes(kMusicBytes, 11));
    const std::string other_ = Text(RandomBytes(kMusicBytes, 12));
    FreshAssetFiles fresh_;
    TempFolder folder_;
    WorkingDirectory here_{folder_.path()};
};

}  // namespace

TEST_F(AssetStreamTest, InterleavedReadsOfTwoMembersGiveEachItsOwnBytes) {
    base::Result<AssetStream> music = AssetStream::Open("pack/music.mp3");
    ASSERT_TRUE(music) << music.Reason();
    const int other = OpenAssetFile("pack/other.mp3");
    ASSERT_NE(other, 0);
    std::string fromMusic;
    std::string fromOther;
    char piece[kPieceBytes];
    for (std::size_t got = 1; got > 0;) {
        got = music->Read(piece, sizeof piece);
        fromMusic.append(piece, got);
        const long long more = ReadAssetFile(piece, 1, sizeof piece / 2, other);  // unlike steps, so no read lines up
        fromOther.append(piece, static_cast<std::size_t>(more > 0 ? more : 0));
    }
    while (const long long more = ReadAssetFile(piece, 1, sizeof piece, other)) fromOther.append(piece, static_cast<std::size_t>(more));
    EXPECT_EQ(fromMusic, music_);
    EXPECT_EQ(fromOther, other_);
    EXPECT_TRUE(music->AtEnd());
    EXPECT_EQ(music->Size(), static_cast<long long>(kMusicBytes));
    CloseAssetFile(other);
}

TEST_F(AssetStreamTest, AMemberReadOnAnotherThreadIsNotDisturbedByTheGamesReads) {
    base::Result<AssetStream> music = AssetStream::Open("pack/music.mp3");
    ASSERT_TRUE(music) << music.Reason();
    std::string heard;
    std::thread mixer([&] { heard = ReadAll(*music); });
    // Meanwhile the game opens, seeks in and reads the other members of the same archive.
    for (int round = 0; round < kGameRounds; ++round) {
        const int other = OpenAssetFile(round % 2 == 0 ? "pack/other.mp3" : "pack/tap.mp3");
        if (other == 0) {
            ADD_FAILURE() << "the game's open failed";  // the mixer is still joined below
            break;
        }
        SeekAssetFile(other, -3, kFromEnd);
        char tail[3];
        const std::string seen(tail, static_cast<std::size_t>(ReadAssetFile(tail, 1, sizeof tail, other)));
        EXPECT_EQ(seen, round % 2 == 0 ? other_.substr(kMusicBytes - 3) : "tap");
        CloseAssetFile(other);
    }
    mixer.join();
    EXPECT_EQ(heard, music_);
}

TEST_F(AssetStreamTest, AStreamHoldsItsArchiveUntilItGoes) {
    {
        base::Result<AssetStream> music = AssetStream::Open("pack/music.mp3");
        ASSERT_TRUE(music);
        EXPECT_EQ(OpenAssetFileCount(), 1);
        AssetStream moved = music.TakeValue();  // the file goes with the stream, not twice
        EXPECT_EQ(OpenAssetFileCount(), 1);
        ReleaseUnusedArchives();
        EXPECT_EQ(OpenArchiveCount(), 1);
        EXPECT_TRUE(moved.Seek(-5, kFromEnd));
        EXPECT_EQ(ReadAll(moved), music_.substr(kMusicBytes - 5));
        EXPECT_TRUE(moved.Seek(0, kFromStart));
        EXPECT_EQ(moved.Tell(), 0);
    }
    EXPECT_EQ(OpenAssetFileCount(), 0);
    ReleaseUnusedArchives();
    EXPECT_EQ(OpenArchiveCount(), 0);
}

TEST_F(AssetStreamTest, WhatDoesNotOpenSaysWhy) {
    for (const char* path : {"pack/missing.mp3", "missing.mp3", static_cast<const char*>(nullptr)}) {
        const base::Result<AssetStream> stream = AssetStream::Open(path);
        EXPECT_FALSE(stream) << (path != nullptr ? path : "null");
        EXPECT_FALSE(stream.Reason().empty());
    }
    EXPECT_EQ(OpenAssetFileCount(), 0);
}
