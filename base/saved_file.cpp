// The order of every step here is what keeps a player's data through a kill or a power cut:
// bytes reach the disk before a name points at them, and a new name reaches the disk through
// a sync of its folder.
#include "base/saved_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "base/base_state.h"

namespace saved {
namespace {

// One fixed temp name per file: a killed replace leaves at most this one file behind.
constexpr const char* kTempSuffix = ".tmp";

// fsync, and then the listener, so that what reached "the disk" here also reaches a browser's storage.
int Sync(int fd) {
    const int synced = ::fsync(fd);
    const SyncListener listener = base::TheBase().syncListener;
    if (synced == 0 && listener != nullptr) listener();
    return synced;
}

// Called right after the failed call, while errno still tells why.
base::Failure Failed(const std::string& what, const std::string& path) {
    return base::Failure{what + " " + path + ": " + std::strerror(errno)};
}

std::string ParentFolder(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Write protection as the player set it: also honoured when the game runs with rights that
// would let it write anyway.
bool IsWriteProtected(const std::string& path) {
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return false;
    return (info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0;
}

// True when the file already holds exactly these bytes, so a replace can be left out: the
// verdict page asks for the same best score on every frame.
bool HoldsExactly(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    std::string held;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) == bytes.size())
        held.resize(bytes.size() + 1);  // one byte more tells "21" from a file that just grew
    std::size_t total = 0;
    while (total < held.size()) {
        const ssize_t got = ::read(fd, held.data() + total, held.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    return !held.empty() && std::string_view(held.data(), total) == bytes;
}

// The file's length, and the length it keeps: up to and with its last line end (0 when it
// has none).
struct Lengths {
    off_t size = 0, complete = 0;
};

std::optional<Lengths> MeasureLines(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return std::nullopt;
    off_t end = info.st_size;
    char block[4096];
    while (end > 0) {
        const off_t start = end > static_cast<off_t>(sizeof block) ? end - static_cast<off_t>(sizeof block) : 0;
        const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        if (got != end - start) return std::nullopt;
        for (ssize_t i = got - 1; i >= 0; --i)
            if (block[i] == '\n') return Lengths{info.st_size, start + i + 1};
        end = start;
    }
    return Lengths{info.st_size, 0};
}

// Opens the file for appending, creating it when missing; `created` tells which happened.
int OpenForAppend(const std::string& path, bool& created) {
    created = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT) return fd;
        const int made = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (made >= 0) {
            created = true;
            return made;
        }
        if (errno != EEXIST) return -1;  // else another copy of the game made it just now
    }
    return -1;
}

// The append itself, on a file opened for it: under an exclusive lock, so two copies of the
// game never cut each other's row.
base::Result<> AppendLocked(int fd, const std::string& path, std::string_view header, std::string_view rows) {
    struct stat info;
    if (::fstat(fd, &info) != 0) return Failed("cannot look at", path);
    if ((info.st_mode & 0222) == 0) return base::Failure{path + " is write-protected"};
    if (::flock(fd, LOCK_EX) != 0) return Failed("cannot lock", path);
    const std::optional<Lengths> lengths = MeasureLines(fd);
    if (!lengths) return Failed("cannot read", path);
    // The bytes cut are only ever the remains of one lost row, never a complete line.
    if (lengths->complete != lengths->size && ::ftruncate(fd, lengths->complete) != 0)
        return Failed("cannot repair", path);
    // Header and rows in one write: a new file never holds a header without its first row.
    std::string text;
    if (lengths->complete == 0 && !header.empty()) (text += header) += '\n';
    text += rows;
    if (base::Result<> written = WriteAll(fd, text); !written) return base::Failure{path + ": " + written.Reason()};
    if (Sync(fd) != 0) return Failed("cannot sync", path);
    return base::Done{};
}

}  // namespace

void SetSyncListener(SyncListener listener) { base::TheBase().syncListener = listener; }

base::Result<> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return base::Failure{std::string("cannot write: ") + std::strerror(errno)};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return base::Done{};
}

base::Result<> SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Failed("cannot open the folder", folder);
    const bool synced = Sync(fd) == 0;
    base::Result<> result = synced ? base::Result<>(base::Done{}) : base::Result<>(Failed("cannot sync", folder));
    ::close(fd);
    return result;
}

base::Result<> MakeFolders(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) return base::Done{};
        return base::Failure{folder + " is not a folder"};
    }
    if (errno != ENOENT) return Failed("cannot look at", folder);
    const std::string parent = ParentFolder(folder);
    if (parent != folder) {
        if (base::Result<> made = MakeFolders(parent); !made) return made;
    }
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return Failed("cannot make the folder", folder);
    // The new folder's name lives in its parent: without this sync a power cut may lose it.
    return SyncFolder(parent);
}

base::Result<> ReplaceFile(const std::string& path, std::string_view bytes) {
    if (HoldsExactly(path, bytes)) return base::Done{};
    const std::string folder = ParentFolder(path);
    if (base::Result<> made = MakeFolders(folder); !made) return made;
    if (IsWriteProtected(folder)) return base::Failure{folder + " is write-protected"};
    if (IsWriteProtected(path)) return base::Failure{path + " is write-protected"};

    const std::string temp = path + kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failed("cannot open", temp);
    base::Result<> written = WriteAll(fd, bytes);
    if (written && Sync(fd) != 0) written = Failed("cannot sync", temp);
    if (::close(fd) != 0 && written) written = Failed("cannot close", temp);
    if (written && ::rename(temp.c_str(), path.c_str()) != 0) written = Failed("cannot rename over", path);
    if (!written) {
        ::unlink(temp.c_str());
        return base::Failure{path + " kept as it was: " + written.Reason()};
    }
    return SyncFolder(folder);
}

base::Result<> AppendRows(const std::string& path, std::string_view header, std::string_view rows) {
    if (base::Result<> made = MakeFolders(ParentFolder(path)); !made) return made;
    bool created = false;
    const int fd = OpenForAppend(path, created);
    if (fd < 0) return Failed("cannot open", path);
    const base::Result<> appended = AppendLocked(fd, path, header, rows);
    ::close(fd);  // also lets go of the lock
    if (!appended) return appended;
    // A new file's name lives in its folder: without this sync a power cut may lose it.
    return created ? SyncFolder(ParentFolder(path)) : appended;
}

base::Result<SavedBytes> ReadSavedFile(const std::string& path, std::size_t largest) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return SavedBytes{};
        return Failed("cannot open", path);
    }
    struct stat info;
    SavedBytes read{true, {}};
    std::optional<base::Failure> failure;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::size_t>(info.st_size) > largest)
        failure = base::Failure{path + " is not a readable file of at most " + std::to_string(largest) + " bytes"};
    // The size only reserves room; the file may change while it is read, so reading goes on
    // until the end it really has.
    if (!failure) read.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t total = 0;
    while (!failure) {
        if (total == read.bytes.size()) {
            if (read.bytes.size() > largest) break;
            read.bytes.resize(read.bytes.size() * 2);
        }
        const ssize_t got = ::read(fd, read.bytes.data() + total, read.bytes.size() - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failure = Failed("cannot read", path);
        if (got <= 0) break;
        total += static_cast<std::size_t>(got);
    }
    ::close(fd);
    if (failure) return *failure;
    read.bytes.resize(total);
    return read;
}

std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return names;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return names;
}

}  // namespace saved
