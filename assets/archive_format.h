// The asset archive's layout as the reader and the writer share it.
//
// An archive is one file: a header at offset 0, a data region with the bytes of every file,
// and a table block holding name entries, the file table and the directory table. Every
// stored byte is combined with a twelve-byte key chosen by its offset from the start of the
// file (ScrambleBytes), whatever region it belongs to, so the same call scrambles and
// unscrambles. Numbers are little-endian; the structs below hold the unscrambled values.
//
// Names are kept in a code page (932 for versions 0 to 3, chosen by the header for version 4)
// and matched through a NameKey: the upper-cased name (single-byte letters only; the two bytes
// of a double-byte character are copied as they are), zero-padded to whole 4-byte units, with
// its unit count and a 16-bit byte sum that is compared first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "assets/code_page.h"

namespace assets {

constexpr std::uint16_t kArchiveSignature = 0x5844;         // the bytes 'D' 'X'
constexpr int kNewestArchiveVersion = 4;
constexpr std::uint32_t kNotPacked = 0xFFFFFFFF;           // packedSize of a stored file
constexpr std::uint32_t kNoParent = 0xFFFFFFFF;            // parentOffset of the root
constexpr std::uint32_t kDirectoryAttribute = 0x10;
constexpr std::size_t kDirectoryRecordSize = 16;
constexpr std::size_t kPackedBlockHeaderSize = 9;
constexpr std::size_t kMaxNameKeyBytes = 1024;             // padded name, zero bytes included
constexpr std::size_t kArchiveKeySize = 12;
// A record's times are Windows FILETIMEs: 100 ns units since 1601-01-01 UTC (0: none stored).
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;
constexpr std::int64_t kFileTimeSecondsBefore1970 = 11644473600;  // 1601-01-01 to 1970-01-01
constexpr std::int64_t kFileTimeUnitsBefore1970 = kFileTimeSecondsBefore1970 * kFileTimeUnitsPerSecond;

using ArchiveKey = std::array<std::uint8_t, kArchiveKeySize>;

struct ArchiveHeader {
    std::uint16_t signature = kArchiveSignature;
    std::uint16_t version = 0;
    std::uint32_t tableSize = 0;
    std::uint32_t dataRegionOffset = 0;
    std::uint32_t tableOffset = 0;
    std::uint32_t fileTableOffset = 0;       // from the start of the table block
    std::uint32_t directoryTableOffset = 0;  // from the start of the table block
    std::uint32_t codePage = 0;              // version 4 only
};

struct FileRecord {
    std::uint32_t nameOffset = 0;       // NameEntry, from the start of the table block
    std::uint32_t attributes = 0;
    std::uint64_t creationTime = 0;     // Windows FILETIME
    std::uint64_t lastAccessTime = 0;
    std::uint64_t lastWriteTime = 0;
    std::uint32_t dataOffset = 0;       // file: from the data region; directory: its DirectoryRecord
    std::uint32_t size = 0;             // unpacked size
    std::uint32_t packedSize = kNotPacked;
    bool IsDirectory() const { return (attributes & kDirectoryAttribute) != 0; }
};

struct DirectoryRecord {
    std::uint32_t ownRecordOffset = 0;  // not read by the reader
    std::uint32_t parentOffset = kNoParent;
    std::uint32_t entryCount = 0;
    std::uint32_t firstEntryOffset = 0;  // from the start of the file table
};

struct NameKey {
    std::vector<std::uint8_t> upperName;  // upper-cased, zero-padded to unitCount * 4 bytes
    std::uint16_t unitCount = 0;
    std::uint16_t checkValue = 0;
};

std::size_t HeaderSize(int version);      // 24, or 28 for version 4
std::size_t FileRecordSize(int version);  // 40 for versions 0 and 1, else 44
bool VersionPacks(int version);           // versions 2 and up may pack files
int NameCodePage(const ArchiveHeader& header);  // 932, 936, 949 or 950

ArchiveHeader ParseHeader(std::span<const std::uint8_t> bytes);  // HeaderSize(version) bytes needed
std::vector<std::uint8_t> SerializeHeader(const ArchiveHeader& header);
FileRecord ParseFileRecord(const std::uint8_t* bytes, int version);  // FileRecordSize(version) bytes
void SerializeFileRecord(const FileRecord& record, int version, std::uint8_t* out);
DirectoryRecord ParseDirectoryRecord(const std::uint8_t* bytes);    // 16 bytes
void SerializeDirectoryRecord(const DirectoryRecord& record, std::uint8_t* out);

ArchiveKey DefaultArchiveKey();                  // the key every archive is tried with first
ArchiveKey SecondArchiveKey();                   // twelve zero bytes: an unscrambled archive
ArchiveKey MakeArchiveKey(std::string_view text);  // a key from a key text (none used by the game)
// Combines bytes lying at fileOffset in the archive with the key; applying it twice restores them.
void ScrambleBytes(std::uint8_t* bytes, std::size_t count, std::uint64_t fileOffset, const ArchiveKey& key);

// The search form of one name component (bytes in the archive's code page); empty upperName
// when the component is empty or too long to be stored.
NameKey MakeNameKey(std::string_view component, LeadByteRule rule);

std::uint16_t ReadU16(const std::uint8_t* bytes);
std::uint32_t ReadU32(const std::uint8_t* bytes);
std::uint64_t ReadU64(const std::uint8_t* bytes);
void WriteU16(std::uint16_t value, std::uint8_t* out);
void WriteU32(std::uint32_t value, std::uint8_t* out);
void WriteU64(std::uint64_t value, std::uint8_t* out);

}  // namespace assets
