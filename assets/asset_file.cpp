// The AssetFileTable and the six file-access operations over loose files and archive members.
#include "assets/asset_file.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

#include "assets/archive_lookup.h"

namespace assets {
namespace {

constexpr int kMaxOpenFiles = 512;

enum class FileKind { Loose, Member };

struct AssetFileEntry {
    bool used = false;
    unsigned generation = 0;  // bumped at every reuse, so a stale handle names nothing
    FileKind kind = FileKind::Loose;
    std::FILE* file = nullptr;                // a loose file
    bool atEnd = false;                       // of a loose file; a member keeps its own
    int archiveIndex = -1;                    // a member's ArchiveTable entry
    std::unique_ptr<MemberReader> member;
};

std::array<AssetFileEntry, kMaxOpenFiles> assetFileTable;
int openFileCount = 0;
void (*assetLog)(const char*) = nullptr;

// Handles pack the entry index and its generation, and are never 0.
constexpr unsigned kGenerationLimit = static_cast<unsigned>(std::numeric_limits<int>::max()) / kMaxOpenFiles - 1;

int HandleOf(int index) {
    return static_cast<int>(assetFileTable[index].generation) * kMaxOpenFiles + index + 1;
}

AssetFileEntry* EntryOf(int handle) {
    if (handle <= 0) return nullptr;
    const int index = (handle - 1) % kMaxOpenFiles;
    const unsigned generation = static_cast<unsigned>((handle - 1) / kMaxOpenFiles);
    AssetFileEntry& entry = assetFileTable[index];
    if (!entry.used || entry.generation != generation) return nullptr;
    return &entry;
}

// The game writes its paths with either separator; the file system here knows only '/'.
std::string LooseFilePath(const char* path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') c = '/';
    }
    return result;
}

// A folder opens for reading here, but is no asset file.
std::FILE* OpenLooseFile(const char* path) {
    std::FILE* file = std::fopen(LooseFilePath(path).c_str(), "rb");
    if (file == nullptr) return nullptr;
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
        std::fclose(file);
        return nullptr;
    }
    return file;
}

// Whole elements in `bytes`, after clamping a request that would overflow size_t.
std::size_t WantedBytes(std::size_t elementSize, std::size_t count) {
    const std::size_t most = std::numeric_limits<std::size_t>::max() / elementSize;
    return (count > most ? most : count) * elementSize;
}

// A missing member is the loaders' to report; a member that is there but refused is said here.
void LogRefusedMember(const char* path, MemberError error) {
    if (error == MemberError::TooLarge) LogAssetMessageAbout("アーカイブ内のファイル %s は大きすぎるため開きません（上限 256MiB）\n", path);
    if (error == MemberError::Malformed) LogAssetMessageAbout("アーカイブ内のファイル %s は壊れています\n", path);
    if (error == MemberError::OutOfMemory) LogAssetMessageAbout("アーカイブ内のファイル %s を展開するメモリの確保に失敗しました\n", path);
}

}  // namespace

void LogAssetMessage(const char* message) {
    if (assetLog != nullptr) assetLog(message);
}

void LogAssetMessageAbout(std::string_view message, const char* path) {
    std::string text(message);
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, path);
    LogAssetMessage(text.c_str());
}

void SetAssetLog(void (*log)(const char*)) { assetLog = log; }

int OpenAssetFileCount() { return openFileCount; }

int OpenAssetFile(const char* path) {
    if (openFileCount >= kMaxOpenFiles) {
        LogAssetMessage("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    if (path == nullptr) return 0;
    int index = 0;
    while (assetFileTable[index].used) ++index;
    AssetFileEntry& entry = assetFileTable[index];

    const ResolvedPath resolved = ResolveArchivePath(path);
    if (resolved.resolution == ArchiveResolution::Failed) return 0;
    if (resolved.resolution == ArchiveResolution::Archive) {
        // Once an archive stands in for a folder on the path, it alone answers.
        MemberError error = MemberError::None;
        std::unique_ptr<MemberReader> member = OpenMember(*SharedArchive(resolved.tableIndex), resolved.memberPath, &error);
        if (!member) {
            LogRefusedMember(path, error);
            DropArchiveReference(resolved.tableIndex);
            return 0;
        }
        entry.kind = FileKind::Member;
        entry.archiveIndex = resolved.tableIndex;
        entry.member = std::move(member);
    } else {
        std::FILE* file = OpenLooseFile(path);
        if (file == nullptr) return 0;
        entry.kind = FileKind::Loose;
        entry.file = file;
    }
    entry.used = true;
    entry.atEnd = false;
    ++openFileCount;
    return HandleOf(index);
}

std::FILE* OpenLooseAssetFile(const char* path) {
    if (path == nullptr) return nullptr;
    const ResolvedPath resolved = ResolveArchivePath(path);
    if (resolved.resolution == ArchiveResolution::Archive) DropArchiveReference(resolved.tableIndex);
    if (resolved.resolution != ArchiveResolution::NoArchive) return nullptr;
    return OpenLooseFile(path);
}

long long ReadAssetFile(void* buffer, std::size_t elementSize, std::size_t count, int handle) {
    AssetFileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    if (elementSize == 0) return 0;
    const std::size_t wanted = WantedBytes(elementSize, count);
    if (entry->kind == FileKind::Member) {
        return static_cast<long long>(ReadMember(*entry->member, buffer, wanted) / elementSize);
    }
    if (entry->atEnd || wanted == 0) return 0;
    const std::size_t got = std::fread(buffer, 1, wanted, entry->file);
    if (got == 0) entry->atEnd = true;
    return static_cast<long long>(got / elementSize);
}

int SeekAssetFile(int handle, long long offset, int origin) {
    AssetFileEntry* entry = EntryOf(handle);
    if (entry == nullptr || origin < 0 || origin > 2) return -1;
    if (entry->kind == FileKind::Member) {
        SeekMember(*entry->member, offset, origin);
        return 0;
    }
    entry->atEnd = false;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    return fseeko(entry->file, static_cast<off_t>(offset), whence) == 0 ? 0 : -1;
}

long long TellAssetFile(int handle) {
    AssetFileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    if (entry->kind == FileKind::Member) return TellMember(*entry->member);
    return static_cast<long long>(ftello(entry->file));
}

int IsAssetFileAtEnd(int handle) {
    AssetFileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    if (entry->kind == FileKind::Member) return IsMemberAtEnd(*entry->member);
    return entry->atEnd ? -1 : 0;
}

int CloseAssetFile(int handle) {
    AssetFileEntry* entry = EntryOf(handle);
    if (entry == nullptr) return -1;
    if (entry->kind == FileKind::Member) {
        CloseMember(entry->member);
        DropArchiveReference(entry->archiveIndex);
        entry->archiveIndex = -1;
    } else {
        std::fclose(entry->file);
        entry->file = nullptr;
    }
    entry->used = false;
    entry->generation = entry->generation >= kGenerationLimit ? 0 : entry->generation + 1;
    --openFileCount;
    return 0;
}

void ResetAssetFiles() {
    for (int index = 0; index < kMaxOpenFiles; ++index) {
        if (assetFileTable[index].used) CloseAssetFile(HandleOf(index));  // keeps the generations: old handles stay stale
    }
    assetLog = nullptr;
    ResetArchiveLookup();
}

}  // namespace assets
