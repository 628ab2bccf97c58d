// The archive reader against archives the writer makes, and against broken ones.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "archive_fixtures.h"
#include "assets/archive_reader.h"

using namespace assets;
using namespace archive_fixtures;

namespace {

// The reader takes a FILE; fmemopen lets the tests skip the disk.
std::unique_ptr<ArchiveReader> OpenInMemory(std::vector<std::uint8_t>& bytes) {
    // An empty vector has no buffer to hand to fmemopen, so it counts as an archive that does not
    // open.
    if (bytes.empty()) return nullptr;
    // The stream reads the vector's own buffer without copying it, so the vector must outlive the
    // reader and must not be resized while the reader is in use.
    return OrNull(OpenArchiveFile(fmemopen(bytes.data(), bytes.size(), "rb")));
}

// Collects what ReadMember returns until it returns 0. No value means the open failed, while an
// empty member gives an empty string, so tests can tell the two apart.
std::optional<std::string> ReadWhole(ArchiveReader& archive, const std::string& path) {
    std::unique_ptr<MemberReader> member = OrNull(OpenMember(archive, path));
    if (!member) return std::nullopt;
    std::string contents;
    char chunk[1000];
    while (std::size_t got = ReadMember(*member, chunk, sizeof chunk)) contents.append(chunk, got);
    return contents;
}

ArchiveWriteOptions Version(int version, unsigned codePage = 932) {
    ArchiveWriteOptions options;
    options.version = version;
    options.codePage = codePage;
    return options;
}

}  // namespace

// If case were folded byte by byte, ヂ.txt and ア.txt would both become 83 41 and the ア lookup would
// return "di". ヂ.TXT shows that the extension after such a character is still folded.
TEST(ArchiveReader, SingleByteLettersMatchInAnyCaseDoubleByteCharactersExactly) {
    // ヂ is 83 61 in code page 932: its trail byte is the code of 'a' and must not be folded to 'A' (ア, 83 41).
    std::vector<std::uint8_t> archive = MakeArchive({File("画像/黒板.png", "board"), File("ヂ.txt", "di"), File("abc.txt", "abc")});
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    const struct {
        const char* path;
        const char* contents;  // null: not found
    } cases[] = {
        {"画像/黒板.png", "board"}, {"画像/黒板.PNG", "board"}, {"画像\\黒板.Png", "board"},
        {"ヂ.txt", "di"},           {"ヂ.TXT", "di"},           {"ア.txt", nullptr},
        {"ABC.txt", "abc"},         {"aBc.TxT", "abc"},         {"黒板.png", nullptr},
    };
    for (const auto& c : cases) {
        const std::optional<std::string> got = ReadWhole(*reader, c.path);
        if (c.contents == nullptr) {
            EXPECT_FALSE(got) << c.path;
        } else {
            EXPECT_EQ(got.value_or("<missing>"), c.contents) << c.path;
        }
    }
}

TEST(ArchiveReader, FourByteNameTakesTwoUnitsPerCopy) {
    ArchiveWriteOptions plain;
    plain.key = SecondArchiveKey();
    std::vector<std::uint8_t> archive = MakeArchive({File("abcd", "x")}, plain);
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    const std::optional<FileRecord> record = FindMember(*reader, "ABCD");
    ASSERT_TRUE(record);
    const std::uint8_t* entry = reader->table.data() + record->nameOffset;
    // Each copy of the name ends in a zero and is filled up to units of four bytes: four letters
    // plus the zero make 5, rounded up to 8, so 2 units.
    EXPECT_EQ(ReadU16(entry), 2);
    // The sum runs over the upper-case copy: 65 + 66 + 67 + 68 = 266. The name as written would
    // give 394.
    EXPECT_EQ(ReadU16(entry + 2), 'A' + 'B' + 'C' + 'D');
    EXPECT_EQ(std::memcmp(entry + 4, "ABCD\0\0\0\0abcd\0\0\0\0", 16), 0);
    const NameKey key = MakeNameKey("abcd", LeadByteRule::ShiftJis);
    EXPECT_EQ(key.unitCount, 2);
    EXPECT_EQ(key.upperName.size(), 8u);
}

