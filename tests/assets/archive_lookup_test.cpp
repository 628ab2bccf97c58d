// Which archive answers for an asset path: the folder probe, its cache and the ArchiveTable.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "archive_fixtures.h"
#include "assets/archive_lookup.h"
#include "assets/asset_file.h"
#include "assets/case_insensitive_path.h"
#include "base/base_state.h"
#include "base/log.h"
#include "support/test_support.h"

using namespace assets;
using namespace archive_fixtures;
using testing_support::TempFolder;
using testing_support::WorkingDirectory;

namespace {

std::string Contents(const char* path) {
    const int handle = OpenAssetFile(path);
    if (handle == 0) return "<none>";
    std::string contents;
    char chunk[512];
    long long got;
    while ((got = ReadAssetFile(chunk, 1, sizeof chunk, handle)) > 0) contents.append(chunk, static_cast<std::size_t>(got));
    CloseAssetFile(handle);
    return contents;
}

// These texts begin with "packed" and those of the loose files with "loose", so what a path reads
// shows which file answered.
std::vector<std::uint8_t> SourceArchive() {
    return MakeArchive({File("画像/黒板.png", "packed board"), File("サウンド/セリフ/1.ogg", "packed voice")});
}

// A game folder in a temp folder, with the working directory there and the extension set, and
// the lookup as at program start.
class GameFolder : public ::testing::Test {
protected:
    // The extension is set in the body, after fresh_ has put the asset files back to their
    // starting state.
    GameFolder() : here_(folder_.path()) {
        SetArchiveExtension("zuk");
        base::ResetBase();
    }
    void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) { WriteBytes(folder_.path() / path, bytes); }
    void Put(const std::string& path, const std::string& text) { Put(path, Bytes(text)); }
    // The order matters: here_ needs the path of folder_, and destruction runs backwards, so the
    // working directory object ends before its folder and the check for open files comes last.
    FreshAssetFiles fresh_;
    TempFolder folder_;
    WorkingDirectory here_;
};

}  // namespace

// Which file answers each path, for one layout of loose files and archives per case.
struct LayoutCase {
    const char* what;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;  // path in the game folder, bytes
    std::vector<std::pair<std::string, std::string>> reads;                // path opened, what it reads
    int archivesOpen;                                                      // after the reads; -1 not looked at
};

// The cases set out which file wins. An archive hides the loose folder it stands for, even for a
// file it lacks; an outer archive hides an inner one; a file that is no archive hides nothing, and
// the search goes on below it.
std::vector<LayoutCase> LayoutCases() {
    // Paths in an inner archive start below the folder it stands for, so the entry is 黒板.png
    // without 画像 in front.
    const std::vector<std::uint8_t> innerBoard = MakeArchive({File("黒板.png", "inner board")});
    return {
        {"the archive alone stands in for its folder",
         {{"source.zuk", SourceArchive()}},
         {{"source/画像/黒板.png", "packed board"}, {"source/サウンド/セリフ/1.ogg", "packed voice"}}, 1},
        {"the folder alone serves loose files",
         {{"source/画像/黒板.png", Bytes("loose board")}, {"source/サウンド/セリフ/1.ogg", Bytes("loose voice")}},
         {{"source/画像/黒板.png", "loose board"}, {"source/サウンド/セリフ/1.ogg", "loose voice"}}, 0},
        {"with both, the archive alone answers",
         {{"source.zuk", SourceArchive()}, {"source/画像/黒板.png", Bytes("loose board")},
          {"source/画像/only-loose.png", Bytes("loose only")}},
         {{"source/画像/黒板.png", "packed board"}, {"source/画像/only-loose.png", "<none>"}}, 1},
        {"an inner archive stands in for its folder only",
         {{"source/画像.zuk", innerBoard}, {"source/サウンド/セリフ/1.ogg", Bytes("loose voice")}},
         {{"source/画像/黒板.png", "inner board"}, {"source/サウンド/セリフ/1.ogg", "loose voice"}}, 1},
        {"the outermost archive wins",
         {{"source.zuk", MakeArchive({File("other.txt", "outer")})}, {"source/画像.zuk", innerBoard}},
         {{"source/画像/黒板.png", "<none>"}}, 1},
        {"candidates are found whatever the case of the folders on the way",
         {{"Source/画像.ZUK", innerBoard}},
         {{"source/画像/黒板.png", "inner board"}, {"SOURCE/画像/黒板.png", "inner board"}}, -1},
        {"a candidate that is no archive is passed over",
         {{"source.zuk", Bytes("not an archive at all")}, {"source/サウンド/セリフ/1.ogg", Bytes("loose voice")},
          {"source/画像.zuk", innerBoard}},
         {{"source/サウンド/セリフ/1.ogg", "loose voice"}, {"source/画像/黒板.png", "inner board"}}, 1},
    };
}

