// AssetStream over loose files and archive members, and the table of streams behind the six
// handle operations.
#include "assets/asset_file.h"

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "assets/archive_lookup.h"
#include "assets/assets_state.h"
#include "base/log.h"

namespace assets {
namespace {

// Serves reads through one stream type whose bytes come from a loose file or an archive member,
// and lays integer handles over it. Opening asks the archive lookup where the path leads, takes a
// FILE or a member reader with its archive reference, then counts the stream in the shared state.
// The handle operations keep such streams in a table and check a handle's generation before
// forwarding to its stream. Release undoes an open, so count and references balance through moves,
// assignment and destruction.
AssetFileState& Files() { return TheAssets().files; }

// Handles pack the entry index and its generation, and are never 0.
constexpr unsigned kGenerationLimit = static_cast<unsigned>(std::numeric_limits<int>::max()) / kMaxOpenFiles - 1;

// The added 1 keeps slot 0 of generation 0 from giving 0, the value of a failed open. Slot 3 at
// generation 2 gives 2 * 512 + 3 + 1 = 1028.
int HandleOf(int index) {
    return static_cast<int>(Files().table[index].generation) * kMaxOpenFiles + index + 1;
}

AssetStream* StreamOf(int handle) {
    // A negative handle would leave a negative remainder as the table index. Past this test a
    // positive int lands inside the table: 1028 gives index 1027 % 512 = 3 and generation 1027 /
    // 512 = 2.
    if (handle <= 0) return nullptr;
    const int index = (handle - 1) % kMaxOpenFiles;
    const unsigned generation = static_cast<unsigned>((handle - 1) / kMaxOpenFiles);
    AssetFileEntry& entry = Files().table[index];
    // A generation that has moved on means the handle was closed, even if another stream now sits
    // in the slot.
    if (!entry.stream || entry.generation != generation) return nullptr;
    return &*entry.stream;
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

// The loose file's size, with the position back at the start; -1 when it cannot be told.
long long LooseFileSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) return -1;
    const off_t size = ftello(file);
    if (fseeko(file, 0, SEEK_SET) != 0) return -1;
    return static_cast<long long>(size);
}

// Whole elements in `bytes`, after clamping a request that would overflow size_t.
std::size_t WantedBytes(std::size_t elementSize, std::size_t count) {
    // elementSize must not be 0 here; ReadElements turns that away first. Clamping the count
    // rather than the product keeps the result a whole number of elements.
    const std::size_t most = std::numeric_limits<std::size_t>::max() / elementSize;
    return (count > most ? most : count) * elementSize;
}

// A missing member is the loaders' to report; a member that is there but refused is said here.
void LogRefusedMember(const char* path, const std::string& reason) {
    if (reason == MemberErrorText(MemberError::TooLarge)) {
        LogAssetMessageAbout("アーカイブ内のファイル %s は大きすぎるため開きません（上限 256MiB）\n", path);
    } else if (reason == MemberErrorText(MemberError::Malformed)) {
        LogAssetMessageAbout("アーカイブ内のファイル %s は壊れています\n", path);
    } else if (reason == MemberErrorText(MemberError::OutOfMemory)) {
        LogAssetMessageAbout("アーカイブ内のファイル %s を展開するメモリの確保に失敗しました\n", path);
    } else if (reason != MemberErrorText(MemberError::NotFound)) {
        base::Log("%s: %s", path, reason.c_str());
    }
}

}  // namespace

void LogAssetMessageAbout(std::string_view message, const char* path) {
    std::string text(message);
    const std::size_t at = text.find("%s");
    // The path goes in as plain text and the result is logged through "%s", so a percent sign in a
    // file name is not read as a format.
    if (at != std::string::npos) text.replace(at, 2, path);
    base::Log("%s", text.c_str());
}

base::Result<AssetStream> AssetStream::Open(const char* path) {
    if (Files().openStreams >= kMaxOpenFiles) {
        base::Log("同時に開けるファイルの数が限界を超えました\n");
        return base::Failure{"too many asset files open"};
    }
    if (path == nullptr) return base::Failure{"no path"};
    const ResolvedPath resolved = ResolveArchivePath(path);
    if (resolved.resolution == ArchiveResolution::Failed) return base::Failure{"path cannot be resolved"};
    AssetStream stream;
    if (resolved.resolution == ArchiveResolution::Archive) {
        // Once an archive stands in for a folder on the path, it alone answers.
        base::Result<std::unique_ptr<MemberReader>> member =
            OpenMember(*SharedArchive(resolved.tableIndex), resolved.memberPath, MemberFile::Own);
        // The stream does not own the archive reference yet and its destructor would do nothing,
        // so the reference is dropped by hand.
        if (!member) {
            LogRefusedMember(path, member.Reason());
            DropArchiveReference(resolved.tableIndex);
            return base::Failure{member.Reason()};
        }
        stream.member_ = member.TakeValue();
        stream.archiveIndex_ = resolved.tableIndex;
        stream.size_ = static_cast<long long>(stream.member_->record.size);
    } else {
        stream.loose_ = OpenLooseFile(path);
        if (stream.loose_ == nullptr) return base::Failure{"no such file"};
        stream.size_ = LooseFileSize(stream.loose_);
        if (stream.size_ < 0) {
            // Clearing loose_ makes the destructor skip this stream; otherwise it would close the
            // file twice and lower a count not yet raised.
            std::fclose(std::exchange(stream.loose_, nullptr));
            return base::Failure{"size cannot be told"};
        }
    }
    ++Files().openStreams;
    return stream;
}