// The key index is the position in the file modulo 12, not the position in the member. Version 1
// stores its members unpacked, so single bytes can be compared.
TEST(ArchiveReader, KeyPositionsCountFromTheStartOfTheFile) {
    const std::uint8_t documentedKey[12] = {0xC2, 0xD3, 0xB7, 0x2C, 0x6E, 0x91, 0x16, 0xA7, 0x99, 0x34, 0x1F, 0xFD};
    // A 5-byte file first, so the second one starts at an offset that is no multiple of 12.
    std::vector<std::uint8_t> archive = MakeArchive({File("a.txt", "12345"), File("b.txt", "stored bytes")}, Version(1));
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    const std::optional<FileRecord> record = FindMember(*reader, "b.txt");
    ASSERT_TRUE(record);
    const std::size_t start = reader->header.dataRegionOffset + record->dataOffset;
    // At a multiple of 12 both ways of counting would pick the same key bytes, and the loop below
    // would prove nothing.
    ASSERT_NE(start % 12, 0u);
    const std::string plain = "stored bytes";
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // With a start of 37, for example, the first byte takes key byte 37 % 12 = 1, where
        // counting from the member would take byte 0.
        EXPECT_EQ(archive[start + i], static_cast<std::uint8_t>(plain[i]) ^ documentedKey[(start + i) % 12]) << i;
    }
    EXPECT_EQ(ReadWhole(*reader, "b.txt"), plain);
}

// No key is passed to the reader, so it has to find out which one fits and keep it for the member
// reads.
TEST(ArchiveReader, ArchiveThatChecksOnlyWithTheSecondKeyIsReadWithItThroughout) {
    ArchiveWriteOptions plain;
    plain.key = SecondArchiveKey();
    std::vector<std::uint8_t> archive = MakeArchive({File("dir/file.bin", PatternedBytes(5000, 1))}, plain);
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->key, SecondArchiveKey());
    EXPECT_EQ(ReadWhole(*reader, "dir/file.bin"), Text(PatternedBytes(5000, 1)));

    // The writer also accepts a key of the caller's choice, but an archive that fits neither key
    // of the reader must fail to open.
    ArchiveWriteOptions otherKey;
    otherKey.key = MakeArchiveKey("another key");
    std::vector<std::uint8_t> foreign = MakeArchive({File("a", "a")}, otherKey);
    EXPECT_FALSE(OpenInMemory(foreign));
}

// A version 1 record lacks the packed size that a version 2 record has at byte 40, so it is 40
// bytes long instead of 44.
TEST(ArchiveReader, VersionOneHasFortyByteRecordsAndNoPacking) {
    const std::vector<std::uint8_t> contents = PatternedBytes(20000, 2);
    std::vector<std::uint8_t> archive = MakeArchive({File("one.bin", contents), File("two.bin", "2")}, Version(1));
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->header.version, 1);
    // two.bin has the second record, whose first field is the name offset. A stride of 44 would
    // land on the field at byte 4 instead.
    EXPECT_EQ(FindMember(*reader, "two.bin")->nameOffset, ReadU32(reader->table.data() + reader->header.fileTableOffset + 40));
    std::unique_ptr<MemberReader> member = OrNull(OpenMember(*reader, "one.bin"));
    ASSERT_TRUE(member);
    EXPECT_FALSE(member->packed);
    // Patterned bytes pack well, so an archive larger than the contents shows that they were
    // stored.
    EXPECT_GT(archive.size(), contents.size());
    EXPECT_EQ(ReadWhole(*reader, "one.bin"), Text(contents));
}

