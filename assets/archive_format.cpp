// Header and record layouts, the archive keys, scrambling and name keys.
#include "assets/archive_format.h"

#include <algorithm>

namespace assets {
namespace {

// The byte is widened to int before shifting, so the cast drops the high bits that the right shift
// has already brought round: 0x3D turned by 4 gives 0xD3. Callers pass 1 to 7 bits.
std::uint8_t RotateLeft(std::uint8_t byte, int bits) {
    return static_cast<std::uint8_t>((byte << bits) | (byte >> (8 - bits)));
}

std::uint8_t Complement(std::uint8_t byte) { return static_cast<std::uint8_t>(~byte); }

// Key byte k is byte b of the key text (or the filler) passed through transformation k.
std::uint8_t TransformKeyByte(int k, std::uint8_t b) {
    // Where steps combine, the rotation comes first, then the complement, then the XOR. Case 3
    // turns 0x3D into 0xD3, then 0x2C. Each case can be undone, so two different bytes at the same
    // position never give the same key byte.
    switch (k) {
        case 0: return Complement(b);
        case 1: return RotateLeft(b, 4);
        case 2: return b ^ 0x8A;
        case 3: return Complement(RotateLeft(b, 4));
        case 4: return Complement(b) ^ 0xAC;
        case 5: return b ^ 0xAC;
        case 6: return Complement(RotateLeft(b, 3));
        case 7: return RotateLeft(b, 5);
        case 8: return RotateLeft(b, 6) ^ 0xD6;
        case 9: return Complement(RotateLeft(b, 2)) ^ 0x3F;
        case 10: return RotateLeft(b, 1) ^ 0x65;
        default: return Complement(RotateLeft(b, 7)) ^ 0x9C;
    }
}

constexpr std::uint8_t kKeyFiller = 0x3D;

}  // namespace

// Low byte first, assembled byte by byte, so neither the host's byte order nor the pointer's
// alignment matters: 34 12 in hex reads as 0x1234.
std::uint16_t ReadU16(const std::uint8_t* bytes) { return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)); }

