#include "common/high_score_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/score_folder.h"

namespace {

// One fixed temp name per file: a killed write leaves at most this one file behind.
constexpr const char* kTempSuffix = ".tmp";

bool IsScanSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// "%d" scanning done by hand so that a number too large for an int yields nothing
// instead of the undefined result of fscanf.
bool ScanInt(FILE* file, int& value) {
    int c = std::getc(file);
    while (IsScanSpace(c)) c = std::getc(file);
    const bool negative = c == '-';
    if (c == '-' || c == '+') c = std::getc(file);
    if (c < '0' || c > '9') return false;
    const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    long long magnitude = 0;
    for (; c >= '0' && c <= '9'; c = std::getc(file)) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit) return false;
    }
    value = static_cast<int>(negative ? -magnitude : magnitude);
    return true;
}

bool WriteAll(int fd, const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

// True when the file already holds exactly these bytes, so the write can be left out.
// Reads one byte more than expected to tell "21" from "21abc".
bool HoldsExactly(const char* path, const char* bytes, size_t length) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[32];
    size_t total = 0;
    while (total <= length && total < sizeof buffer) {
        const ssize_t got = ::read(fd, buffer + total, sizeof buffer - total);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        total += static_cast<size_t>(got);
    }
    ::close(fd);
    return total == length && std::memcmp(buffer, bytes, length) == 0;
}

// Write protection as the player set it: also honoured when the game runs with rights
// that would let it write anyway.
bool IsWriteProtected(const char* path) {
    struct stat info;
    if (::stat(path, &info) != 0) return false;
    return (info.st_mode & 0222) == 0 || ::access(path, W_OK) != 0;
}

bool SyncPath(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

std::string ParentFolder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Creates every missing folder on the way to `folder`, syncing each parent whose
// entries changed so that a new folder survives a power cut.
bool MakeFolders(const std::string& folder) {
    struct stat info;
    if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
    if (errno != ENOENT) return false;
    const std::string parent = ParentFolder(folder);
    if (parent != folder && !MakeFolders(parent)) return false;
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return false;
    SyncPath(parent, O_DIRECTORY);
    return true;
}

}  // namespace

void ReadHighScore(const char* path, int& target) {
    // Before the first best is written to its own folder, the data folder's template counts.
    const std::string stored = StoredScorePath(path);
    FILE* file = std::fopen(stored.c_str(), "r");
    if (file == nullptr && stored != path) file = std::fopen(path, "r");
    if (file == nullptr) return;
    int value = 0;
    if (ScanInt(file, value)) target = value;
    std::fclose(file);
}

void WriteHighScore(const char* given, int score) {
    const std::string stored = StoredScorePath(given);
    const char* path = stored.c_str();
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%d", score);
    if (HoldsExactly(path, text, static_cast<size_t>(length))) return;

    const std::string folder = ParentFolder(path);
    if (!MakeFolders(folder) || IsWriteProtected(folder.c_str()) || IsWriteProtected(path)) return;

    // The new content goes to a temp file in the same folder, reaches the disk, and only
    // then replaces the old file in one rename: a kill or power cut at any moment leaves
    // either the old number or the new one.
    const std::string temp = std::string(path) + kTempSuffix;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    const bool written = WriteAll(fd, text, static_cast<size_t>(length)) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path) != 0) {
        ::unlink(temp.c_str());
        return;
    }
    SyncPath(folder, O_DIRECTORY);
}