TEST(ArchiveReader, VersionFourWithCodePage936UsesItsLeadByteRule) {
    // 乤 is 81 61 in code page 936 and 丄 is 81 41: every byte from 0x80 leads there.
    std::vector<std::uint8_t> archive = MakeArchive({File("黑板/乤.txt", "gbk")}, Version(4, 936));
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->codePage, 936);
    EXPECT_EQ(reader->leadByteRule, LeadByteRule::AnyHighByte);
    // The 61 in 81 61 must stay as it is while .TXT is folded. Folded too, it would give 81 41,
    // and 乤 would be mistaken for 丄.
    EXPECT_EQ(ReadWhole(*reader, "黑板/乤.TXT"), "gbk");
    EXPECT_FALSE(ReadWhole(*reader, "黑板/丄.txt"));
    const std::optional<std::vector<ArchiveEntry>> entries = ListArchive(*reader);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    // The folder is listed before its file, so the last entry is the file. Listed names are the
    // archive's code page bytes, not UTF-8.
    EXPECT_EQ(entries->back().components.back(), "\x81\x61.txt");
}

// A folder has a record in the file table just as a file does, yet FindMember must return nothing
// for it.
TEST(ArchiveReader, DirectoriesAndPathsThroughFilesAreNotMembers) {
    std::vector<std::uint8_t> archive = MakeArchive({File("画像/黒板.png", "board"), File("top.txt", "top")});
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    for (const char* path : {"画像", "画像/", "画像\\", "top.txt/x", "画像/黒板.png/x", "", "/", "無い/黒板.png", "黒板.png"}) {
        EXPECT_FALSE(FindMember(*reader, path)) << path;
    }
    EXPECT_TRUE(FindMember(*reader, "/画像/黒板.png"));  // a leading separator starts at the root
}

TEST(ArchiveReader, MemberReadsSeeksAndEndFlag) {
    for (const int version : {1, 4}) {
        std::vector<std::uint8_t> archive = MakeArchive({File("m.bin", PatternedBytes(3000, 3))}, Version(version));
        std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
        ASSERT_TRUE(reader);
        std::unique_ptr<MemberReader> member = OrNull(OpenMember(*reader, "m.bin"));
        ASSERT_TRUE(member);
        std::vector<std::uint8_t> buffer(4000);
        SeekMember(*member, -10, 2);
        EXPECT_EQ(TellMember(*member), 2990);
        EXPECT_EQ(ReadMember(*member, buffer.data(), 100), 10u);
        // Reaching the end does not raise the flag, even after a short read, unlike feof. It takes
        // a read that gets no bytes at all.
        EXPECT_EQ(IsMemberAtEnd(*member), 0);
        EXPECT_EQ(ReadMember(*member, buffer.data(), 100), 0u);
        EXPECT_EQ(IsMemberAtEnd(*member), -1);
        // A target past the end is clamped to 3000, and the seek clears the flag although the
        // position is the end again.
        SeekMember(*member, 5000, 0);
        EXPECT_EQ(TellMember(*member), 3000);
        EXPECT_EQ(IsMemberAtEnd(*member), 0);
        SeekMember(*member, -4000, 1);
        EXPECT_EQ(TellMember(*member), 0);
        SeekMember(*member, 1000, 1);
        ASSERT_EQ(ReadMember(*member, buffer.data(), 5), 5u);
        EXPECT_EQ(std::memcmp(buffer.data(), PatternedBytes(3000, 3).data() + 1000, 5), 0) << version;
    }
}

TEST(ArchiveReader, VersionFiveAndAboveAreRejected) {
    // 4 is the control: it goes through the same patch and must still open. 0xFFFF would be -1 as
    // a signed 16-bit number and would slip through a signed check for versions above 4.
    for (const int version : {4, 5, 0xFFFF}) {
        ArchiveWriteOptions plain = Version(4);
        plain.key = SecondArchiveKey();
        std::vector<std::uint8_t> archive = MakeArchive({File("a", "a")}, plain);
        WriteU16(static_cast<std::uint16_t>(version), archive.data() + 2);
        EXPECT_EQ(OpenInMemory(archive) != nullptr, version == 4) << version;
    }
}