TEST(ArchiveLookup, EachLayoutAnswersFromTheFileThatStandsInForThePath) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.what);
        // Made anew for each layout, because an archive remembered or open from the last one could
        // answer for this one.
        FreshAssetFiles fresh;
        TempFolder folder;
        WorkingDirectory here(folder.path());
        SetArchiveExtension("zuk");
        for (const auto& [path, bytes] : c.files) WriteBytes(folder.path() / path, bytes);
        for (const auto& [path, expected] : c.reads) EXPECT_EQ(Contents(path.c_str()), expected) << path;
        // Counted after the reads have closed their handles: an unused archive stays open, so one
        // that answered still counts.
        if (c.archivesOpen >= 0) {
            EXPECT_EQ(OpenArchiveCount(), c.archivesOpen);
        }
    }
}

TEST_F(GameFolder, TheCacheNamesTheArchiveAsFound) {
    Put("source.zuk", SourceArchive());
    ASSERT_EQ(Contents("source/画像/黒板.png"), "packed board");
    EXPECT_EQ(CurrentArchiveCache().archiveName.substr(CurrentArchiveCache().prefixLength), ".zuk");
}

TEST_F(GameFolder, LetterCaseSeparatorsAndDotsDoNotMatter) {
    Put("SOURCE.Zuk", SourceArchive());  // the archive's own name in any case, too
    for (const char* path : {"source/画像/黒板.png", "Source/画像/黒板.PNG", "source\\画像\\黒板.png", "./source/x/../画像/黒板.png",
                             "source//画像/./黒板.png"}) {
        EXPECT_EQ(Contents(path), "packed board") << path;
    }
}

TEST_F(GameFolder, CacheSkipsTheProbeBelowTheSameFolderOnly) {
    Put("source.zuk", SourceArchive());
    Put("other.zuk", MakeArchive({File("x.txt", "other")}));
    ASSERT_EQ(Contents("source/画像/黒板.png"), "packed board");
    const ArchiveLookupCounts first = LookupCounts();
    ASSERT_EQ(Contents("source/サウンド/セリフ/1.ogg"), "packed voice");
    EXPECT_EQ(LookupCounts().probes, first.probes);
    EXPECT_EQ(LookupCounts().cacheHits, first.cacheHits + 1);

    ASSERT_EQ(Contents("other/x.txt"), "other");
    EXPECT_EQ(LookupCounts().probes, first.probes + 1);
    const LastArchiveCache& cache = CurrentArchiveCache();
    // Six bytes back from the end of the folder part takes in \OTHER. That part is in upper case,
    // while the extension keeps its lower case.
    EXPECT_EQ(cache.archiveName.substr(cache.prefixLength - 6), "\\OTHER.zuk");

    // "sourcex" shares the cached prefix but is no folder below it.
    Put("sourcex/y.txt", "loose y");
    EXPECT_EQ(Contents("sourcex/y.txt"), "loose y");
}

