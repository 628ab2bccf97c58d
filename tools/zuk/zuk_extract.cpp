// extract: writes every member below a folder, never outside it and never over a file unless
// asked. Each file goes to a temporary name beside its place and is renamed there once whole,
// so an interrupted run leaves no half-written file under a member's name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "assets/archive_format.h"
#include "zuk_archive.h"
#include "zuk_commands.h"

namespace fs = std::filesystem;

namespace zuk {
namespace {

struct Planned {
    const assets::ArchiveEntry* entry;
    fs::path relative;  // empty when a name is unsafe here
    std::string shown;
};

// A component as a file name here: UTF-8, and nothing that could step out of its folder.
std::optional<std::string> SafeFileName(const std::string& name, int codePage) {
    std::optional<std::string> utf8 = assets::CodePageToUtf8(name, codePage);
    if (!utf8 || utf8->empty() || *utf8 == "." || *utf8 == "..") return std::nullopt;
    if (utf8->find_first_of(std::string("/\\\0", 3)) != std::string::npos) return std::nullopt;
    return utf8;
}

// Creates the folders of `relative` below `root`, refusing to pass through a symbolic link.
bool MakeFoldersBelow(const fs::path& root, const fs::path& relative) {
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(at, error);
        if (fs::is_symlink(status)) return false;
        if (!fs::exists(status) && !fs::create_directory(at, error)) return false;
        if (!fs::is_directory(fs::symlink_status(at, error))) return false;
    }
    return true;
}

// FILETIME to the system's time; a missing time (0) leaves the one the system sets.
timespec TimeOf(std::uint64_t fileTime) {
    constexpr std::int64_t kPerSecond = assets::kFileTimeUnitsPerSecond;
    const std::int64_t units = static_cast<std::int64_t>(fileTime) - assets::kFileTimeUnitsBefore1970;
    if (fileTime == 0 || fileTime > static_cast<std::uint64_t>(INT64_MAX)) return timespec{0, UTIME_OMIT};
    const std::int64_t seconds = units >= 0 ? units / kPerSecond : (units - (kPerSecond - 1)) / kPerSecond;  // rounded down
    return timespec{static_cast<time_t>(seconds), static_cast<long>((units - seconds * kPerSecond) * 100)};
}

void RestoreTimes(const fs::path& path, const assets::FileRecord& record) {
    const timespec times[2] = {TimeOf(record.lastAccessTime), TimeOf(record.lastWriteTime)};
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// Writes the member to a temporary file beside `target`, then renames it into place.
base::Result<> WriteMemberFile(assets::ArchiveReader& reader, const assets::FileRecord& record, const fs::path& target,
                               mode_t mode) {
    // A short name of its own, so that a member whose name is near the system's limit still fits.
    std::string temporary = (target.parent_path() / ".zuk-XXXXXX").string();
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return base::Failure{std::string("cannot be written: ") + std::strerror(errno)};
    const auto write = [descriptor](std::span<const std::uint8_t> bytes) {
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(descriptor, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    };
    base::Result<> written = StreamMember(reader, record, write);
    if (written && fchmod(descriptor, mode) != 0) written = base::Failure{"cannot be written"};
    if (close(descriptor) != 0 && written) written = base::Failure{"cannot be written"};
    if (written) RestoreTimes(temporary, record);
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) {
        written = base::Failure{std::string("cannot be written: ") + std::strerror(errno)};
    }
    if (!written) unlink(temporary.c_str());
    return written;
}

std::vector<Planned> Plan(const std::vector<assets::ArchiveEntry>& entries, int codePage) {
    std::vector<Planned> plan;
    for (const assets::ArchiveEntry& entry : entries) {
        fs::path relative;
        for (const std::string& component : entry.components) {
            const std::optional<std::string> name = SafeFileName(component, codePage);
            if (!name) {
                relative.clear();
                break;
            }
            relative /= *name;
        }
        plan.push_back({&entry, relative, ShownPath(entry, codePage)});
    }
    return plan;
}

// The first place that already holds something a member would replace.
std::optional<fs::path> FirstConflict(const std::vector<Planned>& plan, const fs::path& folder) {
    for (const Planned& item : plan) {
        if (item.relative.empty()) continue;
        std::error_code error;
        const fs::file_status status = fs::symlink_status(folder / item.relative, error);
        if (!fs::exists(status)) continue;
        if (!item.entry->record.IsDirectory() || !fs::is_directory(status)) return folder / item.relative;
    }
    return std::nullopt;
}

}  // namespace

int Extract(const std::string& archivePath, const std::string& folder, bool overwrite) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        std::fprintf(stderr, "zuk: %s: cannot create the folder: %s\n", folder.c_str(),
                     (error ? error : std::make_error_code(std::errc::not_a_directory)).message().c_str());
        return kExitFailed;
    }
    const std::vector<Planned> plan = Plan(*entries, reader->codePage);
    if (!overwrite) {
        if (const std::optional<fs::path> conflict = FirstConflict(plan, folder)) {
            std::fprintf(stderr, "zuk: %s: already exists (--force overwrites it); nothing extracted\n", conflict->c_str());
            return kExitFailed;
        }
    }
    const mode_t mask = umask(0);
    umask(mask);
    int result = kExitOk;
    std::vector<const Planned*> madeFolders;
    for (const Planned& item : plan) {
        const bool isFolder = item.entry->record.IsDirectory();
        if (item.relative.empty() || !MakeFoldersBelow(folder, isFolder ? item.relative : item.relative.parent_path())) {
            std::fprintf(stderr, "zuk: %s: not extracted, its name is unsafe here\n", item.shown.c_str());
            result = kExitFailed;
            continue;
        }
        if (isFolder) {
            madeFolders.push_back(&item);
            continue;
        }
        const base::Result<> written = WriteMemberFile(*reader, item.entry->record, fs::path(folder) / item.relative, 0666 & ~mask);
        if (!written) {
            std::fprintf(stderr, "zuk: %s: %s\n", item.shown.c_str(), written.Reason().c_str());
            result = kExitFailed;
        }
    }
    // Folders last and deepest first, since writing into a folder changes its time.
    for (auto item = madeFolders.rbegin(); item != madeFolders.rend(); ++item) {
        RestoreTimes(fs::path(folder) / (*item)->relative, (*item)->entry->record);
    }
    return result;
}

}  // namespace zuk