TEST(ArchiveReader, RoundTripsEveryVersionStoredAndPacked) {
    const std::vector<ArchiveInputEntry> files = {
        File("empty.txt", ""),
        File("サウンド/セリフ/1.ogg", RandomBytes(40000, 4)),
        File("画像/黒板.png", PatternedBytes(100000, 5)),
        File("画像/小/e.bin", std::vector<std::uint8_t>(9000, 0xE5)),
        File("a/b/c/d.txt", "deep"),
    };
    for (int version = 0; version <= 4; ++version) {
        for (const bool store : {false, true}) {
            ArchiveWriteOptions options = Version(version);
            options.store = store;
            std::vector<std::uint8_t> archive = MakeArchive(files, options);
            std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
            ASSERT_TRUE(reader) << version;
            for (const ArchiveInputEntry& file : files) {
                EXPECT_EQ(ReadWhole(*reader, file.path), Text(file.bytes)) << version << " " << file.path;
            }
            // The folders are サウンド, セリフ, 画像, 小, a, b and c. 画像 holds a file and a folder but
            // counts once, and the root is not listed.
            EXPECT_EQ(ListArchive(*reader)->size(), 5u + 7u);  // five files, seven folders
        }
    }
}

// A file that packing would shrink by only a few percent (a compressed sound) is stored, so a
// long piece can be streamed from the archive; a file that packs well is packed.
TEST(ArchiveWriter, PacksOnlyWhatPackingReallyShrinks) {
    std::vector<std::uint8_t> almostRandom = RandomBytes(40000, 8);
    // The zeros pack to almost nothing and the random bytes hardly at all, so about 40000 of 41000
    // bytes would remain, too small a gain to pack for.
    almostRandom.insert(almostRandom.end(), 1000, 0);  // packs to about 98 %
    std::vector<std::uint8_t> archive =
        MakeArchive({File("music.mp3", almostRandom), File("board.bin", PatternedBytes(100000, 9))}, Version(4));
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(FindMember(*reader, "music.mp3")->packedSize, assets::kNotPacked);
    EXPECT_NE(FindMember(*reader, "board.bin")->packedSize, assets::kNotPacked);
    EXPECT_EQ(ReadWhole(*reader, "music.mp3"), Text(almostRandom));
}

namespace {

// A plain (second-key) version 2 archive with a packed and a stored member, and where their
// records lie, for the malformation table.
struct PlainArchive {
    // The positions below are offsets, not pointers, so they stay right when the struct is moved
    // or a case resizes the bytes.
    std::vector<std::uint8_t> bytes;
    std::size_t table = 0;          // file offset of the table block
    std::size_t packedRecord = 0;   // file offset of p.bin's record
    std::size_t storedRecord = 0;   // file offset of s.bin's record
    std::size_t rootDirectory = 0;  // file offset of the root's DirectoryRecord
    std::size_t packedBlock = 0;    // file offset of p.bin's block
};

// ParseHeader can read the bytes directly because the second key leaves them plain. The patterned
// file packs and the short random one does not, which gives one member of either kind.
PlainArchive MakePlainArchive() {
    ArchiveWriteOptions plain = Version(2);
    plain.key = SecondArchiveKey();
    PlainArchive a;
    a.bytes = MakeArchive({File("p.bin", PatternedBytes(4000, 6)), File("s.bin", RandomBytes(100, 7))}, plain);
    const ArchiveHeader header = ParseHeader(a.bytes);
    a.table = header.tableOffset;
    // The header's file and directory table offsets count from the table block. In a record the
    // cases overwrite the name offset at 0, attributes at 4, data offset at 32, size at 36 and
    // packed size at 40.
    a.packedRecord = a.table + header.fileTableOffset;
    a.storedRecord = a.packedRecord + 44;
    a.rootDirectory = a.table + header.directoryTableOffset;
    // The data offset counts from the data region. A block starts with the unpacked size at 0 and
    // the block size at 4, then one more byte, and its tokens follow from byte 9, so a packed size
    // of 8 cannot hold even the head.
    a.packedBlock = header.dataRegionOffset + ReadU32(&a.bytes[a.packedRecord + 32]);
    return a;
}

// What must fail in a case: opening the archive, or opening the named members once the archive is
// open. A member that is not named must still open.
enum class Expect { ArchiveFails, PackedFails, StoredFails, BothFail };

}  // namespace

