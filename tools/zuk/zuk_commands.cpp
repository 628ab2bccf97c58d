// pack, list, cat, extract and verify over the assets library's reader and writer.
#include "zuk_commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "assets/archive_reader.h"

namespace fs = std::filesystem;

namespace zuk {
namespace {

// Windows FILETIME: 100-nanosecond units since 1601-01-01 UTC.
std::uint64_t FileTimeOf(const fs::path& file) {
    // stat follows links, so a link to a file gets its target's time. A file that cannot be
    // examined gets 0.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return 0;
    constexpr std::int64_t kUnitsFrom1601To1970 = 116444736000000000;
    // One second after 1970 began gives 10000000 units, and 116444736010000000 once the offset is
    // added.
    const std::int64_t units = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 10000000 + status.st_mtim.tv_nsec / 100;
    // Times before 1601 would be negative and wrap to huge unsigned values, so they become 0.
    return units + kUnitsFrom1601To1970 < 0 ? 0 : static_cast<std::uint64_t>(units + kUnitsFrom1601To1970);
}

bool IsExcluded(const std::string& relative, const std::vector<std::string>& excluded) {
    // Taken by value because trailing slashes are cut off the copy. Requiring the slash after the
    // prefix makes "art/" exclude "art" and "art/x.png" but not "artful.png".
    for (std::string path : excluded) {
        while (!path.empty() && path.back() == '/') path.pop_back();
        if (relative == path || relative.rfind(path + "/", 0) == 0) return true;
    }
    return false;
}

bool ReadWholeFile(const fs::path& file, std::vector<std::uint8_t>* bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is the normal finish, so only a bad stream counts as failure;
    // an empty file succeeds with no bytes.
    return !in.bad();
}

bool WriteWholeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check because buffered bytes may reach the disk only now, and a full disk
    // would otherwise go unnoticed.
    out.close();
    return static_cast<bool>(out);
}

std::unique_ptr<assets::ArchiveReader> OpenOrComplain(const std::string& archivePath) {
    std::unique_ptr<assets::ArchiveReader> reader = assets::OpenArchive(archivePath);
    if (!reader) std::fprintf(stderr, "zuk: %s: cannot be opened as an archive\n", archivePath.c_str());
    return reader;
}

// A listed name for display: UTF-8, or with its undecodable bytes written as \xNN.
std::string DisplayName(const std::string& name, int codePage) {
    if (std::optional<std::string> utf8 = assets::CodePageToUtf8(name, codePage)) return *utf8;
    std::string shown;
    for (unsigned char c : name) {
        char escaped[8];
        // Both formats take the same single argument, so one call serves plain ASCII and escaped
        // bytes alike. Byte 0x83 becomes "\x83".
        std::snprintf(escaped, sizeof escaped, c < 0x80 ? "%c" : "\\x%02X", c);
        shown += escaped;
    }
    return shown;
}

// For listings and messages only; the paths Extract writes to are built from SafeFileName instead.
std::string DisplayPath(const assets::ArchiveEntry& entry, int codePage) {
    std::string path;
    for (const std::string& component : entry.components) {
        if (!path.empty()) path += '/';
        path += DisplayName(component, codePage);
    }
    return path;
}

std::optional<std::vector<assets::ArchiveEntry>> ListOrComplain(const assets::ArchiveReader& reader, const std::string& archivePath) {
    std::optional<std::vector<assets::ArchiveEntry>> entries = assets::ListArchive(reader);
    if (!entries) std::fprintf(stderr, "zuk: %s: the folder table is malformed\n", archivePath.c_str());
    return entries;
}

// A member's whole bytes, or none when it cannot be opened or read to its size.
std::optional<std::vector<std::uint8_t>> ReadMemberBytes(assets::ArchiveReader& reader, const assets::FileRecord& record) {
    std::unique_ptr<assets::MemberReader> member = assets::OpenMemberRecord(reader, record);
    if (!member) return std::nullopt;
    std::vector<std::uint8_t> bytes(record.size);
    // One call has to fill the whole buffer. A short count gives none, so callers never see a
    // member cut off partway.
    if (assets::ReadMember(*member, bytes.data(), bytes.size()) != bytes.size()) return std::nullopt;
    return bytes;
}

// A component as a file name here: UTF-8, and nothing that could step out of its folder.
std::optional<std::string> SafeFileName(const std::string& name, int codePage) {
    // Decoded before the checks because a raw byte can mislead: in code page 932 the character 表
    // is 95 5C, and its second byte looks like a backslash.
    std::optional<std::string> utf8 = assets::CodePageToUtf8(name, codePage);
    if (!utf8 || utf8->empty() || *utf8 == "." || *utf8 == "..") return std::nullopt;
    // The explicit length of 3 keeps the zero byte in the set; without it the string would end
    // before that byte.
    if (utf8->find_first_of(std::string("/\\\0", 3)) != std::string::npos) return std::nullopt;
    return utf8;
}

// Creates the folders of `relative` below `root`, refusing to pass through a symbolic link.
bool MakeFoldersBelow(const fs::path& root, const fs::path& relative) {
    // Goes down one name at a time, so each level is examined before anything is made beneath it.
    // `root` must already exist, because create_directory makes a single level. An empty
    // `relative`, as for a file at the top, succeeds at once.
    fs::path at = root;
    for (const fs::path& part : relative) {
        at /= part;
        std::error_code error;
        // symlink_status looks at the link itself; status would report the folder it points to,
        // and the link would pass unnoticed.
        const fs::file_status status = fs::symlink_status(at, error);
        if (fs::is_symlink(status)) return false;
        if (!fs::exists(status) && !fs::create_directory(at, error)) return false;
        // Looked at again after creation, which also refuses a plain file standing where a folder
        // is needed.
        if (!fs::is_directory(fs::symlink_status(at, error))) return false;
    }
    return true;
}

bool WriteNewFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // O_NOFOLLOW refuses a link as the last name only; the folders above it are covered by
    // MakeFoldersBelow, which must run first. An ordinary file already there is emptied and
    // overwritten.
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than it is offered, so the rest is offered again until all are
    // taken or a call makes no progress.
    while (written < bytes.size()) {
        const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // close comes first in the condition so that the descriptor is released even after a failed
    // write, and its own error counts as failure too.
    return close(descriptor) == 0 && written == bytes.size();
}

}  // namespace

