// What zuk says about broken archives and members: one "zuk:" line with the reason for each
// kind of bad archive, every bad member named by verify, empty members, and cat's path forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "archive_fixtures.h"
#include "support/test_support.h"
#include "zuk_run.h"

namespace fs = std::filesystem;
using namespace archive_fixtures;
using testing_support::TempFolder;
using zuk_run::Quoted;
using zuk_run::Zuk;

namespace {

// For the tests that alter an archive after writing it. The test of cat's path forms edits nothing
// and keeps the default options.
assets::ArchiveWriteOptions Plain() {
    assets::ArchiveWriteOptions options;
    options.key = assets::SecondArchiveKey();  // unscrambled, so a test can edit its bytes
    return options;
}

// Byte offset of the root folder's record `index` (records follow the upper-cased name order).
std::size_t RootRecord(const std::vector<std::uint8_t>& archive, std::size_t index) {
    const assets::ArchiveHeader header = assets::ParseHeader(archive);
    const std::size_t table = header.tableOffset;
    // The offsets are nested: the folder table is counted from the start of the table block, and
    // the root's first entry from the start of the file table, which is itself counted from the
    // block. All must be added to get a position in the archive.
    const assets::DirectoryRecord root = assets::ParseDirectoryRecord(archive.data() + table + header.directoryTableOffset);
    // Stepping by index works because records of one format version have one size and the root's
    // records lie side by side.
    return table + header.fileTableOffset + root.firstEntryOffset + index * assets::FileRecordSize(header.version);
}

bool IsOneZukLine(const std::string& text) {
    // The first newline must also be the last character, which rules out a second line and a
    // missing line end. Empty text already fails the prefix test, so size() - 1 is not reached
    // with a size of 0.
    return text.rfind("zuk: ", 0) == 0 && text.find('\n') == text.size() - 1;
}

}  // namespace

TEST(ZukReasons, EachKindOfBadArchiveGetsItsOwnReason) {
    TempFolder temp;
    const std::vector<std::uint8_t> good = MakeArchive({File("a.txt", "alpha"), File("b.txt", "beta")}, Plain());
    const std::uint32_t tableSize = assets::ParseHeader(good).tableSize;
    std::vector<std::uint8_t> version5 = good;
    version5[2] = 5;
    std::vector<std::uint8_t> tableOutside = good;
    assets::WriteU32(tableSize, tableOutside.data() + 20);  // the folder table starts where the block ends
    std::vector<std::uint8_t> recordOutside = good;
    // The damaged record is index 0, a.txt, the very member that the cat command below asks for.
    assets::WriteU32(0x7FFFFFF0, recordOutside.data() + RootRecord(good, 0));  // a name far past the block
    fs::create_directories(temp.path() / "folder.zuk");
    const struct {
        std::string name;
        std::vector<std::uint8_t> bytes;  // none: the case is not a file
        std::string reason;
    } cases[] = {
        {"missing.zuk", {}, "no such file"},
        {"folder.zuk", {}, "is a folder"},
        {"words.zuk", Bytes("these are words, not an archive"), "not an archive"},
        {"v5.zuk", version5, "format version 5 not supported"},
        {"header.zuk", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), "truncated (needs 28 bytes, has 10)"},
        {"short.zuk", std::vector<std::uint8_t>(good.begin(), good.end() - 5),
         "truncated (needs " + std::to_string(good.size()) + " bytes, has " + std::to_string(good.size() - 5) + ")"},
        {"outside.zuk", tableOutside, "table points outside the file"},
        {"record.zuk", recordOutside, "table points outside itself"},
    };
    for (const auto& c : cases) {
        // The two cases without bytes write nothing, so missing.zuk stays absent and folder.zuk
        // stays the folder created above.
        if (!c.bytes.empty()) WriteBytes(temp.path() / c.name, c.bytes);
        const std::string archive = Quoted(temp.path() / c.name);
        // Every command that opens an archive is run on each case, so the reason has to be the
        // same whichever way the archive is reached, apart from the cat case below.
        for (const std::string& command : {"list " + archive, "list -l " + archive, "verify " + archive,
                                           "cat " + archive + " a.txt", "extract " + archive + " " + Quoted(temp.path() / "out")}) {
            const zuk_run::Result result = Zuk(command);
            EXPECT_EQ(result.exitCode, 1) << command;
            EXPECT_TRUE(IsOneZukLine(result.errors)) << command << ": " << result.errors;
            // cat looks one path up and never walks the rest of the table, so it cannot tell a
            // broken record from a missing member.
            const bool catOfBrokenRecord = command.rfind("cat ", 0) == 0 && c.name == "record.zuk";
            const std::string reason = catOfBrokenRecord ? "no member a.txt" : c.reason;
            EXPECT_NE(result.errors.find(reason), std::string::npos) << command << ": " << result.errors;
        }
    }
    // All the extract runs share one destination, so this single check covers the eight cases
    // together.
    EXPECT_FALSE(fs::exists(temp.path() / "out/a.txt"));
}