std::uint32_t ReadU32(const std::uint8_t* bytes) {
    // Each byte is widened before its shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

std::uint64_t ReadU64(const std::uint8_t* bytes) {
    return static_cast<std::uint64_t>(ReadU32(bytes)) | (static_cast<std::uint64_t>(ReadU32(bytes + 4)) << 32);
}

void WriteU16(std::uint16_t value, std::uint8_t* out) {
    out[0] = static_cast<std::uint8_t>(value);
    out[1] = static_cast<std::uint8_t>(value >> 8);
}

void WriteU32(std::uint32_t value, std::uint8_t* out) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void WriteU64(std::uint64_t value, std::uint8_t* out) {
    WriteU32(static_cast<std::uint32_t>(value), out);
    WriteU32(static_cast<std::uint32_t>(value >> 32), out + 4);
}

std::size_t HeaderSize(int version) { return version >= 4 ? 28 : 24; }

// The extra four bytes are the packed size at offset 40, so this limit must stay in step with
// VersionPacks.
std::size_t FileRecordSize(int version) { return version <= 1 ? 40 : 44; }

bool VersionPacks(int version) { return version >= 2; }

int NameCodePage(const ArchiveHeader& header) {
    // Headers before version 4 have no code page field, so their names are taken as Shift-JIS,
    // code page 932.
    return header.version >= 4 ? SupportedCodePage(header.codePage) : 932;
}

// Needs at least 8 bytes. With fewer than 24 only the signature, version and table size are filled
// in, enough to learn the version and from it the full HeaderSize.
ArchiveHeader ParseHeader(std::span<const std::uint8_t> bytes) {
    ArchiveHeader header;
    header.signature = ReadU16(bytes.data());
    header.version = ReadU16(bytes.data() + 2);
    header.tableSize = ReadU32(bytes.data() + 4);
    if (bytes.size() < 24) return header;
    header.dataRegionOffset = ReadU32(bytes.data() + 8);
    header.tableOffset = ReadU32(bytes.data() + 12);
    header.fileTableOffset = ReadU32(bytes.data() + 16);
    header.directoryTableOffset = ReadU32(bytes.data() + 20);
    if (header.version >= 4 && bytes.size() >= 28) header.codePage = ReadU32(bytes.data() + 24);
    return header;
}

std::vector<std::uint8_t> SerializeHeader(const ArchiveHeader& header) {
    std::vector<std::uint8_t> bytes(HeaderSize(header.version));
    WriteU16(header.signature, &bytes[0]);
    WriteU16(header.version, &bytes[2]);
    WriteU32(header.tableSize, &bytes[4]);
    WriteU32(header.dataRegionOffset, &bytes[8]);
    WriteU32(header.tableOffset, &bytes[12]);
    WriteU32(header.fileTableOffset, &bytes[16]);
    WriteU32(header.directoryTableOffset, &bytes[20]);
    if (header.version >= 4) WriteU32(header.codePage, &bytes[24]);
    return bytes;
}

FileRecord ParseFileRecord(const std::uint8_t* bytes, int version) {
    FileRecord record;
    record.nameOffset = ReadU32(bytes);
    record.attributes = ReadU32(bytes + 4);
    record.creationTime = ReadU64(bytes + 8);
    record.lastAccessTime = ReadU64(bytes + 16);
    record.lastWriteTime = ReadU64(bytes + 24);
    record.dataOffset = ReadU32(bytes + 32);
    record.size = ReadU32(bytes + 36);
    // A version 1 record ends at byte 40; reading a packed size there would take the start of
    // whatever follows it.
    record.packedSize = VersionPacks(version) ? ReadU32(bytes + 40) : kNotPacked;
    return record;
}

void SerializeFileRecord(const FileRecord& record, int version, std::uint8_t* out) {
    WriteU32(record.nameOffset, out);
    WriteU32(record.attributes, out + 4);
    WriteU64(record.creationTime, out + 8);
    WriteU64(record.lastAccessTime, out + 16);
    WriteU64(record.lastWriteTime, out + 24);
    WriteU32(record.dataOffset, out + 32);
    WriteU32(record.size, out + 36);
    if (VersionPacks(version)) WriteU32(record.packedSize, out + 40);
}

DirectoryRecord ParseDirectoryRecord(const std::uint8_t* bytes) {
    // The values fill the fields by position, so the struct's field order must match the offsets
    // SerializeDirectoryRecord writes.
    return DirectoryRecord{ReadU32(bytes), ReadU32(bytes + 4), ReadU32(bytes + 8), ReadU32(bytes + 12)};
}

void SerializeDirectoryRecord(const DirectoryRecord& record, std::uint8_t* out) {
    WriteU32(record.ownRecordOffset, out);
    WriteU32(record.parentOffset, out + 4);
    WriteU32(record.entryCount, out + 8);
    WriteU32(record.firstEntryOffset, out + 12);
}

ArchiveKey DefaultArchiveKey() {
    ArchiveKey key;
    for (int k = 0; k < static_cast<int>(kArchiveKeySize); ++k) key[k] = TransformKeyByte(k, kKeyFiller);
    return key;
}

ArchiveKey SecondArchiveKey() { return ArchiveKey{}; }

ArchiveKey MakeArchiveKey(std::string_view text) {
    // Has to return before the loop below, where a length of zero would make the remainder a
    // division by zero.
    if (text.empty()) return DefaultArchiveKey();
    ArchiveKey key;
    const std::size_t length = std::min(text.size(), kArchiveKeySize);
    for (int k = 0; k < static_cast<int>(kArchiveKeySize); ++k) {
        // Text shorter than the key repeats, and text beyond the key size is ignored. With five
        // characters, key byte 7 takes text[2] through transformation 7, so repeated characters
        // still get different treatment.
        key[k] = TransformKeyByte(k, static_cast<std::uint8_t>(text[k % length]));
    }
    return key;
}

// XOR undoes itself, so the same call scrambles and unscrambles. The key's phase comes from
// fileOffset alone, so a piece can be handled separately if its true offset is given: at offset 26
// the first byte meets key[2].
void ScrambleBytes(std::uint8_t* bytes, std::size_t count, std::uint64_t fileOffset, const ArchiveKey& key) {
    // A run of the key already turned to this offset, long enough for the compiler to work
    // on whole vectors; 96 is a multiple of both 12 and the vector widths.
    constexpr std::size_t kRun = 96;
    std::uint8_t run[kRun];
    const std::size_t start = static_cast<std::size_t>(fileOffset % kArchiveKeySize);
    for (std::size_t i = 0; i < kRun; ++i) run[i] = key[(start + i) % kArchiveKeySize];
    std::size_t done = 0;
    for (; done + kRun <= count; done += kRun) {
        for (std::size_t i = 0; i < kRun; ++i) bytes[done + i] ^= run[i];
    }
    // The rest starts again at run[0] because whole runs leave the key's phase unchanged. For 200
    // bytes, two runs cover 192 and this loop does the last 8.
    for (std::size_t i = 0; done + i < count; ++i) bytes[done + i] ^= run[i];
}

NameKey MakeNameKey(std::string_view component, LeadByteRule rule) {
    NameKey key;
    // Rounds up to a multiple of 4 with at least one zero byte after the name: 3 characters take 4
    // bytes, 4 take 8. An empty or overlong name gets the default key.
    const std::size_t padded = (component.size() + 4) / 4 * 4;
    if (component.empty() || padded > kMaxNameKeyBytes) return key;
    key.upperName.assign(padded, 0);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < component.size(); ++i) {
        auto byte = static_cast<unsigned char>(component[i]);
        // A two-byte character is copied whole, since its second byte can fall within a to z and
        // upper-casing it would make another character. A lead byte at the very end has no partner
        // and is treated as a single byte.
        if (IsLeadByte(rule, byte) && i + 1 < component.size()) {
            key.upperName[i] = byte;
            ++i;
            key.upperName[i] = static_cast<unsigned char>(component[i]);
            sum += byte + key.upperName[i];
            continue;
        }
        if (byte >= 'a' && byte <= 'z') byte = static_cast<unsigned char>(byte - 'a' + 'A');
        key.upperName[i] = byte;
        sum += byte;
    }
    // Counts 4-byte units with the padding included, so a 5-character name gives 2.
    key.unitCount = static_cast<std::uint16_t>(padded / 4);
    // Keeps the low 16 bits of the sum of the upper-cased bytes; "ab" gives 0x41 + 0x42 = 0x83.
    // The order of the letters does not affect it.
    key.checkValue = static_cast<std::uint16_t>(sum);
    return key;
}

}  // namespace assets