int Pack(const std::string& folder, const std::string& archivePath, const PackOptions& options) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::fprintf(stderr, "zuk: %s: not a folder\n", folder.c_str());
        return kExitFailed;
    }
    // Every file's bytes are held in memory until the archive is built, and the archive is then
    // built in memory as well.
    std::vector<assets::ArchiveInputEntry> entries;
    std::uint64_t totalBytes = 0;
    fs::recursive_directory_iterator walk(folder, error), end;
    // The walk reports trouble through `error` instead of throwing. An error from increment ends
    // the loop and is told apart from a normal end after it.
    for (; !error && walk != end; walk.increment(error)) {
        const fs::path& path = walk->path();
        // Relative to the packed folder and with forward slashes, the form in which the excluded
        // paths are compared.
        const std::string relative = path.lexically_relative(folder).generic_string();
        if (IsExcluded(relative, options.excluded)) {
            // Without this the walk would still go into an excluded folder and test each thing in
            // it, one by one.
            if (walk->is_directory(error)) walk.disable_recursion_pending();
            continue;
        }
        assets::ArchiveInputEntry entry;
        entry.path = relative;
        entry.writeTime = FileTimeOf(path);
        // is_directory looks through a link, so both tests hold only for a link to a folder. A
        // link to a file goes on and is packed with the contents of its target.
        if (walk->is_symlink(error) && walk->is_directory(error)) {
            std::fprintf(stderr, "zuk: %s: a link to a folder is not followed\n", path.c_str());
            continue;
        }
        if (walk->is_directory(error)) {
            entry.isDirectory = true;
        } else if (walk->is_regular_file(error)) {
            // An unreadable file stops the whole pack before anything is written, whereas links to
            // folders and special files are only reported and left out.
            if (!ReadWholeFile(path, &entry.bytes)) {
                std::fprintf(stderr, "zuk: %s: cannot be read\n", path.c_str());
                return kExitFailed;
            }
            totalBytes += entry.bytes.size();
        } else {
            std::fprintf(stderr, "zuk: %s: neither a file nor a folder, left out\n", path.c_str());
            continue;
        }
        entries.push_back(std::move(entry));
    }
    if (error) {
        std::fprintf(stderr, "zuk: %s: %s\n", folder.c_str(), error.message().c_str());
        return kExitFailed;
    }
    std::string problem;
    const std::optional<std::vector<std::uint8_t>> archive = assets::WriteArchive(entries, options.archive, &problem);
    if (!archive) {
        std::fprintf(stderr, "zuk: %s\n", problem.c_str());
        return kExitFailed;
    }
    // The archive is written beside its final name and then renamed over it. A failed write
    // therefore leaves an earlier archive untouched, and only the partial file is removed.
    const std::string temporary = archivePath + ".part";
    if (!WriteWholeFile(temporary, *archive) || std::rename(temporary.c_str(), archivePath.c_str()) != 0) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "zuk: %s: cannot be written\n", archivePath.c_str());
        return kExitFailed;
    }
    std::printf("%s: %zu entries, %llu bytes packed into %zu\n", archivePath.c_str(), entries.size(),
                static_cast<unsigned long long>(totalBytes), archive->size());
    return kExitOk;
}