// The source ends with neither file nor member, which Release takes as nothing to do. The open
// count stays as it is because the file merely changes owner.
AssetStream::AssetStream(AssetStream&& other) noexcept
    : loose_(std::exchange(other.loose_, nullptr)),
      looseAtEnd_(other.looseAtEnd_),
      member_(std::move(other.member_)),
      archiveIndex_(std::exchange(other.archiveIndex_, -1)),
      size_(other.size_) {}

AssetStream& AssetStream::operator=(AssetStream&& other) noexcept {
    if (this == &other) return *this;
    // Whatever this stream held is given back first, or it would leak. The self-assignment test
    // above keeps this from closing the very file being kept.
    Release();
    loose_ = std::exchange(other.loose_, nullptr);
    looseAtEnd_ = other.looseAtEnd_;
    member_ = std::move(other.member_);
    archiveIndex_ = std::exchange(other.archiveIndex_, -1);
    size_ = other.size_;
    return *this;
}

AssetStream::~AssetStream() { Release(); }

void AssetStream::Release() {
    if (loose_ == nullptr && !member_) return;  // moved from
    if (member_) {
        CloseMember(member_);
        DropArchiveReference(archiveIndex_);
        archiveIndex_ = -1;
    } else {
        std::fclose(std::exchange(loose_, nullptr));
    }
    --Files().openStreams;
}

std::size_t AssetStream::Read(void* buffer, std::size_t bytes) {
    if (member_) return ReadMember(*member_, buffer, bytes);
    // A request for 0 bytes must not look like the end, and a set flag holds until a seek. A short
    // read leaves it clear: with 10 bytes left, asking for 16 gives 10, and the next read gives 0
    // and sets it.
    if (looseAtEnd_ || bytes == 0) return 0;
    const std::size_t got = std::fread(buffer, 1, bytes, loose_);
    if (got == 0) looseAtEnd_ = true;
    return got;
}

std::size_t AssetStream::ReadElements(void* buffer, std::size_t elementSize, std::size_t count) {
    if (elementSize == 0) return 0;
    // A partial last element is not counted, though its bytes are in the buffer and the position
    // has passed them: 10 bytes left with 4-byte elements give 2.
    return Read(buffer, WantedBytes(elementSize, count)) / elementSize;
}

bool AssetStream::Seek(long long offset, int origin) {
    if (origin < 0 || origin > 2) return false;
    if (member_) {
        SeekMember(*member_, offset, origin);
        return true;
    }
    looseAtEnd_ = false;
    const int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_CUR : SEEK_END;
    return fseeko(loose_, static_cast<off_t>(offset), whence) == 0;
}

long long AssetStream::Tell() const {
    if (member_) return TellMember(*member_);
    return static_cast<long long>(ftello(loose_));
}

bool AssetStream::AtEnd() const { return member_ ? IsMemberAtEnd(*member_) != 0 : looseAtEnd_; }

long long AssetStream::Size() const { return size_; }

int OpenAssetFileCount() { return Files().openStreams; }

int OpenAssetFile(const char* path) {
    base::Result<AssetStream> stream = AssetStream::Open(path);
    if (!stream) return 0;
    // A free entry is there: the streams open, this one among them, are at most kMaxOpenFiles.
    int index = 0;
    while (Files().table[index].stream) ++index;
    Files().table[index].stream.emplace(stream.TakeValue());
    return HandleOf(index);
}

long long ReadAssetFile(void* buffer, std::size_t elementSize, std::size_t count, int handle) {
    AssetStream* stream = StreamOf(handle);
    if (stream == nullptr) return -1;
    return static_cast<long long>(stream->ReadElements(buffer, elementSize, count));
}

int SeekAssetFile(int handle, long long offset, int origin) {
    AssetStream* stream = StreamOf(handle);
    return stream != nullptr && stream->Seek(offset, origin) ? 0 : -1;
}

long long TellAssetFile(int handle) {
    AssetStream* stream = StreamOf(handle);
    return stream != nullptr ? stream->Tell() : -1;
}

int IsAssetFileAtEnd(int handle) {
    AssetStream* stream = StreamOf(handle);
    // A bad handle answers like the end, so a loop that reads until the end stops on it.
    if (stream == nullptr) return -1;
    return stream->AtEnd() ? -1 : 0;
}

int CloseAssetFile(int handle) {
    if (StreamOf(handle) == nullptr) return -1;
    AssetFileEntry& entry = Files().table[(handle - 1) % kMaxOpenFiles];
    entry.stream.reset();
    // Moving the generation on makes the handle just closed stale. It wraps to 0 after 4194302,
    // whose largest handle, 4194302 * 512 + 512 = 2147483136, still fits an int.
    entry.generation = entry.generation >= kGenerationLimit ? 0 : entry.generation + 1;
    return 0;
}

AssetsState& TheAssets() {
    static AssetsState state;  // made on first use, so nothing depends on the order of static start-up
    return state;
}

void ResetAssetFiles() {
    AssetsState& state = TheAssets();
    for (int index = 0; index < kMaxOpenFiles; ++index) {
        // Handles close before the lookup state is replaced, because closing a member drops its
        // reference in that state's archive table. The open count is not cleared here; each close
        // lowers it.
        if (state.files.table[index].stream) CloseAssetFile(HandleOf(index));  // keeps the generations: old handles stay stale
    }
    state.lookup = LookupState{};
    state.converters.Close();
}

}  // namespace assets
