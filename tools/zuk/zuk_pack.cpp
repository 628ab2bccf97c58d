// pack: walks a folder tree and streams it into an archive, one file in memory at a time.
// The archive is written to ARCHIVE.part and renamed at the end, so a failed pack leaves no
// half-written archive under the real name.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "assets/archive_format.h"
#include "zuk_archive.h"
#include "zuk_commands.h"

namespace fs = std::filesystem;

namespace zuk {
namespace {

// Packs a folder in two passes. Walk first lists the tree into Walked, with totals and with
// loaders that read a file's bytes only when called; WriteArchiveTo then takes those entries and
// sends the archive's bytes through a sink into the .part file. Before the walk, Pack refuses an
// archive placed inside the tree unless an --exclude covers it. The totals from the walk feed the
// progress line and the closing summary. Failures after the file is opened remove it and return 1.
struct Walked {
    std::vector<assets::ArchiveInputEntry> entries;
    std::size_t files = 0;
    std::size_t folders = 0;
    std::uint64_t bytes = 0;
    std::vector<bool> excludeUsed;  // one per --exclude
};

// Windows FILETIME: 100-nanosecond units since 1601-01-01 UTC.
std::uint64_t FileTimeOf(const fs::path& file) {
    struct stat status {};
    // 0 stands for a missing time; extract then leaves the time the system sets.
    if (stat(file.c_str(), &status) != 0) return 0;
    // Drops what is left below 100 ns: 1 s and 250 ns after 1970 give 10,000,002 units.
    const std::int64_t units =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * assets::kFileTimeUnitsPerSecond + status.st_mtim.tv_nsec / 100;
    // A time before 1601 would be negative and wrap to a huge unsigned value, so it becomes 0.
    return units + assets::kFileTimeUnitsBefore1970 < 0 ? 0 : static_cast<std::uint64_t>(units + assets::kFileTimeUnitsBefore1970);
}

std::string WithoutTrailingSlashes(std::string path) {
    while (!path.empty() && path.back() == '/') path.pop_back();
    return path;
}

// The --exclude that leaves `relative` out, if one does.
std::optional<std::size_t> ExcludedBy(const std::string& relative, const std::vector<std::string>& excluded) {
    for (std::size_t i = 0; i < excluded.size(); ++i) {
        const std::string path = WithoutTrailingSlashes(excluded[i]);
        // The added '/' keeps the match to whole components: "a/b" covers "a/b" and "a/b/c.png"
        // but not "a/bc".
        if (relative == path || relative.rfind(path + "/", 0) == 0) return i;
    }
    return std::nullopt;
}

base::Result<std::vector<std::uint8_t>> ReadWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes;
    if (in) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return base::Failure{file.string() + ": cannot be read"};
    return bytes;
}

// Where the archive would land inside the packed tree, relative to it; none when outside.
std::optional<std::string> InsideTree(const std::string& folder, const std::string& archivePath) {
    std::error_code error;
    // weakly_canonical resolves links and accepts a path whose end does not exist yet, as with a
    // new archive.
    const fs::path tree = fs::weakly_canonical(folder, error);
    const fs::path archive = fs::weakly_canonical(archivePath, error);
    const fs::path relative = archive.lexically_relative(tree);
    // For the tree /data/src, /data/out.zuk gives "../out.zuk" and is outside, while
    // /data/src/out/a.zuk gives "out/a.zuk". That has the form of Walk's relative paths, so
    // ExcludedBy serves both.
    if (error || relative.empty() || *relative.begin() == "..") return std::nullopt;
    return relative.generic_string();
}

bool Walk(const std::string& folder, const std::vector<std::string>& excluded, Walked* walked) {
    walked->excludeUsed.assign(excluded.size(), false);
    std::error_code error;
    fs::recursive_directory_iterator walk(folder, error), end;
    // increment resets error before the condition tests it, so a failed query about one entry does
    // not end the walk, but a folder that cannot be read does.
    for (; !error && walk != end; walk.increment(error)) {
        const fs::path path = walk->path();
        const std::string relative = path.lexically_relative(folder).generic_string();
        if (const std::optional<std::size_t> rule = ExcludedBy(relative, excluded)) {
            walked->excludeUsed[*rule] = true;
            // The contents would match the same rule anyway; staying out also keeps an unreadable
            // excluded folder from failing the pack.
            if (walk->is_directory(error)) walk.disable_recursion_pending();
            continue;
        }
        assets::ArchiveInputEntry entry;
        entry.path = relative;
        entry.writeTime = FileTimeOf(path);
        // is_directory looks through the link, so without this test the link would be stored as an
        // empty folder.
        if (walk->is_symlink(error) && walk->is_directory(error)) {
            std::fprintf(stderr, "zuk: %s: a link to a folder is not followed\n", path.c_str());
            continue;
        }
        if (walk->is_directory(error)) {
            entry.isDirectory = true;
            ++walked->folders;
        } else if (walk->is_regular_file(error)) {
            // Captures the path by value, since the iterator has moved on by the time the loader
            // runs. A link to a file arrives here too and is packed as the file it points to.
            entry.load = [path] { return ReadWholeFile(path); };
            walked->bytes += walk->file_size(error);
            ++walked->files;
        } else {
            std::fprintf(stderr, "zuk: %s: neither a file nor a folder, left out\n", path.c_str());
            continue;
        }
        walked->entries.push_back(std::move(entry));
    }
    if (error) std::fprintf(stderr, "zuk: %s: %s\n", folder.c_str(), error.message().c_str());
    return !error;
}

std::string Megabytes(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
    return text;
}

}  // namespace