TEST(ZukReasons, VerifyNamesEveryBadMemberWithItsReasonAndStillServesTheGoodOnes) {
    TempFolder temp;
    // Root records in name order: a.bin (packed), b.txt, c.bin (packed), d.txt, e.txt.
    std::vector<std::uint8_t> archive = MakeArchive({File("a.bin", PatternedBytes(5000, 31)), File("b.txt", "fine"),
                                                     File("c.bin", PatternedBytes(7000, 32)), File("d.txt", "stored"),
                                                     File("e.txt", "also fine")}, Plain());
    const assets::ArchiveHeader header = assets::ParseHeader(archive);
    const assets::FileRecord a = assets::ParseFileRecord(archive.data() + RootRecord(archive, 0), header.version);
    // The block begins with its unpacked size, which the record holds as well. Flipping the lowest
    // bit makes the two differ by one, while the record itself stays believable.
    archive[header.dataRegionOffset + a.dataOffset] ^= 1;                      // block size no longer matches the record
    // 512 << 20 is 536870912, the number in the expected message and twice the limit of 256 MiB.
    // Only the record's size is changed, so it must be refused on the claim alone.
    assets::WriteU32(512u << 20, archive.data() + RootRecord(archive, 2) + 36);  // claims 512 MiB
    // Data offsets count from the data region, so the end needed is dataRegionOffset + 268435456 +
    // 6, the 6 being the length of "stored".
    assets::WriteU32(0x10000000, archive.data() + RootRecord(archive, 3) + 32);  // data far past the end
    WriteBytes(temp.path() / "bad.zuk", archive);
    const std::string bad = Quoted(temp.path() / "bad.zuk");

    const zuk_run::Result verify = Zuk("verify " + bad);
    EXPECT_EQ(verify.exitCode, 1);
    const struct {
        std::string member;
        std::string reason;
    } expected[] = {
        {"a.bin", "packed data is malformed"},
        {"c.bin", "too large to unpack (536870912 bytes; the limit is 256 MiB)"},
        {"d.txt", "truncated (needs " + std::to_string(header.dataRegionOffset + 0x10000000ull + 6)},
    };
    for (const auto& e : expected) {
        EXPECT_NE(verify.errors.find("zuk: " + e.member + ": " + e.reason), std::string::npos) << verify.errors;
        EXPECT_EQ(Zuk("cat " + bad + " " + e.member).exitCode, 1) << e.member;
    }
    // Exactly three lines means that b.txt and e.txt are not complained about, and that no bad
    // member is reported twice.
    EXPECT_EQ(std::count(verify.errors.begin(), verify.errors.end(), '\n'), 3) << verify.errors;
    EXPECT_NE(verify.output.find("5 files"), std::string::npos) << verify.output;
    EXPECT_NE(verify.output.find("3 bad"), std::string::npos) << verify.output;
    // The good members lie between and after the damaged ones, so a bad neighbour must not stop
    // them from being read.
    EXPECT_EQ(Zuk("cat " + bad + " b.txt").output, "fine");
    EXPECT_EQ(Zuk("cat " + bad + " e.txt").output, "also fine");
}