int List(const std::string& archivePath) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    for (const assets::ArchiveEntry& entry : *entries) {
        // Folders are skipped, so an empty folder leaves no trace in the output.
        if (!entry.record.IsDirectory()) std::printf("%s\n", DisplayPath(entry, reader->codePage).c_str());
    }
    return kExitOk;
}

int Cat(const std::string& archivePath, const std::string& memberPath) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<assets::FileRecord> record = assets::FindMember(*reader, memberPath);
    if (!record) {
        std::fprintf(stderr, "zuk: %s: no member %s\n", archivePath.c_str(), memberPath.c_str());
        return kExitFailed;
    }
    // The member is read in full before the first byte goes out, so a malformed one leaves
    // standard output empty.
    const std::optional<std::vector<std::uint8_t>> bytes = ReadMemberBytes(*reader, *record);
    if (!bytes) {
        std::fprintf(stderr, "zuk: %s: member %s is malformed\n", archivePath.c_str(), memberPath.c_str());
        return kExitFailed;
    }
    // Flushed here because a full disk or a closed pipe may show only when the buffer is emptied,
    // which would be too late for the exit code.
    if (std::fwrite(bytes->data(), 1, bytes->size(), stdout) != bytes->size() || std::fflush(stdout) != 0) return kExitFailed;
    return kExitOk;
}

int Extract(const std::string& archivePath, const std::string& folder) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    std::error_code error;
    // Makes the root that MakeFoldersBelow relies on. Its error is not reported here; if the
    // folder is missing, the entries fail one by one below.
    fs::create_directories(folder, error);
    // One failed entry does not stop the others, but it fixes the exit code: nothing later sets it
    // back.
    int result = kExitOk;
    for (const assets::ArchiveEntry& entry : *entries) {
        fs::path relative;
        bool safe = true;
        for (const std::string& component : entry.components) {
            const std::optional<std::string> name = SafeFileName(component, reader->codePage);
            // One refused name spoils the whole path. The remaining names are still appended, but
            // `relative` is then incomplete and must not be used.
            safe = safe && name.has_value();
            if (name) relative /= *name;
        }
        const std::string shown = DisplayPath(entry, reader->codePage);
        const bool isFolder = entry.record.IsDirectory();
        // `safe` is tested first so that no folder is made from an incomplete path. A folder entry
        // creates itself and a file entry its parents, so files do not depend on their folder
        // being listed earlier.
        if (!safe || !MakeFoldersBelow(folder, isFolder ? relative : relative.parent_path())) {
            std::fprintf(stderr, "zuk: %s: not extracted, its name is unsafe here\n", shown.c_str());
            result = kExitFailed;
            continue;
        }
        if (isFolder) continue;
        const std::optional<std::vector<std::uint8_t>> bytes = ReadMemberBytes(*reader, entry.record);
        if (!bytes || !WriteNewFile(fs::path(folder) / relative, *bytes)) {
            std::fprintf(stderr, "zuk: %s: %s\n", shown.c_str(), bytes ? "cannot be written" : "malformed member");
            result = kExitFailed;
        }
    }
    return result;
}

int Verify(const std::string& archivePath) {
    std::unique_ptr<assets::ArchiveReader> reader = OpenOrComplain(archivePath);
    if (!reader) return kExitFailed;
    const std::optional<std::vector<assets::ArchiveEntry>> entries = ListOrComplain(*reader, archivePath);
    if (!entries) return kExitFailed;
    std::size_t files = 0, bad = 0;
    std::uint64_t bytes = 0;
    for (const assets::ArchiveEntry& entry : *entries) {
        if (entry.record.IsDirectory()) continue;
        ++files;
        // Checks a member by reading it in full and dropping the bytes, and carries on after a bad
        // one so that a single run names them all.
        if (ReadMemberBytes(*reader, entry.record)) {
            bytes += entry.record.size;
        } else {
            ++bad;
            std::fprintf(stderr, "zuk: %s: malformed member\n", DisplayPath(entry, reader->codePage).c_str());
        }
    }
    // `files` includes the malformed members but `bytes` does not: with members of 10, 20 and 30
    // bytes and the last one malformed, this prints 3 files, 30 bytes, 1 malformed, and the
    // command fails.
    std::printf("%s: %zu files, %llu bytes, %zu malformed\n", archivePath.c_str(), files, static_cast<unsigned long long>(bytes), bad);
    return bad == 0 ? kExitOk : kExitFailed;
}

}  // namespace zuk
