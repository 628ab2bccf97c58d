/*
 * Makes test data in memory, from raw bytes up to whole archives, and resets the shared asset
 * state around a test. The byte makers feed File entries, which MakeArchive passes to the real
 * writer, while Block and RepeatTokens build packed blocks without the packer.
 * MakeArchiveSharingBlock joins the two paths: it writes an archive, then patches the file records
 * in place. The random makers depend on their seed alone, so a test can build its expected bytes
 * by calling them again.
 */
#include "archive_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <random>

#include "assets/asset_file.h"

namespace archive_fixtures {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

std::string Text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> PatternedBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    while (bytes.size() < size) {
        // Literals come eight at a time, so copying can start once 24 bytes are out; from then on
        // about two rounds in three copy.
        if (bytes.size() > 16 && random() % 3 != 0) {
            // repeat an earlier stretch, near or far
            const std::size_t distance = 1 + random() % std::min<std::size_t>(bytes.size(), random() % 2 ? 64 : 70000);
            const std::size_t length = 4 + random() % 300;
            // Reading back from the growing end lets a copy overlap itself: distance 1 and length
            // 50 add the last byte 50 times.
            for (std::size_t i = 0; i < length && bytes.size() < size; ++i) bytes.push_back(bytes[bytes.size() - distance]);
        } else {
            for (int i = 0; i < 8 && bytes.size() < size; ++i) bytes.push_back(static_cast<std::uint8_t>(random() % 7 * 37));
        }
    }
    return bytes;
}

std::vector<std::uint8_t> RandomBytes(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    return bytes;
}

assets::ArchiveInputEntry File(const std::string& path, const std::string& contents) { return File(path, Bytes(contents)); }

assets::ArchiveInputEntry File(const std::string& path, std::vector<std::uint8_t> contents) {
    assets::ArchiveInputEntry entry;
    entry.path = path;
    entry.bytes = std::move(contents);
    return entry;
}

std::vector<std::uint8_t> Block(std::uint32_t unpackedSize, std::uint8_t escape, const std::vector<std::uint8_t>& tokens) {
    std::vector<std::uint8_t> block(assets::kPackedBlockHeaderSize);
    assets::WriteU32(unpackedSize, block.data());
    assets::WriteU32(static_cast<std::uint32_t>(block.size() + tokens.size()), block.data() + 4);
    block[8] = escape;
    block.insert(block.end(), tokens.begin(), tokens.end());
    return block;
}

// One literal, then copies from distance 1 that spread it; a rest under 4 goes out as literals. A
// count of 8198 gives a literal, a copy of 8195 and two literals.
std::vector<std::uint8_t> RepeatTokens(std::uint8_t byte, std::uint64_t count, std::uint8_t escape) {
    std::vector<std::uint8_t> tokens = {byte};
    if (byte == escape) tokens.push_back(escape);
    for (std::uint64_t left = count - 1; left > 0;) {
        if (left < 4) {  // too short for a copy
            tokens.insert(tokens.end(), byte == escape ? 2 * left : left, byte);
            break;
        }
        const std::uint64_t length = std::min<std::uint64_t>(left, 8195);
        // code v: length bits 0-4 in v's bits 3-7, bit 2 for the extra length byte, a 1-byte distance
        const unsigned v = static_cast<unsigned>((length - 4) & 31) << 3 | 4;
        tokens.push_back(escape);
        // A code equal to the escape byte would mean a literal, so codes from there up move by
        // one: length 8195 gives v 252, written as 253 when the escape is 0x80.
        tokens.push_back(static_cast<std::uint8_t>(v >= escape ? v + 1 : v));
        // Written even when it is 0, as for length 4, because bit 2 of v promises it.
        tokens.push_back(static_cast<std::uint8_t>((length - 4) >> 5));
        tokens.push_back(0);  // distance 1
        left -= length;
    }
    return tokens;
}

std::vector<std::uint8_t> MakeArchiveSharingBlock(const std::vector<std::string>& members, const std::vector<std::uint8_t>& block,
                                                  const std::vector<assets::ArchiveInputEntry>& files) {
    // Written stored and unscrambled, the first member holding the block; then the records are turned.
    std::vector<assets::ArchiveInputEntry> entries = files;
    // The other members go in empty, leaving one copy of the block for their records to share.
    for (const std::string& member : members) entries.push_back(File(member, member == members.front() ? block : std::vector<std::uint8_t>{}));
    assets::ArchiveWriteOptions plain;
    plain.store = true;
    plain.key = assets::SecondArchiveKey();
    std::vector<std::uint8_t> bytes = MakeArchive(entries, plain);
    if (bytes.empty()) return bytes;
    const assets::ArchiveHeader header = assets::ParseHeader(bytes);
    const std::size_t table = header.tableOffset;
    const std::size_t recordSize = assets::FileRecordSize(header.version);
    std::vector<std::size_t> records;  // file offsets of the members' records, the first member's first
    std::uint32_t blockOffset = 0;
    for (std::size_t at = table + header.fileTableOffset; at < table + header.directoryTableOffset; at += recordSize) {
        const assets::FileRecord record = assets::ParseFileRecord(&bytes[at], header.version);
        const std::uint8_t* entry = &bytes[table + record.nameOffset];
        // The entry starts with a 16-bit count of 4-byte units. The name compared here lies past
        // the 4-byte head and those units, so a count of 3 puts it at byte 16.
        const std::string name(reinterpret_cast<const char*>(entry + 4 + 4 * assets::ReadU16(entry)));
        if (record.IsDirectory() || std::find(members.begin(), members.end(), name) == members.end()) continue;
        // The first member's record may come after the others, so no record is changed until the
        // walk is over.
        if (name == members.front()) blockOffset = record.dataOffset;
        records.push_back(at);
    }
    for (const std::size_t at : records) {
        assets::WriteU32(blockOffset, &bytes[at + 32]);
        // Taken from the block's own first four bytes, which must exist, so a false claim in the
        // block is repeated in the record.
        assets::WriteU32(assets::ReadU32(block.data()), &bytes[at + 36]);
        assets::WriteU32(static_cast<std::uint32_t>(block.size()), &bytes[at + 40]);
    }
    return bytes;
}

std::vector<std::uint8_t> MakeArchive(const std::vector<assets::ArchiveInputEntry>& entries,
                                      const assets::ArchiveWriteOptions& options) {
    base::Result<std::vector<std::uint8_t>> archive = assets::WriteArchive(entries, options);
    // Not a fatal check, since gtest allows those only in functions returning void; the caller
    // goes on with an empty vector.
    EXPECT_TRUE(archive) << archive.Reason();
    return archive ? archive.TakeValue() : std::vector<std::uint8_t>{};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

FreshAssetFiles::FreshAssetFiles() { assets::ResetAssetFiles(); }

FreshAssetFiles::~FreshAssetFiles() {
    // Counted before the reset, so the reset cannot hide a file left open.
    EXPECT_EQ(assets::OpenAssetFileCount(), 0) << "the test left asset files open";
    assets::ResetAssetFiles();
}

}  // namespace archive_fixtures