TEST(ZukReasons, AnEmptyMemberStoredOrPackedReadsAsNothing) {
    TempFolder temp;
    // Root records: empty.txt (stored, 0 bytes), packed.bin (made a 9-byte block with no tokens).
    std::vector<std::uint8_t> block = {0, 0, 0, 0, 9, 0, 0, 0, 0x2A};
    std::vector<std::uint8_t> archive = MakeArchive({File("empty.txt", ""), File("packed.bin", block)}, Plain());
    const std::size_t packed = RootRecord(archive, 1);
    // The nine bytes went in as ordinary content. Setting the unpacked size to 0 and the packed
    // size to 9 makes the reader take them as a packed block instead; both numbers agree with
    // those inside the block.
    assets::WriteU32(0, archive.data() + packed + 36);
    assets::WriteU32(9, archive.data() + packed + 40);
    WriteBytes(temp.path() / "empty.zuk", archive);
    const std::string path = Quoted(temp.path() / "empty.zuk");
    for (const std::string member : {"empty.txt", "packed.bin"}) {
        const zuk_run::Result cat = Zuk("cat " + path + " " + member);
        EXPECT_EQ(cat.exitCode, 0) << member << cat.errors;
        EXPECT_EQ(cat.output, "") << member;
        // Reading 0 bytes must not be mistaken for a failed read, so the error output has to stay
        // empty too.
        EXPECT_EQ(cat.errors, "") << member;
    }
    EXPECT_EQ(Zuk("verify " + path).exitCode, 0);
    EXPECT_EQ(Zuk("extract " + path + " " + Quoted(temp.path() / "out")).exitCode, 0);
    // An empty member still becomes a file: file_size throws when the path does not exist, so
    // skipping the member would fail the test.
    EXPECT_EQ(fs::file_size(temp.path() / "out/packed.bin"), 0u);
    const zuk_run::Result list = Zuk("list -l " + path);
    // The unpacked size is right-aligned in ten columns, followed by a space and the packed size
    // in ten more. A stored member shows the word "stored" in that second column.
    EXPECT_NE(list.output.find("         0          9"), std::string::npos) << list.output;
    EXPECT_NE(list.output.find("         0     stored"), std::string::npos) << list.output;
}

TEST(ZukReasons, CatTakesEachFormOfAMembersPath) {
    TempFolder temp;
    const std::vector<std::uint8_t> picture = PatternedBytes(3000, 33);
    WriteBytes(temp.path() / "source.zuk",
               MakeArchive({File("画像/黒板.png", picture), File("top.txt", "top"), File("source/own.txt", "own folder")}));
    const std::string archive = Quoted(temp.path() / "source.zuk");
    // The path is tried as written first, and a leading archive name is dropped only if that finds
    // nothing. So Source/top.txt reaches top.txt although a source folder exists, while
    // source/source/top.txt loses one source and then fails, as that folder holds only own.txt.
    // Any ".." is refused, even in 画像/../top.txt, which would come back to a real member.
    const struct {
        std::string member;
        std::string output;  // empty: not found
    } cases[] = {
        {"画像/黒板.png", Text(picture)},
        {"./画像/黒板.png", Text(picture)},
        {"画像//黒板.png", Text(picture)},
        {".//画像/./黒板.png", Text(picture)},
        {"画像\\\\黒板.PNG", Text(picture)},
        {"/画像/黒板.png", Text(picture)},
        {"source/画像/黒板.png", Text(picture)},  // the game's own path
        {"./source//画像/黒板.png", Text(picture)},
        {"Source/top.txt", "top"},
        {"source/own.txt", "own folder"},         // a real folder named like the stem comes first
        {"top.txt", "top"},
        {"画像/", ""},
        {"画像", ""},
        {"../画像/黒板.png", ""},
        {"画像/../top.txt", ""},
        {"other/画像/黒板.png", ""},
        {"source/source/top.txt", ""},
        {".", ""},
    };
    for (const auto& c : cases) {
        // The single quotes keep a shell from changing the backslashes, so the doubled pair
        // arrives as two and must act as one separator. That case also asks for .PNG, so letter
        // case must not matter.
        const zuk_run::Result cat = Zuk("cat " + archive + " '" + c.member + "'");
        // Empty output doubles as the mark for "not found", so a member that is really empty
        // cannot be a case in this table.
        EXPECT_EQ(cat.exitCode, c.output.empty() ? 1 : 0) << c.member;
        EXPECT_EQ(cat.output, c.output) << c.member;
        if (c.output.empty()) {
            EXPECT_TRUE(IsOneZukLine(cat.errors)) << c.member << ": " << cat.errors;
        }
    }
}
