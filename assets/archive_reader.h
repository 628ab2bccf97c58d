// Reading asset archives: open an archive, find and read its members.
//
//   std::unique_ptr<ArchiveReader> archive = OpenArchive("source.zuk");
//   std::unique_ptr<MemberReader> member = OpenMember(*archive, "画像/黒板.png");
//   ReadMember(*member, buffer, size);
//
// Member paths are the game's UTF-8 text with '/' or '\' between components; they are
// converted to the archive's code page one component at a time, and single-byte letters match
// regardless of case. The archive is untrusted input: every offset, size and count is checked
// in 64-bit arithmetic against the file and the table block before use, so a malformed
// archive or member fails to open instead of being read. The table block is read once at open
// and kept; stored members are read from the file on demand; packed members are unpacked
// whole at open. An ArchiveReader must outlive its MemberReaders. A stored member opened with
// MemberFile::Own reads through its own file on the archive, so it may be read on another
// thread while the game's thread reads other members of the same archive.
//
// No member that needs more than kMaxMemberBytes is opened, stored or packed: its declared
// size (with its packed block) is refused before anything is allocated, and so is a packed
// member claiming more than its block could make, so a few crafted bytes cannot make a reader
// hold gigabytes.
// OpenArchive, OpenMember and OpenMemberRecord say why they failed in their Result's reason;
// a member's reason is one of the MemberErrorText texts (or about its own file).
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/archive_format.h"
#include "base/result.h"

namespace assets {

// The most one member may take to open; the largest real asset is under 16 MB.
constexpr std::uint64_t kMaxMemberBytes = std::uint64_t{256} << 20;

enum class MemberError {
    None,
    NotFound,     // no such file in the archive
    Malformed,    // its record or packed block does not hold together
    TooLarge,     // its size, with its packed block, over kMaxMemberBytes
    OutOfMemory,  // the memory to unpack it could not be had
};

struct ArchiveReader {
    ArchiveHeader header;
    int codePage = 932;                       // of the names
    LeadByteRule leadByteRule = LeadByteRule::ShiftJis;
    ArchiveKey key{};                         // the key the header checked with
    std::FILE* file = nullptr;                // owned; open for the reader's whole life
    std::string fileName;                     // what OpenArchive opened; empty from OpenArchiveFile
    std::uint64_t fileSize = 0;
    std::uint64_t filePosition = 0;           // where the file's read position stands
    std::vector<std::uint8_t> table;          // the table block, unscrambled
    ~ArchiveReader();
};

struct MemberReader {
    ArchiveReader* archive = nullptr;
    FileRecord record;
    std::uint64_t position = 0;               // 0..record.size
    bool atEnd = false;
    bool packed = false;
    std::unique_ptr<std::uint8_t[]> unpacked;  // a packed member's whole bytes (record.size of them)
    std::FILE* ownFile = nullptr;             // owned: a MemberFile::Own stored member's file
    std::uint64_t ownFilePosition = 0;        // where ownFile's read position stands
    ~MemberReader();
};

enum class MemberFile {
    Shared,  // a stored member reads through the archive's one file
    Own,     // ... through a file of its own, opened again by the archive's name
};

// One entry of ListArchive: the names on the way in the archive's code page, as written.
struct ArchiveEntry {
    std::vector<std::string> components;
    FileRecord record;
};

// The reason of a failure is a few words, e.g. "truncated (needs 28 bytes, has 10)", "not an
// archive (no archive signature)" or "table points outside the file".
base::Result<std::unique_ptr<ArchiveReader>> OpenArchive(const std::string& fileName);
base::Result<std::unique_ptr<ArchiveReader>> OpenArchiveFile(std::FILE* file);  // takes the file
void CloseArchive(std::unique_ptr<ArchiveReader>& reader);

std::optional<FileRecord> FindMember(const ArchiveReader& reader, std::string_view memberPath);  // files only
base::Result<std::unique_ptr<MemberReader>> OpenMember(ArchiveReader& reader, std::string_view memberPath,
                                                       MemberFile file = MemberFile::Shared);
std::size_t ReadMember(MemberReader& member, void* buffer, std::size_t count);  // bytes read, 0 at the end
void SeekMember(MemberReader& member, long long offset, int origin);             // clamped to 0..size
long long TellMember(const MemberReader& member);
int IsMemberAtEnd(const MemberReader& member);                                   // -1 after a read found nothing
void CloseMember(std::unique_ptr<MemberReader>& member);

// Every directory and file of the archive, parents before children; empty for a table
// whose directories are malformed (out of the block, or visited twice).
std::optional<std::vector<ArchiveEntry>> ListArchive(const ArchiveReader& reader);
// Opens the member a listed file record names (as OpenMember does after finding it).
base::Result<std::unique_ptr<MemberReader>> OpenMemberRecord(ArchiveReader& reader, const FileRecord& record,
                                                             MemberFile file = MemberFile::Shared);
const char* MemberErrorText(MemberError error);  // a short reason ("malformed", ...); "" for None

}  // namespace assets