// A refused text does not keep the extension already set: the fixture chose zuk, yet the empty
// text brings back ARC. The call returns 0 for refused and accepted texts alike, so the archive
// that answers is what shows the extension in force. A text of 63 letters is accepted, one of 64
// refused.
TEST_F(GameFolder, BadExtensionTextsLeaveTheDefault) {
    const std::string tooLong(64, 'z');
    const std::string longest(63, 'z');
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {{"", "ARC"}, {nullptr, "ARC"}, {tooLong.c_str(), "ARC"}, {"zuk", "zuk"}, {longest.c_str(), "63"}};
    // One folder per case: the cache would answer a second path below the same folder.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string folder = "case" + std::to_string(i);
        // Three archives stand for the same folder, each with a text that tells its extension, so
        // the contents show which one was looked for.
        Put(folder + ".ARC", MakeArchive({File("a.txt", "ARC")}));
        Put(folder + ".zuk", MakeArchive({File("a.txt", "zuk")}));
        Put(folder + "." + longest, MakeArchive({File("a.txt", "63")}));
        EXPECT_EQ(SetArchiveExtension(cases[i].text), 0);
        EXPECT_EQ(Contents((folder + "/a.txt").c_str()), cases[i].expected) << i;
    }
}

TEST_F(GameFolder, ArchivesStayOpenUntilReleasedAndComeBackThroughTheCache) {
    Put("source.zuk", SourceArchive());
    const int handle = OpenAssetFile("source/画像/黒板.png");
    ASSERT_NE(handle, 0);
    ReleaseUnusedArchives();
    EXPECT_EQ(OpenArchiveCount(), 1);  // still read
    CloseAssetFile(handle);
    EXPECT_EQ(OpenArchiveCount(), 1);  // unused, but kept
    ReleaseUnusedArchives();
    EXPECT_EQ(OpenArchiveCount(), 0);
    // The cached name outlives the release, so the next path reopens the archive without a new
    // probe.
    const long probes = LookupCounts().probes;
    EXPECT_EQ(Contents("source/サウンド/セリフ/1.ogg"), "packed voice");
    EXPECT_EQ(LookupCounts().probes, probes);
    EXPECT_EQ(OpenArchiveCount(), 1);
}

TEST_F(GameFolder, NormalisedPathsAreAbsoluteUpperCasedAndBounded) {
    const base::Result<std::string> normalized = NormalizePath("./Source/x/../画像/黒板.png");
    ASSERT_TRUE(normalized);
    std::string expected;
    for (const auto& part : folder_.path()) {
        // The root is skipped because each later part brings its own leading backslash.
        // Upper-casing touches ASCII letters alone, so Japanese names stay as they are.
        if (part != "/") expected += "\\" + UpperCaseAscii(part.string());
    }
    EXPECT_EQ(*normalized, expected + "\\SOURCE\\画像\\黒板.PNG");
    // The second .. finds nothing left to remove at the root and is dropped, while a dot at the
    // very end stays as a part.
    EXPECT_EQ(NormalizePath("/a/../../b/.").ValueOr(""), "\\B\\.");
    EXPECT_EQ(NormalizePath(("/" + std::string(300, 'a')).c_str()).ValueOr(""), "\\" + std::string(300, 'A'));
    // One slash and PATH_MAX letters. The limit reported is one less than PATH_MAX, which counts
    // the closing zero byte, and the message repeats the path as given, not normalised.
    const std::string tooLong = "/" + std::string(PATH_MAX, 'a');
    EXPECT_EQ(NormalizePath(tooLong.c_str()).Reason(),
              "パスが長すぎるため開けません（" + std::to_string(PATH_MAX - 1) + " バイトまで）：" + tooLong);
    Put("source.zuk", SourceArchive());
    EXPECT_EQ(Contents(("source/" + std::string(300, 'a')).c_str()), "<none>");
}

// A working folder about a thousand bytes deep: ten folders of a hundred letters.
std::filesystem::path DeepFolder(const std::filesystem::path& top) {
    std::filesystem::path deep = top;
    // Each name stays under the usual limit of 255 bytes, while the ten add 10 * 101 = 1010 bytes
    // to the path.
    for (char letter = 'a'; letter < 'a' + 10; ++letter) deep /= std::string(100, letter);
    std::filesystem::create_directories(deep);
    return deep;
}

