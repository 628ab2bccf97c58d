// Members at the edges of size, through the reader and through the game's asset open: empty
// ones, one block shared by many records, a real expansion past what a member may take, and
// sizes the tokens cannot make. The big ones are a few hundred kilobytes of tokens made here.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive_fixtures.h"
#include "assets/archive_reader.h"
#include "assets/asset_file.h"
#include "base/base_state.h"
#include "base/log.h"
#include "support/test_support.h"

using namespace assets;
using namespace archive_fixtures;
using testing_support::TempFolder;
using testing_support::WorkingDirectory;

namespace {

constexpr std::uint32_t kMiB = 1u << 20;
constexpr std::uint8_t kEscape = 0;

struct SizeCase {
    const char* what;
    std::vector<std::uint8_t> archive;
    std::vector<std::string> members;  // the members opened, which all behave alike
    MemberError error;                 // what the reader says of each
    std::uint64_t size;                // when it opens: its size, every byte 'a' (none when empty)
};

std::vector<std::string> EightNames() {
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back("shared" + std::to_string(i) + ".bin");
    return names;
}

// Every archive also holds ok.txt, which must still be served beside a refused member.
std::vector<SizeCase> SizeCases() {
    const std::vector<ArchiveInputEntry> ok = {File("ok.txt", "ok")};
    std::vector<ArchiveInputEntry> storedEmpty = ok;
    storedEmpty.push_back(File("empty.bin", ""));
    ArchiveWriteOptions store;
    store.store = true;
    const std::vector<std::uint8_t> tenBytes = RepeatTokens('a', 10, kEscape);
    return {
        {"empty, stored", MakeArchive(storedEmpty, store), {"empty.bin"}, MemberError::None, 0},
        {"empty, packed: a 9-byte block with no tokens", MakeArchiveSharingBlock({"empty.bin"}, Block(0, kEscape, {}), ok),
         {"empty.bin"}, MemberError::None, 0},
        {"eight records sharing one block of 200 MiB",
         MakeArchiveSharingBlock(EightNames(), Block(200 * kMiB, kEscape, RepeatTokens('a', 200 * kMiB, kEscape)), ok),
         {EightNames().front(), EightNames().back()}, MemberError::None, 200 * kMiB},
        {"a real expansion to 512 MiB",
         MakeArchiveSharingBlock({"big.bin"}, Block(512 * kMiB, kEscape, RepeatTokens('a', 512 * kMiB, kEscape)), ok),
         {"big.bin"}, MemberError::TooLarge, 0},
        {"a 200 MiB claim made by ten bytes of tokens",
         MakeArchiveSharingBlock({"claim.bin"}, Block(200 * kMiB, kEscape, tenBytes), ok), {"claim.bin"},
         MemberError::Malformed, 0},
        {"a 4 GiB claim made by ten bytes of tokens",
         MakeArchiveSharingBlock({"claim.bin"}, Block(0xFFFFFFF0, kEscape, tenBytes), ok), {"claim.bin"},
         MemberError::TooLarge, 0},
    };
}

// Reads the rest of a member and says whether it was `left` bytes of 'a'.
bool RestIsLetterA(MemberReader& member, std::uint64_t left) {
    const std::vector<char> letters(1 << 20, 'a');
    std::vector<char> chunk(letters.size());
    while (std::size_t got = ReadMember(member, chunk.data(), chunk.size())) {
        if (got > left || std::memcmp(chunk.data(), letters.data(), got) != 0) return false;
        left -= got;
    }
    return left == 0;
}

class MemberSize : public ::testing::Test {
protected:
    MemberSize() { base::ResetBase(); }
    FreshAssetFiles fresh_;
    TempFolder folder_;
    WorkingDirectory here_{folder_.path()};
};

}  // namespace

TEST_F(MemberSize, TheReaderOpensWhatFitsAndSaysWhyTheRestDoesNot) {
    for (SizeCase& c : SizeCases()) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.archive.empty());
        std::unique_ptr<ArchiveReader> reader = OrNull(OpenArchiveFile(fmemopen(c.archive.data(), c.archive.size(), "rb")));
        ASSERT_TRUE(reader);
        // One at a time, as the game opens them: each holds its own bytes, and gives them back.
        for (const std::string& name : c.members) {
            base::Result<std::unique_ptr<MemberReader>> opened = OpenMember(*reader, name);
            EXPECT_EQ(opened.Reason(), MemberErrorText(c.error)) << name;
            ASSERT_EQ(opened.Ok(), c.error == MemberError::None) << name;
            if (!opened) continue;
            std::unique_ptr<MemberReader> member = opened.TakeValue();
            SeekMember(*member, 0, 2);
            EXPECT_EQ(TellMember(*member), static_cast<long long>(c.size));
            SeekMember(*member, 0, 0);
            EXPECT_TRUE(RestIsLetterA(*member, c.size)) << name;
            EXPECT_EQ(IsMemberAtEnd(*member), -1) << name;
            EXPECT_EQ(ReadMember(*member, nullptr, 0), 0u);  // nothing asked, nothing touched
        }
        EXPECT_TRUE(OpenMember(*reader, "ok.txt").Ok());
        EXPECT_EQ(OpenMember(*reader, "missing.txt").Reason(), MemberErrorText(MemberError::NotFound));
    }
}

TEST_F(MemberSize, TheGamesOpenReadsEmptyMembersAndLogsWhyOthersFail) {
    SetArchiveExtension("zuk");
    int caseNumber = 0;
    for (const SizeCase& c : SizeCases()) {
        SCOPED_TRACE(c.what);
        // A folder per case: the cache would answer a second path below the same folder.
        const std::string folder = "case" + std::to_string(caseNumber++);
        WriteBytes(folder_.path() / (folder + ".zuk"), c.archive);
        base::ResetBase();
        const std::string path = folder + "/" + c.members.back();
        const int handle = OpenAssetFile(path.c_str());
        if (c.error == MemberError::None) {
            ASSERT_NE(handle, 0);
            char byte = 'x';
            EXPECT_EQ(SeekAssetFile(handle, 0, 2), 0);
            EXPECT_EQ(TellAssetFile(handle), static_cast<long long>(c.size));
            EXPECT_EQ(ReadAssetFile(&byte, 1, 1, handle), 0);
            EXPECT_EQ(IsAssetFileAtEnd(handle), -1);
            EXPECT_EQ(ReadAssetFile(nullptr, 1, 0, handle), 0);
            EXPECT_EQ(SeekAssetFile(handle, 0, 0), 0);
            EXPECT_EQ(ReadAssetFile(&byte, 1, 1, handle), c.size > 0 ? 1 : 0);
            EXPECT_EQ(CloseAssetFile(handle), 0);
            EXPECT_TRUE(base::LoggedLines().empty());
        } else {
            EXPECT_EQ(handle, 0);
            const std::string reason = c.error == MemberError::TooLarge ? "アーカイブ内のファイル " + path + " は大きすぎるため開きません（上限 256MiB）"
                                                                        : "アーカイブ内のファイル " + path + " は壊れています";
            EXPECT_EQ(base::LoggedLines(), std::vector<std::string>{reason});
        }
        const int ok = OpenAssetFile((folder + "/ok.txt").c_str());
        EXPECT_NE(ok, 0);
        CloseAssetFile(ok);
    }
}