// Values near 0xFFFFFFFF aim at sums that wrap in 32 bits: 0xFFFFFFF0 + 0x20 gives 0x10, which
// would pass a plain comparison with the file size.
TEST(ArchiveReader, MalformedArchivesAreRejectedCleanly) {
    const struct {
        const char* what;
        std::function<void(PlainArchive&)> damage;
        Expect expect;
    } cases[] = {
        {"empty file", [](PlainArchive& a) { a.bytes.clear(); }, Expect::ArchiveFails},
        {"header cut short", [](PlainArchive& a) { a.bytes.resize(20); }, Expect::ArchiveFails},
        {"wrong signature", [](PlainArchive& a) { a.bytes[0] = 'X'; }, Expect::ArchiveFails},
        {"table cut off", [](PlainArchive& a) { a.bytes.resize(a.bytes.size() - 1); }, Expect::ArchiveFails},
        {"huge table size", [](PlainArchive& a) { WriteU32(0xFFFFFFFF, &a.bytes[4]); }, Expect::ArchiveFails},
        {"table offset wraps", [](PlainArchive& a) { WriteU32(0xFFFFFFF0, &a.bytes[12]); }, Expect::ArchiveFails},
        {"data region past end", [](PlainArchive& a) { WriteU32(0xFFFFFFF0, &a.bytes[8]); }, Expect::ArchiveFails},
        {"file table past block", [](PlainArchive& a) { WriteU32(0x7FFFFFFF, &a.bytes[16]); }, Expect::ArchiveFails},
        {"directory table past block", [](PlainArchive& a) { WriteU32(0xFFFFFFFC, &a.bytes[20]); }, Expect::ArchiveFails},
        {"root record count runs off the block",
         [](PlainArchive& a) {
             WriteU32(0xFFFFFFFF, &a.bytes[a.rootDirectory + 8]);
             WriteU32(0xFFFFFF00, &a.bytes[a.packedRecord]);  // spoil both names so the search must go on
             WriteU32(0xFFFFFF00, &a.bytes[a.storedRecord]);
         },
         Expect::BothFail},
        {"first entry offset wraps", [](PlainArchive& a) { WriteU32(0xFFFFFFF0, &a.bytes[a.rootDirectory + 12]); }, Expect::BothFail},
        {"name offset past block", [](PlainArchive& a) { WriteU32(0xFFFFFFFE, &a.bytes[a.packedRecord]); }, Expect::PackedFails},
        {"stored data past end", [](PlainArchive& a) { WriteU32(0xFFFFFF00, &a.bytes[a.storedRecord + 32]); }, Expect::StoredFails},
        {"stored size past end", [](PlainArchive& a) { WriteU32(0x10000000, &a.bytes[a.storedRecord + 36]); }, Expect::StoredFails},
        {"packed size below 9", [](PlainArchive& a) { WriteU32(8, &a.bytes[a.packedRecord + 40]); }, Expect::PackedFails},
        {"packed size past end", [](PlainArchive& a) { WriteU32(0x7FFFFFFF, &a.bytes[a.packedRecord + 40]); }, Expect::PackedFails},
        {"block size disagrees with record", [](PlainArchive& a) { WriteU32(ReadU32(&a.bytes[a.packedBlock + 4]) - 1, &a.bytes[a.packedBlock + 4]); }, Expect::PackedFails},
        {"unpacked size disagrees with record", [](PlainArchive& a) { WriteU32(3999, &a.bytes[a.packedBlock]); }, Expect::PackedFails},
        // Sizes the block could make, agreed by record and block: the one unpacking pass finds the lie.
        {"tokens stop short of the size both declare",
         [](PlainArchive& a) {
             // p.bin unpacks to 4000 bytes. With 4001 in both places the two sizes agree, and the
             // tokens run out one byte early.
             WriteU32(4001, &a.bytes[a.packedRecord + 36]);
             WriteU32(4001, &a.bytes[a.packedBlock]);
         },
         Expect::PackedFails},
        {"tokens run past the size both declare",
         [](PlainArchive& a) {
             // One byte is still to come when the declared 3999 are filled, and writing it would
             // overrun a buffer of that size.
             WriteU32(3999, &a.bytes[a.packedRecord + 36]);
             WriteU32(3999, &a.bytes[a.packedBlock]);
         },
         Expect::PackedFails},
        {"a few bytes claiming gigabytes",
         [](PlainArchive& a) {
             // Both sizes claim almost 4 GiB for a block of less than 4000 bytes. A reader that
             // believed them would ask for that much memory before the first token.
             WriteU32(0xFFFFFFF0, &a.bytes[a.packedRecord + 36]);
             WriteU32(0xFFFFFFF0, &a.bytes[a.packedBlock]);
         },
         Expect::PackedFails},
        {"copy token before the output", [](PlainArchive& a) { a.bytes[a.packedBlock + 9] = a.bytes[a.packedBlock + 8]; a.bytes[a.packedBlock + 10] = 0x01; }, Expect::PackedFails},
        {"folder record past block",
         [](PlainArchive& a) {
             // For a folder the data offset is a position in the directory table, where 0 is the
             // root. This one lies far past the block.
             WriteU32(kDirectoryAttribute, &a.bytes[a.packedRecord + 4]);
             WriteU32(0xFFFFFFF8, &a.bytes[a.packedRecord + 32]);
         },
         Expect::PackedFails},
    };
    for (const auto& c : cases) {
        PlainArchive archive = MakePlainArchive();
        c.damage(archive);
        std::unique_ptr<ArchiveReader> reader = OpenInMemory(archive.bytes);
        if (c.expect == Expect::ArchiveFails) {
            EXPECT_FALSE(reader) << c.what;
            continue;
        }
        ASSERT_TRUE(reader) << c.what;
        const bool packedFails = c.expect == Expect::PackedFails || c.expect == Expect::BothFail;
        const bool storedFails = c.expect == Expect::StoredFails || c.expect == Expect::BothFail;
        // OpenMember itself must refuse a bad member, even one whose tokens are wrong, so that the
        // damage does not first show up in a later ReadMember.
        EXPECT_EQ(!OpenMember(*reader, "p.bin").Ok(), packedFails) << c.what;
        EXPECT_EQ(!OpenMember(*reader, "s.bin").Ok(), storedFails) << c.what;
        if (!OpenMember(*reader, "s.bin").Ok()) continue;
        EXPECT_EQ(ReadWhole(*reader, "s.bin"), Text(RandomBytes(100, 7))) << c.what;
    }
}

TEST(ArchiveReader, ListingRejectsFolderCycles) {
    ArchiveWriteOptions plain = Version(2);
    plain.key = SecondArchiveKey();
    std::vector<std::uint8_t> bytes = MakeArchive({File("d/x.txt", "x")}, plain);
    const ArchiveHeader header = ParseHeader(bytes);
    WriteU32(0, &bytes[header.tableOffset + header.fileTableOffset + 32]);  // folder d is the root again
    std::unique_ptr<ArchiveReader> reader = OpenInMemory(bytes);
    ASSERT_TRUE(reader);
    // d now contains itself, so following folders would go on without end, and the listing must be
    // refused as a whole.
    EXPECT_FALSE(ListArchive(*reader));
    // A search takes one step per path part and so ends by itself. Here d leads back to the root,
    // which has no x.txt.
    EXPECT_FALSE(FindMember(*reader, "d/d/d/x.txt"));
}