TEST_F(GameFolder, AWorkingFolderAThousandBytesDeepServesLooseFilesAndArchives) {
    const std::filesystem::path deep = DeepFolder(folder_.path());
    ASSERT_GT(deep.string().size(), 1000u);
    Put(std::filesystem::relative(deep / "loose/source/画像/黒板.png", folder_.path()), "loose board");
    Put(std::filesystem::relative(deep / "packed/source.zuk", folder_.path()), SourceArchive());
    {
        // Both blocks open the same relative path from different working folders, so the answer
        // for one must not serve the other.
        WorkingDirectory there(deep / "loose");
        EXPECT_EQ(Contents("source/画像/黒板.png"), "loose board");
    }
    {
        WorkingDirectory there(deep / "packed");
        EXPECT_EQ(Contents("source/画像/黒板.png"), "packed board");
        EXPECT_EQ(Contents("source/サウンド/セリフ/1.ogg"), "packed voice");
    }
    EXPECT_TRUE(base::LoggedLines().empty());
}

TEST_F(GameFolder, APathTooLongForTheSystemFailsWithOneLoggedReason) {
    WorkingDirectory there(DeepFolder(folder_.path()));
    // The relative path alone reaches PATH_MAX, so it is too long even before the working folder
    // is added.
    std::string path = "source";
    while (path.size() < PATH_MAX) path += "/" + std::string(200, 'x');
    EXPECT_EQ(OpenAssetFile(path.c_str()), 0);
    EXPECT_EQ(base::LoggedLines(),
              std::vector<std::string>{"パスが長すぎるため開けません（" + std::to_string(PATH_MAX - 1) + " バイトまで）：" + path});
}

// `game` beside a look-alike `Game`: each is followed as written, whichever sorts first.
TEST_F(GameFolder, EachLevelIsTakenAsWrittenBeforeAnyLetterCase) {
    // The files in the two folders read differently, so a step into the wrong one shows in the
    // text. G sorts before g, so taking the first match in any letter case would go wrong for
    // game.
    Put("game/source.zuk", SourceArchive());
    Put("game/source/画像/黒板.png", "loose board in game");
    Put("Game/source/画像/黒板.png", "loose board in Game");
    Put("Game/Source.zuk", MakeArchive({File("画像/黒板.png", "packed board in Game")}));
    Put("Game/source.ZUK", MakeArchive({File("画像/黒板.png", "the wrong look-alike")}));
    {
        WorkingDirectory there(folder_.path() / "game");
        EXPECT_EQ(Contents("source/画像/黒板.png"), "packed board");
    }
    {
        WorkingDirectory there(folder_.path() / "Game");
        // No file here is named exactly source.zuk, so letter case is ignored and the first in
        // sort order answers: S is 0x53, s is 0x73.
        EXPECT_EQ(Contents("source/画像/黒板.png"), "packed board in Game") << "Source.zuk sorts before source.ZUK";
    }
    std::filesystem::remove(folder_.path() / "Game/Source.zuk");
    std::filesystem::remove(folder_.path() / "Game/source.ZUK");
    ReleaseUnusedArchives();  // else the open archive still answers, as it would in a game
    {
        WorkingDirectory there(folder_.path() / "Game");
        // With its archives gone, this folder must fall back on its own loose file and not stray
        // to the archive in game.
        EXPECT_EQ(Contents("source/画像/黒板.png"), "loose board in Game");
    }
    {
        WorkingDirectory there(folder_.path() / "game");
        EXPECT_EQ(Contents("source/画像/黒板.png"), "packed board");
    }
}

TEST_F(GameFolder, WhenTheRememberedArchiveNoLongerOpensTheProbeRunsAfresh) {
    Put("source.zuk", SourceArchive());
    ASSERT_EQ(Contents("source/画像/黒板.png"), "packed board");
    // Released before the file is removed, since an archive still open could go on answering
    // without it.
    ReleaseUnusedArchives();
    std::filesystem::remove(folder_.path() / "source.zuk");
    Put("source/画像.zuk", MakeArchive({File("黒板.png", "inner board")}));
    Put("source/画像/黒板.png", "loose board");
    EXPECT_EQ(Contents("source/画像/黒板.png"), "inner board");
    EXPECT_EQ(CurrentArchiveCache().archiveName.substr(CurrentArchiveCache().prefixLength), ".zuk");
    // The 14 bytes are 7 for \source and 7 for \画像, whose two characters take 3 bytes each in
    // UTF-8. This field is not upper-cased, unlike the folder part of archiveName.
    EXPECT_EQ(CurrentArchiveCache().folder.substr(CurrentArchiveCache().folder.size() - 14), "\\source\\画像");
}
