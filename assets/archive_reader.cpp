// OpenArchive, member lookup and member reading, with every untrusted number checked.
#include "assets/archive_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <unordered_set>

#include "assets/archive_unpack.h"

namespace assets {
namespace {

// Reads through `file`, whose read position `position` remembers, so that reads one after
// another need no seek.
bool ReadFileAt(std::FILE* file, std::uint64_t& position, const ArchiveKey& key, std::uint64_t offset,
                std::uint8_t* out, std::size_t count, std::size_t* got) {
    *got = 0;
    // The remembered position must match the real one, or the bytes would come from the wrong
    // place and be unscrambled at the wrong key offset.
    if (position != offset) {
        if (fseeko(file, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
        position = offset;
    }
    *got = std::fread(out, 1, count, file);
    // Advances by the bytes really read, so a short read leaves the right position behind.
    position += *got;
    // The key byte depends on the offset in the archive, so the read's own starting offset is
    // passed, not the position after it.
    ScrambleBytes(out, *got, offset, key);
    return *got == count;
}

// Reads through the archive's shared file with reader.key, which must already hold the archive's
// key; ReadHeader settles it first.
bool ReadAt(ArchiveReader& reader, std::uint64_t offset, std::uint8_t* out, std::size_t count, std::size_t* got) {
    return ReadFileAt(reader.file, reader.filePosition, reader.key, offset, out, count, got);
}

// The archive's file opened once more, for a member that reads on another thread; none when the
// archive came from an open file, or its name now names another file.
std::FILE* ReopenArchiveFile(const ArchiveReader& reader) {
    if (reader.fileName.empty()) return nullptr;
    std::FILE* file = std::fopen(reader.fileName.c_str(), "rb");
    if (file == nullptr) return nullptr;
    struct stat opened {};
    struct stat original {};
    // Device and inode together identify a file. The table in memory describes the original one,
    // so its offsets would mean nothing in a replacement that took over the name.
    if (fstat(fileno(file), &opened) != 0 || fstat(fileno(reader.file), &original) != 0 ||
        opened.st_dev != original.st_dev || opened.st_ino != original.st_ino) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// Records why an archive was refused; always false.
bool Refuse(std::string* why, const std::string& reason) {
    *why = reason;
    return false;
}

std::string Truncated(std::uint64_t needed, std::uint64_t has) {
    return "truncated (needs " + std::to_string(needed) + " bytes, has " + std::to_string(has) + ")";
}

// Reads the header in two steps: the first 8 bytes show which key fits and which version it is,
// and the version gives the length of the rest. The key that reveals the signature stays in
// reader.key for all later reads.
bool ReadHeader(ArchiveReader& reader, std::string* why) {
    // 28 bytes is the longest header, that of version 4.
    std::uint8_t bytes[28];
    std::size_t got = 0;
    if (reader.fileSize < 8) return Refuse(why, Truncated(8, reader.fileSize));
    reader.key = DefaultArchiveKey();
    if (!ReadAt(reader, 0, bytes, 8, &got)) return Refuse(why, "cannot be read");
    if (ReadU16(bytes) != kArchiveSignature) {
        reader.key = SecondArchiveKey();
        // The first attempt left the file at offset 8, so ReadAt seeks back to 0 and unscrambles
        // the same bytes with the other key.
        if (!ReadAt(reader, 0, bytes, 8, &got) || ReadU16(bytes) != kArchiveSignature) {
            return Refuse(why, "not an archive (no archive signature)");
        }
    }
    const int version = ReadU16(bytes + 2);
    // This must come before HeaderSize is used, so that the size read below stays within the
    // 28-byte buffer.
    if (version > kNewestArchiveVersion) {
        return Refuse(why, "format version " + std::to_string(version) + " not supported (0 to 4 are)");
    }
    const std::size_t headerSize = HeaderSize(version);
    if (reader.fileSize < headerSize) return Refuse(why, Truncated(headerSize, reader.fileSize));
    // Continues right after the first 8 bytes: 16 more for versions 0 to 3, 20 more for version 4.
    if (!ReadAt(reader, 8, bytes + 8, headerSize - 8, &got)) return Refuse(why, "cannot be read");
    reader.header = ParseHeader(std::span<const std::uint8_t>(bytes, headerSize));
    // The code page and its lead-byte rule are kept because KeyOf needs both for each path
    // component.
    reader.codePage = NameCodePage(reader.header);
    reader.leadByteRule = LeadByteRuleOf(reader.codePage);
    return true;
}

// The table block must lie inside the file and hold the root directory's record.
bool HeaderFitsFile(const ArchiveReader& reader, std::string* why) {
    const ArchiveHeader& h = reader.header;
    // Widened to 64 bits because two 32-bit values can wrap: offset 0xFFFFFFF0 plus size 0x20 must
    // give 0x100000010, not 0x10.
    const std::uint64_t tableEnd = std::uint64_t{h.tableOffset} + h.tableSize;
    if (tableEnd > reader.fileSize) return Refuse(why, Truncated(tableEnd, reader.fileSize));
    // The file table may start exactly at the end of the block, as an archive without records
    // needs no room there. The directory table must leave 16 bytes for the root, which FindMember
    // and ListArchive read without a further check.
    if (h.dataRegionOffset > reader.fileSize || h.fileTableOffset > h.tableSize ||
        std::uint64_t{h.directoryTableOffset} + kDirectoryRecordSize > h.tableSize) {
        return Refuse(why, "table points outside the file");
    }
    return true;
}

std::optional<DirectoryRecord> DirectoryAt(const ArchiveReader& reader, std::uint64_t offset) {
    // The offset counts from the start of the directory table; offset 0 is the root. The sum is
    // made in 64 bits, so a large stored offset fails the bounds check instead of wrapping past
    // it.
    const std::uint64_t at = reader.header.directoryTableOffset + offset;
    if (at + kDirectoryRecordSize > reader.table.size()) return std::nullopt;
    return ParseDirectoryRecord(reader.table.data() + at);
}

// Record `index` of a directory, or none once the records run out of the table block.
std::optional<FileRecord> RecordOf(const ArchiveReader& reader, const DirectoryRecord& directory, std::uint64_t index) {
    const std::uint64_t recordSize = FileRecordSize(reader.header.version);
    // firstEntryOffset is a byte offset into the file table, while index counts records. With a
    // 32-bit index and records of at most 44 bytes the sum cannot overflow 64 bits.
    const std::uint64_t at = reader.header.fileTableOffset + std::uint64_t{directory.firstEntryOffset} + index * recordSize;
    if (at + recordSize > reader.table.size()) return std::nullopt;
    return ParseFileRecord(reader.table.data() + at, reader.header.version);
}

// Compares the unit count and byte sum first, so most other names are ruled out without looking at
// their bytes. An entry that leaves the table block simply does not match.
bool NameMatches(const ArchiveReader& reader, const FileRecord& record, const NameKey& key) {
    const std::uint64_t at = record.nameOffset;
    if (at + 4 > reader.table.size()) return false;
    const std::uint8_t* entry = reader.table.data() + at;
    if (ReadU16(entry) != key.unitCount || ReadU16(entry + 2) != key.checkValue) return false;
    if (at + 4 + key.upperName.size() > reader.table.size()) return false;
    // The unit counts are equal here and the key is padded to whole units, so this compares the
    // entire stored upper-case name, padding included.
    return std::memcmp(entry + 4, key.upperName.data(), key.upperName.size()) == 0;
}

// The name as written, up to its first zero byte; none when the entry leaves the block.
std::optional<std::string> WrittenName(const ArchiveReader& reader, const FileRecord& record) {
    const std::uint64_t at = record.nameOffset;
    if (at + 4 > reader.table.size()) return std::nullopt;
    const std::uint64_t units = ReadU16(reader.table.data() + at);
    // An entry holds two 16-bit numbers, the upper-cased name and then the written name, both
    // padded to the same length. With 2 units the upper-cased name takes bytes 4 to 11 and the
    // written one bytes 12 to 19.
    const std::uint64_t start = at + 4 + units * 4;
    if (units == 0 || start + units * 4 > reader.table.size()) return std::nullopt;
    const char* name = reinterpret_cast<const char*>(reader.table.data() + start);
    // A name that fills its last unit has no zero byte after it, so the length is capped at the
    // padded size. The result stays in the archive's code page.
    return std::string(name, strnlen(name, units * 4));
}

// Scans the records in order and returns the first match. wantDirectory keeps a file and a folder
// of the same name apart. A record outside the table block ends the search as if nothing was
// found.
std::optional<FileRecord> SearchDirectory(const ArchiveReader& reader, const DirectoryRecord& directory,
                                          const NameKey& key, bool wantDirectory) {
    for (std::uint64_t i = 0; i < directory.entryCount; ++i) {
        const std::optional<FileRecord> record = RecordOf(reader, directory, i);
        if (!record) return std::nullopt;
        if (record->IsDirectory() == wantDirectory && NameMatches(reader, *record, key)) return record;
    }
    return std::nullopt;
}

// The views point into the given path, which must outlive them. The result has at least one
// element, since an empty path gives one empty component; FindMember relies on that for back(). A
// leading separator gives an empty first component and a trailing one an empty last component.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        // Splitting happens on the UTF-8 text, before conversion: in code page 932 the second byte
        // of a character can have the value of a backslash, which in UTF-8 is always the character
        // itself.
        if (i == path.size() || path[i] == '/' || path[i] == '\\') {
            components.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    }
    return components;
}

// Gives none when the component cannot be converted to the archive's code page, is empty or is too
// long to be stored. Callers treat that as a name that does not exist.
std::optional<NameKey> KeyOf(const ArchiveReader& reader, std::string_view utf8Component) {
    const std::optional<std::string> converted = Utf8ToCodePage(utf8Component, reader.codePage);
    if (!converted) return std::nullopt;
    NameKey key = MakeNameKey(*converted, reader.leadByteRule);
    if (key.upperName.empty()) return std::nullopt;
    return key;
}

// A packed member's whole bytes. The sizes are checked before each allocation: the declared
// size against what the block could make at most, so a few bytes cannot claim a large output.
// The output is then allocated uninitialised and unpacked in one pass that checks every token
// and every write, so a block that lies about its size is refused there.
MemberError UnpackMember(ArchiveReader& reader, MemberReader& member) {
    const FileRecord& record = member.record;
    const std::uint64_t start = std::uint64_t{reader.header.dataRegionOffset} + record.dataOffset;
    if (record.packedSize < kPackedBlockHeaderSize || start + record.packedSize > reader.fileSize) return MemberError::Malformed;
    // The packed block and the unpacked bytes are in memory at the same time, so the limit applies
    // to their sum.
    if (std::uint64_t{record.size} + record.packedSize > kMaxMemberBytes) return MemberError::TooLarge;
    if (record.size > MostUnpackedBytes(record.packedSize)) return MemberError::Malformed;
    try {
        std::vector<std::uint8_t> block(record.packedSize);
        std::size_t got = 0;
        if (!ReadAt(reader, start, block.data(), block.size(), &got)) return MemberError::Malformed;
        // The block's header repeats the unpacked size, and both copies must agree because the
        // output buffer is sized from the record.
        if (ReadU32(block.data()) != record.size) return MemberError::Malformed;
        // An empty member has nothing to write: its block is only checked to make no bytes.
        if (record.size != 0) member.unpacked.reset(new std::uint8_t[record.size]);  // uninitialised: every byte is written next
        // For an empty member the output pointer is null. A result other than the exact recorded
        // size makes the member malformed.
        return UnpackBlock(block, member.unpacked.get()) == static_cast<long long>(record.size) ? MemberError::None
                                                                                              : MemberError::Malformed;
    } catch (const std::bad_alloc&) {
        return MemberError::OutOfMemory;
    }
}

}  // namespace

// Also closes the file when OpenArchiveFile gives up halfway, since the reader holds it from the
// start.
ArchiveReader::~ArchiveReader() {
    if (file != nullptr) std::fclose(file);
}

MemberReader::~MemberReader() {
    if (ownFile != nullptr) std::fclose(ownFile);
}

// A failure needs no fclose here, because OpenArchiveFile takes over the file whether it succeeds
// or not.
base::Result<std::unique_ptr<ArchiveReader>> OpenArchive(const std::string& fileName) {
    std::FILE* file = std::fopen(fileName.c_str(), "rb");
    if (file == nullptr) return base::Failure{std::strerror(errno)};
    base::Result<std::unique_ptr<ArchiveReader>> reader = OpenArchiveFile(file);
    // ReopenArchiveFile needs this name; without it members cannot be opened with MemberFile::Own
    // unless they are packed.
    if (reader) (*reader)->fileName = fileName;
    return reader;
}

// Takes ownership of the file: from here the reader closes it, on failure as well as on success.
// The header is checked first, then the whole table block is loaded, so later lookups need no file
// access.
base::Result<std::unique_ptr<ArchiveReader>> OpenArchiveFile(std::FILE* file) {
    if (file == nullptr) return base::Failure{"no file"};
    auto reader = std::make_unique<ArchiveReader>();
    reader->file = file;
    const off_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    if (size < 0) return base::Failure{"cannot be read"};
    reader->fileSize = static_cast<std::uint64_t>(size);
    // The seek that measured the size left the file at its end, and recording that makes the first
    // ReadAt seek to the header.
    reader->filePosition = reader->fileSize;
    std::string why;
    // HeaderFitsFile must pass before the resize below, which bounds the table's allocation by the
    // size of the file.
    if (!ReadHeader(*reader, &why) || !HeaderFitsFile(*reader, &why)) return base::Failure{why};
    try {
        reader->table.resize(reader->header.tableSize);
    } catch (const std::bad_alloc&) {
        return base::Failure{"no memory for its table"};
    }
    std::size_t got = 0;
    if (!ReadAt(*reader, reader->header.tableOffset, reader->table.data(), reader->table.size(), &got)) {
        return base::Failure{"cannot be read"};
    }
    return reader;
}

void CloseArchive(std::unique_ptr<ArchiveReader>& reader) { reader.reset(); }

// Walks from the root through one directory per component, then looks for a file under the last
// name. The path is UTF-8, and letter case is matched as MakeNameKey folds it.
std::optional<FileRecord> FindMember(const ArchiveReader& reader, std::string_view memberPath) {
    const std::vector<std::string_view> components = SplitPath(memberPath);
    const DirectoryRecord root = *DirectoryAt(reader, 0);  // checked at open
    DirectoryRecord directory = root;
    for (std::size_t i = 0; i + 1 < components.size(); ++i) {
        // An empty component goes back to the root, so a leading separator changes nothing and
        // "a//b" finds the same member as "b".
        if (components[i].empty()) {
            directory = root;
            continue;
        }
        const std::optional<NameKey> key = KeyOf(reader, components[i]);
        if (!key) return std::nullopt;
        const std::optional<FileRecord> entry = SearchDirectory(reader, directory, *key, true);
        if (!entry) return std::nullopt;
        // In a directory's record dataOffset is the offset of its DirectoryRecord in the directory
        // table, not a place in the data region.
        const std::optional<DirectoryRecord> next = DirectoryAt(reader, entry->dataOffset);
        if (!next) return std::nullopt;
        directory = *next;
    }
    if (components.back().empty()) return std::nullopt;  // names a directory
    const std::optional<NameKey> key = KeyOf(reader, components.back());
    if (!key) return std::nullopt;
    return SearchDirectory(reader, directory, *key, false);
}

base::Result<std::unique_ptr<MemberReader>> OpenMember(ArchiveReader& reader, std::string_view memberPath,
                                                       MemberFile file) {
    const std::optional<FileRecord> record = FindMember(reader, memberPath);
    if (!record) return base::Failure{MemberErrorText(MemberError::NotFound)};
    return OpenMemberRecord(reader, *record, file);
}

base::Result<std::unique_ptr<MemberReader>> OpenMemberRecord(ArchiveReader& reader, const FileRecord& record,
                                                             MemberFile file) {
    MemberError result = MemberError::None;
    auto member = std::make_unique<MemberReader>();
    // The member keeps a plain pointer, so the archive must stay open as long as its members are
    // read.
    member->archive = &reader;
    member->record = record;
    // Both conditions count: in versions 0 and 1 a member is read as stored whatever packedSize
    // holds.
    member->packed = VersionPacks(reader.header.version) && record.packedSize != kNotPacked;
    if (record.IsDirectory()) {
        result = MemberError::NotFound;
    } else if (record.size > kMaxMemberBytes) {
        result = MemberError::TooLarge;  // refused on its word alone: nothing is read or allocated
    } else if (member->packed) {
        result = UnpackMember(reader, *member);
    } else if (std::uint64_t{reader.header.dataRegionOffset} + record.dataOffset + record.size > reader.fileSize) {
        result = MemberError::Malformed;
    }
    if (result != MemberError::None) return base::Failure{MemberErrorText(result)};
    // A packed member was read whole above; a stored one reads as it goes, through its own file
    // when asked, so that no other reader of the archive moves its position.
    if (file == MemberFile::Own && !member->packed) {
        member->ownFile = ReopenArchiveFile(reader);
        if (member->ownFile == nullptr) return base::Failure{"the archive's file cannot be opened again"};
    }
    return member;
}

const char* MemberErrorText(MemberError error) {
    switch (error) {
        case MemberError::None: return "";
        case MemberError::NotFound: return "no such member";
        case MemberError::Malformed: return "malformed";
        case MemberError::TooLarge: return "needs more than 256 MiB, the most one member may take";
        case MemberError::OutOfMemory: return "out of memory";
    }
    return "";
}

// Returns the number of bytes delivered, which may be fewer than asked for near the end. The end
// flag is set by a read that starts at the end, not by the one that reaches it: reading 10 bytes
// of a 10-byte member returns 10, and the next read returns 0 and sets it.
std::size_t ReadMember(MemberReader& member, void* buffer, std::size_t count) {
    if (member.atEnd) return 0;
    const std::uint64_t size = member.record.size;
    if (member.position >= size) {
        member.atEnd = true;
        return 0;
    }
    // With size 10, position 8 and count 5 this gives 2.
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(count, size - member.position));
    if (n == 0) return 0;  // nothing asked for: the buffer may be null, and the end is not reached
    // The packed branch copies exactly n bytes; the file reads below overwrite got with what they
    // obtained.
    std::size_t got = n;
    if (member.packed) {
        std::memcpy(buffer, member.unpacked.get() + member.position, n);
    } else {
        ArchiveReader& reader = *member.archive;
        const std::uint64_t at = std::uint64_t{reader.header.dataRegionOffset} + member.record.dataOffset + member.position;
        auto* out = static_cast<std::uint8_t*>(buffer);
        if (member.ownFile != nullptr) {
            // The member's own file and position leave the archive's shared position alone; the
            // key is just read.
            ReadFileAt(member.ownFile, member.ownFilePosition, reader.key, at, out, n, &got);
        } else {
            // Members sharing the archive's file may take turns: ReadAt seeks whenever another
            // read has moved the position.
            ReadAt(reader, at, out, n, &got);
        }
    }
    member.position += got;
    member.atEnd = false;
    return got;
}

// Origin 1 counts from the current position, 2 from the end and other values from the start. The
// target is held between 0 and the size, so position 40 plus 100 in a 100-byte member ends at 100.
void SeekMember(MemberReader& member, long long offset, int origin) {
    const long long size = member.record.size;
    const long long base = origin == 1 ? static_cast<long long>(member.position) : origin == 2 ? size : 0;
    // One more than the size is enough to pass either end from any base, so the clamp does not
    // change where the seek lands.
    const long long clampedOffset = std::clamp(offset, -size - 1, size + 1);  // keeps base + offset from overflowing
    member.position = static_cast<std::uint64_t>(std::clamp(base + clampedOffset, 0LL, size));
    // Even a seek to the very end clears the flag; the next read there that finds no bytes sets it
    // again.
    member.atEnd = false;
}

long long TellMember(const MemberReader& member) { return static_cast<long long>(member.position); }

int IsMemberAtEnd(const MemberReader& member) { return member.atEnd ? -1 : 0; }

void CloseMember(std::unique_ptr<MemberReader>& member) { member.reset(); }

// Lists files and directories with their full component paths, in the archive's code page. A
// damaged table gives none rather than a partial list. Pending directories wait on a stack instead
// of recursing, so deep nesting does not use up the call stack.
std::optional<std::vector<ArchiveEntry>> ListArchive(const ArchiveReader& reader) {
    struct Pending {
        DirectoryRecord directory;
        std::vector<std::string> path;
    };
    std::vector<ArchiveEntry> entries;
    // Offset 0 is the root, entered beforehand so that a directory pointing back to it is refused.
    std::unordered_set<std::uint32_t> visited = {0};
    std::vector<Pending> pending = {{*DirectoryAt(reader, 0), {}}};
    // Each record of a well-formed table belongs to one directory, so the walk can never
    // need to look at more records than the block holds.
    const std::uint64_t recordBudget = reader.table.size() / FileRecordSize(reader.header.version);
    std::uint64_t recordsSeen = 0;
    while (!pending.empty()) {
        // Moved out before the pop, because the pushes below may reallocate the vector.
        Pending current = std::move(pending.back());
        pending.pop_back();
        for (std::uint64_t i = 0; i < current.directory.entryCount; ++i) {
            const std::optional<FileRecord> record = RecordOf(reader, current.directory, i);
            const std::optional<std::string> name = record ? WrittenName(reader, *record) : std::nullopt;
            // A 440-byte table with 44-byte records allows 10 records. The budget stops
            // directories whose ranges overlap from listing the same records again and again.
            if (!name || ++recordsSeen > recordBudget) return std::nullopt;
            ArchiveEntry entry{current.path, *record};
            entry.components.push_back(*name);
            if (record->IsDirectory()) {
                const std::optional<DirectoryRecord> child = DirectoryAt(reader, record->dataOffset);
                // A directory reached a second time means a loop or a shared folder, and refusing
                // it guarantees that the walk ends.
                if (!child || !visited.insert(record->dataOffset).second) return std::nullopt;
                // Copies entry.components, so this must come before entry is moved into the list.
                pending.push_back({*child, entry.components});
            }
            entries.push_back(std::move(entry));
        }
    }
    return entries;
}

}  // namespace assets