int Pack(const std::string& folder, const std::string& archivePath, const PackOptions& options) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        std::fprintf(stderr, "zuk: %s: %s\n", folder.c_str(), fs::exists(folder, error) ? "not a folder" : "no such folder");
        return kExitFailed;
    }
    const std::optional<std::string> inside = InsideTree(folder, archivePath);
    const std::optional<std::size_t> archiveExcludedBy = inside ? ExcludedBy(*inside, options.excluded) : std::nullopt;
    if (inside && !archiveExcludedBy) {
        std::fprintf(stderr, "zuk: %s: is inside the folder being packed; write it elsewhere or --exclude %s\n",
                     archivePath.c_str(), inside->c_str());
        return kExitFailed;
    }
    Walked walked;
    if (!Walk(folder, options.excluded, &walked)) return kExitFailed;
    if (archiveExcludedBy) walked.excludeUsed[*archiveExcludedBy] = true;  // matches once the archive exists
    for (std::size_t i = 0; i < options.excluded.size(); ++i) {
        if (!walked.excludeUsed[i]) std::fprintf(stderr, "zuk: warning: --exclude %s matched nothing\n", options.excluded[i].c_str());
    }

    const std::string temporary = archivePath + ".part";
    // Has to stay after the walk: a rule for "out.zuk" does not cover "out.zuk.part", so a later
    // walk could pack the archive into itself.
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "zuk: %s: cannot be written: %s\n", archivePath.c_str(), std::strerror(errno));
        return kExitFailed;
    }
    std::uint64_t archiveBytes = 0;
    const assets::ArchiveSink sink{
        [out, &archiveBytes](std::span<const std::uint8_t> bytes) {
            archiveBytes += bytes.size();
            return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        },
        [out](std::span<const std::uint8_t> bytes) {
            // Writes over the start of the file, so archiveBytes is not raised. The position stays
            // behind the rewritten bytes, not at the end of the file.
            return fseeko(out, 0, SEEK_SET) == 0 && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        }};
    assets::ArchiveWriteOptions archiveOptions = options.archive;
    const bool showProgress = isatty(STDERR_FILENO) == 1;
    if (showProgress) {
        archiveOptions.progress = [&walked](std::uint64_t files, std::uint64_t bytes) {
            std::fprintf(stderr, "\rzuk: packing %llu of %s, %s of %s ", static_cast<unsigned long long>(files),
                         Counted(walked.files, "file", "files").c_str(), Megabytes(bytes).c_str(), Megabytes(walked.bytes).c_str());
        };
    }
    const base::Result<> packed = assets::WriteArchiveTo(walked.entries, archiveOptions, sink);
    std::string problem = packed.Reason();
    bool written = packed.Ok();
    // Ends the line that "\r" keeps rewriting, so the next message starts on its own.
    if (showProgress && walked.files > 0) std::fputc('\n', stderr);
    // fclose stands first so that it runs even after a failure. It also flushes the buffer, so a
    // full disk may show up only here, and the rename has to wait for it.
    written = std::fclose(out) == 0 && written;
    if (written && std::rename(temporary.c_str(), archivePath.c_str()) != 0) problem = "the archive cannot be written";
    if (!problem.empty() || !written) {
        std::remove(temporary.c_str());
        std::fprintf(stderr, "zuk: %s: %s\n", archivePath.c_str(), problem.empty() ? "cannot be written" : problem.c_str());
        return kExitFailed;
    }
    std::printf("%s: %s and %s, %s packed into %llu\n", archivePath.c_str(), Counted(walked.files, "file", "files").c_str(),
                Counted(walked.folders, "folder", "folders").c_str(), Counted(walked.bytes, "byte", "bytes").c_str(),
                static_cast<unsigned long long>(archiveBytes));
    return kExitOk;
}

}  // namespace zuk
