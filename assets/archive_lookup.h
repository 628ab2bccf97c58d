// Archive lookup: which archive, if any, stands in for a folder on an asset path.
//
// An archive named like a folder plus a dot and the archive extension ("source.zuk" for the
// folder "source") answers for everything below that folder. ResolveArchivePath makes the
// path absolute and upper-cases its letters (NormalizePath, components joined by '\'), then
// tries every folder level from the outermost down: for /home/me/game/source/画像/黒板.png it
// tries /home.zuk, /home/me.zuk, ..., /home/me/game/source.zuk, .../source/画像.zuk, never
// the file name itself. Each candidate is looked for regardless of the letter case of its
// name and of the folders on the way. The first archive found wins and is remembered in the
// LastArchiveCache, so later paths below the same folder skip the probe. Open archives live
// in the ArchiveTable (512 entries) with a reference count per open member; an archive
// nobody reads stays open until ReleaseUnusedArchives.
#pragma once

#include <optional>
#include <string>

#include "assets/archive_reader.h"

namespace assets {

constexpr int kArchiveTableSize = 512;
constexpr std::size_t kMaxNormalizedPathBytes = 255;

struct LastArchiveCache {
    int prefixLength = 0;     // 0: empty
    std::string archiveName;  // normalised candidate name; begins with the folder prefix
    int tableIndex = -1;
};

enum class ArchiveResolution {
    NoArchive,  // open the loose file
    Archive,    // the member of the archive answers, and nothing else
    Failed,     // the path cannot be handled (too long); the open fails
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
// none when it would exceed 255 bytes or the working directory is unknown.
std::optional<std::string> NormalizePath(const char* path);
ResolvedPath ResolveArchivePath(const char* path);
int OpenSharedArchive(const std::string& name, int hint);  // table index with a new reference, or -1
ArchiveReader* SharedArchive(int tableIndex);              // null for an unused entry
void DropArchiveReference(int tableIndex);                 // a count already at 0 stays 0

// Every archive closed, the cache and the counts emptied, the extension unset: the state at
// program start. The asset files reading them must be closed first (ResetAssetFiles does both).
void ResetArchiveLookup();

const LastArchiveCache& CurrentArchiveCache();
int OpenArchiveCount();
ArchiveLookupCounts LookupCounts();

void LogAssetMessage(const char* message);  // to the hook of SetAssetLog, if any

}  // namespace assets
