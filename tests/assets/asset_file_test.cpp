// The file-access operations: loose files, archive members, the 512-file table, the log hook.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive_fixtures.h"
#include "assets/archive_lookup.h"
#include "assets/asset_file.h"
#include "assets/assets_state.h"
#include "assets/code_page.h"
#include "base/base_state.h"
#include "base/log.h"
#include "support/test_support.h"

using namespace assets;
using namespace archive_fixtures;
using testing_support::TempFolder;
using testing_support::WorkingDirectory;

namespace {

// Reads with an element size of 1, so the return value is a byte count. Both 0 at the end and -1
// for a refused handle stop the loop.
std::string ReadAll(int handle) {
    std::string contents;
    char chunk[777];
    long long got;
    while ((got = ReadAssetFile(chunk, 1, sizeof chunk, handle)) > 0) contents.append(chunk, static_cast<std::size_t>(got));
    return contents;
}

// Opens, reads whole and closes; "<none>" when the open fails.
std::string Contents(const char* path) {
    const int handle = OpenAssetFile(path);
    if (handle == 0) return "<none>";
    std::string contents = ReadAll(handle);
    CloseAssetFile(handle);
    return contents;
}

// Each test starts from the program-start state of the file table and the archive lookup.
class AssetFile : public ::testing::Test {
protected:
    AssetFile() { base::ResetBase(); }
    // As a member it is constructed before the constructor body runs, so the file table is fresh
    // by the time ResetBase is called.
    FreshAssetFiles fresh_;
};

}  // namespace

TEST_F(AssetFile, LooseFileReadSeekTellAndEnd) {
    TempFolder folder;
    // Declared after the folder and therefore destroyed before it, so the test has left the folder
    // by the time it is removed.
    WorkingDirectory here(folder.path());
    WriteBytes(folder.path() / "source/画像/a.bin", Bytes("0123456789"));
    const int handle = OpenAssetFile("source/画像/a.bin");
    ASSERT_NE(handle, 0);
    char buffer[16] = {};
    EXPECT_EQ(ReadAssetFile(buffer, 4, 2, handle), 2);           // two whole elements of 4
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(ReadAssetFile(buffer, 4, 2, handle), 0);           // two bytes left: no whole element
    // The read above used up the last two bytes although it returned 0, so the position is now 10.
    // The flag still stays down until a read gets no bytes at all.
    EXPECT_EQ(IsAssetFileAtEnd(handle), 0);
    EXPECT_EQ(ReadAssetFile(buffer, 1, 5, handle), 0);
    EXPECT_EQ(IsAssetFileAtEnd(handle), -1);
    EXPECT_EQ(SeekAssetFile(handle, 0, 2), 0);
    EXPECT_EQ(TellAssetFile(handle), 10);
    EXPECT_EQ(IsAssetFileAtEnd(handle), 0);
    // From the end at 10 this goes back to 7, so the next read gets three bytes of the sixteen
    // asked for.
    EXPECT_EQ(SeekAssetFile(handle, -3, 1), 0);
    EXPECT_EQ(ReadAssetFile(buffer, 1, 16, handle), 3);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(SeekAssetFile(handle, 2, 0), 0);
    EXPECT_EQ(TellAssetFile(handle), 2);
    EXPECT_EQ(CloseAssetFile(handle), 0);
    EXPECT_EQ(Contents("source\\画像\\a.bin"), "0123456789");     // either separator
    EXPECT_EQ(Contents("source/画像/A.bin"), "<none>");           // loose files keep their case
}

TEST_F(AssetFile, HandlesThatNameNoOpenFileAreRefused) {
    TempFolder folder;
    WorkingDirectory here(folder.path());
    WriteBytes(folder.path() / "f", Bytes("x"));
    const int handle = OpenAssetFile("f");
    ASSERT_NE(handle, 0);
    ASSERT_EQ(CloseAssetFile(handle), 0);
    const int reopened = OpenAssetFile("f");  // takes the same entry
    ASSERT_NE(reopened, 0);
    // A failed open's 0, a negative number, a number that was not handed out, and the old handle
    // of a reused entry. The last shows that a handle must tell apart successive files in the same
    // entry.
    for (const int bad : {0, -1, 12345678, handle}) {
        char byte;
        EXPECT_EQ(ReadAssetFile(&byte, 1, 1, bad), -1) << bad;
        EXPECT_EQ(SeekAssetFile(bad, 0, 0), -1) << bad;
        EXPECT_EQ(TellAssetFile(bad), -1) << bad;
        EXPECT_EQ(IsAssetFileAtEnd(bad), -1) << bad;
        EXPECT_EQ(CloseAssetFile(bad), -1) << bad;
    }
    // The refused calls, above all the close with the old handle, must not have touched the file
    // that now holds the entry.
    EXPECT_EQ(ReadAll(reopened), "x");
    EXPECT_EQ(CloseAssetFile(reopened), 0);
    EXPECT_EQ(OpenAssetFile("missing"), 0);
    EXPECT_EQ(OpenAssetFile("."), 0);  // a folder is no asset file
    EXPECT_EQ(OpenAssetFile(nullptr), 0);
}

