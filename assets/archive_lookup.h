// Archive lookup: which archive, if any, stands in for a folder on an asset path.
//
// An archive named like a folder plus a dot and the archive extension ("source.zuk" for the
// folder "source") answers for everything below that folder. ResolveArchivePath makes the
// path absolute (components joined by '\', no "." or ".."), then tries every folder level
// from the outermost down: for /home/me/game/source/画像/黒板.png it tries /home.zuk,
// /home/me.zuk, ..., /home/me/game/source.zuk, .../source/画像.zuk, never the file name
// itself. At each level the folder and the candidate are taken as written when they exist,
// and only otherwise in any letter case (case_insensitive_path.h), so a folder `game` is
// followed even beside a `Game`. The first archive found wins and is remembered in the
// LastArchiveCache, so later paths below the same folder skip the probe; when the remembered
// archive no longer opens, the probe runs afresh. Open archives live in the ArchiveTable
// (512 entries, named by their real file) with a reference count per open member; an archive
// nobody reads stays open until ReleaseUnusedArchives.
//
// Paths may be as long as the system takes (PATH_MAX); a longer one, or one below a working
// directory the system cannot name, fails with one message to the game's log.
#pragma once

#include <climits>
#include <optional>
#include <string>
#include <string_view>

#include "assets/archive_reader.h"
#include "base/result.h"

namespace assets {

constexpr int kArchiveTableSize = 512;
constexpr std::size_t kMaxNormalizedPathBytes = PATH_MAX - 1;  // the terminating NUL aside

struct LastArchiveCache {
    int prefixLength = 0;     // 0: empty
    std::string archiveName;  // normalised candidate name; begins with the folder prefix
    int tableIndex = -1;
    std::string folder;       // the absolute folder it stands in for, letter case as written
    std::string archiveFile;  // the real file it was opened from
};

enum class ArchiveResolution {
    NoArchive,  // open the loose file
    Archive,    // the member of the archive answers, and nothing else
    Failed,     // the path is too long, or the working directory unknown; logged, the open fails
};

struct ResolvedPath {
    ArchiveResolution resolution = ArchiveResolution::NoArchive;
    int tableIndex = -1;     // holds one reference for the caller
    std::string memberPath;  // the rest of the normalised path, '\' between components
};

struct ArchiveLookupCounts {
    long probes = 0;       // folder-by-folder probes made
    long cacheHits = 0;    // paths answered by the LastArchiveCache
    long archivesOpened = 0;
};

// The absolute, upper-cased form of a path ('\' separators, no "." or ".." in the folders);
// refused when it would exceed kMaxNormalizedPathBytes or the working directory is unknown.
base::Result<std::string> NormalizePath(const char* path);
ResolvedPath ResolveArchivePath(const char* path);          // Failed has been logged
int OpenSharedArchive(const std::string& file, int hint);   // table index with a new reference, or -1
ArchiveReader* SharedArchive(int tableIndex);              // null for an unused entry
void DropArchiveReference(int tableIndex);                 // a count already at 0 stays 0

const LastArchiveCache& CurrentArchiveCache();
int OpenArchiveCount();
ArchiveLookupCounts LookupCounts();

void LogAssetMessageAbout(std::string_view message, const char* path);  // to the game's log, the path in place of "%s"

}  // namespace assets