TEST_F(AssetFile, FiveHundredTwelveFilesAtATime) {
    TempFolder folder;
    WorkingDirectory here(folder.path());
    SetArchiveExtension("zuk");
    // Empties the log again, so that the comparison below sees just the lines of this test.
    base::ResetBase();
    WriteBytes(folder.path() / "loose.txt", Bytes("loose"));
    WriteBytes(folder.path() / "pack.zuk", MakeArchive({File("m.txt", "member")}));
    std::vector<int> handles;
    for (int i = 0; i < 512; ++i) {
        // Odd numbers open the loose file and even ones the member, so both kinds fill the same
        // table and handles[511] is loose.
        handles.push_back(OpenAssetFile(i % 2 ? "loose.txt" : "pack/m.txt"));
        ASSERT_NE(handles.back(), 0) << i;
    }
    EXPECT_EQ(OpenAssetFileCount(), 512);
    EXPECT_EQ(OpenAssetFile("loose.txt"), 0);
    // The whole log is compared, so the 512 opens that succeeded must not have logged anything,
    // and the refused one exactly one line.
    EXPECT_EQ(base::LoggedLines(), std::vector<std::string>{"同時に開けるファイルの数が限界を超えました"});
    EXPECT_EQ(ReadAll(handles[511]), "loose");
    EXPECT_EQ(ReadAll(handles[510]), "member");
    EXPECT_EQ(CloseAssetFile(handles[7]), 0);
    const int again = OpenAssetFile("pack/m.txt");
    EXPECT_NE(again, 0);
    // handles[7] is closed already, so its second close is refused, and the file that took the
    // free place is closed through its own handle.
    for (int handle : handles) CloseAssetFile(handle);
    CloseAssetFile(again);
    EXPECT_EQ(OpenAssetFileCount(), 0);
}

TEST_F(AssetFile, MemberReadSeekTellAndEndThroughTheSameOperations) {
    TempFolder folder;
    WorkingDirectory here(folder.path());
    SetArchiveExtension("zuk");
    for (const bool store : {true, false}) {
        assets::ArchiveWriteOptions options;
        options.store = store;
        // A name per pass, so the second pass does not meet the archive of the first.
        const std::string name = store ? "stored" : "packed";
        WriteBytes(folder.path() / (name + ".zuk"), MakeArchive({File("a.bin", std::string(40, 'x') + "0123456789")}, options));
        const int handle = OpenAssetFile((name + "/a.bin").c_str());
        ASSERT_NE(handle, 0) << name;
        char buffer[64] = {};
        EXPECT_EQ(SeekAssetFile(handle, 0, 2), 0);
        EXPECT_EQ(TellAssetFile(handle), 50);
        EXPECT_EQ(SeekAssetFile(handle, 1000, 1), 0);   // clamped to the member
        EXPECT_EQ(TellAssetFile(handle), 50);
        EXPECT_EQ(SeekAssetFile(handle, -1000, 1), 0);
        EXPECT_EQ(TellAssetFile(handle), 0);
        EXPECT_EQ(SeekAssetFile(handle, -10, 2), 0);
        // The result counts whole elements, 10 / 4 = 2, but all ten bytes reach the buffer and the
        // position moves to 50. That is why the single-byte read further down gets 0.
        EXPECT_EQ(ReadAssetFile(buffer, 4, 3, handle), 2);  // ten bytes: two whole elements of 4
        EXPECT_EQ(std::string(buffer, 10), "0123456789");
        EXPECT_EQ(IsAssetFileAtEnd(handle), 0);
        EXPECT_EQ(ReadAssetFile(buffer, 1, 1, handle), 0);
        EXPECT_EQ(IsAssetFileAtEnd(handle), -1);
        EXPECT_EQ(SeekAssetFile(handle, 0, 0), 0);
        EXPECT_EQ(IsAssetFileAtEnd(handle), 0);
        EXPECT_EQ(SeekAssetFile(handle, 0, 7), -1);         // no such origin
        EXPECT_EQ(CloseAssetFile(handle), 0);
        EXPECT_EQ(CloseAssetFile(handle), -1);
    }
}

// The one reset puts back the start-up state of the whole module: the archives and the lookup's
// cache, and the code page converters too, which a converted name otherwise kept open for good.
TEST(AssetsReset, ClosesTheCodePageConvertersWithEverythingElse) {
    // This test does not use the fixture, so it resets the module itself, and the check for 0
    // gives the later counts a known start.
    assets::ResetAssetFiles();
    ASSERT_EQ(assets::TheAssets().converters.OpenCount(), 0);
    ASSERT_TRUE(assets::Utf8ToCodePage("黒板.png", 932));
    ASSERT_TRUE(assets::CodePageToUtf8("\x8d\x95", 932));
    // The two directions take a converter each, and both stay open after the conversions are done.
    EXPECT_EQ(assets::TheAssets().converters.OpenCount(), 2);
    assets::ResetAssetFiles();
    EXPECT_EQ(assets::TheAssets().converters.OpenCount(), 0);
    EXPECT_EQ(assets::CodePageToUtf8("\x8d\x95", 932), "黒");  // opened again on the next use
    // Closes the converter that the line above opened again, so that no state is left for the next
    // test.
    assets::ResetAssetFiles();
}
