// Archive extension, NormalizePath, the folder probe, the LastArchiveCache and the ArchiveTable.
#include "assets/archive_lookup.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "assets/asset_file.h"
#include "assets/assets_state.h"
#include "assets/case_insensitive_path.h"
#include "base/log.h"

namespace assets {
namespace {

constexpr std::size_t kExtensionCapacity = 64;
constexpr const char* kDefaultExtension = "ARC";

LookupState& Lookup() { return TheAssets().lookup; }

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Extension() { return Lookup().extension.empty() ? kDefaultExtension : Lookup().extension; }

// The working directory, or none when the system cannot say it (removed, or too deep).
std::optional<std::string> WorkingDirectory() {
    char* folder = getcwd(nullptr, 0);  // sized by the C library: any depth the system accepts
    if (folder == nullptr) return std::nullopt;
    std::string result(folder);
    std::free(folder);
    return result;
}

// Adds one component to an absolute path; "." and ".." only count in the folder part.
void AppendComponent(std::string& result, const std::string& component, bool isFileName) {
    if (!isFileName && component == ".") return;
    if (!isFileName && component == "..") {
        const std::size_t separator = result.rfind('\\');
        result.resize(separator == std::string::npos ? 0 : separator);
        return;
    }
    result += '\\';
    result += component;
}

// The reason a path cannot be opened, as the game's log says it.
base::Failure TooLong(const char* path) {
    return {"パスが長すぎるため開けません（" + std::to_string(kMaxNormalizedPathBytes) + " バイトまで）：" + path};
}

// NormalizePath before the upper-casing: the folders and the file keep the case they are
// written in, which the probe tries first.
base::Result<std::string> AbsolutePath(const char* path) {
    if (path == nullptr) return base::Failure{"no path given"};
    std::string result;
    std::size_t i = 0;
    if (IsSeparator(path[0])) {
        while (IsSeparator(path[i])) ++i;  // one or two separators: the root here
    } else {
        const std::optional<std::string> workingDirectory = WorkingDirectory();
        if (!workingDirectory) {
            if (errno == ENAMETOOLONG) return TooLong(path);
            return base::Failure{std::string("作業フォルダが分からないため開けません：") + path};
        }
        for (std::size_t at = 0; at < workingDirectory->size();) {
            const std::size_t end = std::min(workingDirectory->find('/', at), workingDirectory->size());
            if (end > at) AppendComponent(result, workingDirectory->substr(at, end - at), false);
            at = end + 1;
        }
    }
    std::string component;
    for (; path[i] != '\0'; ++i) {
        if (!IsSeparator(path[i])) {
            component += path[i];
            continue;
        }
        if (!component.empty()) AppendComponent(result, component, false);
        component.clear();
    }
    if (!component.empty()) AppendComponent(result, component, true);
    if (result.size() > kMaxNormalizedPathBytes) return TooLong(path);
    return result;
}

// An archive found at a probe level is added to the table under its real file name.
int StoreArchive(const std::string& file, std::unique_ptr<ArchiveReader> reader) {
    int index = 0;
    while (Lookup().table[index].used) ++index;
    ArchiveTableEntry& entry = Lookup().table[index];
    entry.used = true;
    entry.references = 1;
    entry.reader = std::move(reader);
    entry.name = file;
    ++Lookup().archiveCount;
    ++Lookup().counts.archivesOpened;
    return index;
}

int ReferenceOpenArchive(const std::string& file, int hint) {
    if (hint >= 0 && hint < kArchiveTableSize && Lookup().table[hint].used && Lookup().table[hint].name == file) {
        ++Lookup().table[hint].references;
        return hint;
    }
    for (int i = 0; i < kArchiveTableSize; ++i) {
        if (Lookup().table[i].used && Lookup().table[i].name == file) {
            ++Lookup().table[i].references;
            return i;
        }
    }
    return -1;
}

// Tries every folder level of the absolute path from the outermost down. At each level the
// folder and the archive file are taken as written if they exist, else in any letter case.
ResolvedPath Probe(const std::string& absolute) {
    ++Lookup().counts.probes;
    const std::string extension = std::string(1, '.').append(Extension());
    std::string realFolder = "/";
    std::size_t start = 1;
    while (start < absolute.size()) {
        const std::size_t end = absolute.find('\\', start);
        if (end == std::string::npos || end == start) break;  // the file name is never a candidate
        const std::string component = absolute.substr(start, end - start);
        const FolderMatches matches = FindInFolder(realFolder, component + extension, component);
        const int index = matches.file ? OpenSharedArchive(*matches.file, -1) : -1;
        if (index >= 0) {
            const std::string folder = absolute.substr(0, end);
            Lookup().lastArchive = {static_cast<int>(end), UpperCaseAscii(folder) + extension, index, folder, *matches.file};
            return {ArchiveResolution::Archive, index, UpperCaseAscii(absolute.substr(end + 1))};
        }
        if (!matches.folder) break;  // once a folder is missing, no deeper archive file can exist
        realFolder = *matches.folder;
        start = end + 1;
    }
    return {};
}

// The cache answers for paths below the very folder it was found for, as written.
bool CacheCovers(const std::string& absolute) {
    const auto prefix = static_cast<std::size_t>(Lookup().lastArchive.prefixLength);
    return prefix > 0 && absolute.size() > prefix && absolute.compare(0, prefix, Lookup().lastArchive.folder) == 0 &&
           absolute[prefix] == '\\';
}

}  // namespace

int SetArchiveExtension(const char* text) {
    if (text == nullptr || text[0] == '\0' || std::strlen(text) >= kExtensionCapacity) {
        Lookup().extension.clear();
    } else {
        Lookup().extension = text;
    }
    return 0;
}

base::Result<std::string> NormalizePath(const char* path) {
    const base::Result<std::string> absolute = AbsolutePath(path);
    if (!absolute) return base::Failure{absolute.Reason()};
    return UpperCaseAscii(*absolute);
}

ResolvedPath ResolveArchivePath(const char* path) {
    const base::Result<std::string> absolute = AbsolutePath(path);
    if (!absolute) {
        base::Log("%s", absolute.Reason().c_str());
        return {ArchiveResolution::Failed, -1, {}};
    }
    if (CacheCovers(*absolute)) {
        ++Lookup().counts.cacheHits;
        const int index = OpenSharedArchive(Lookup().lastArchive.archiveFile, Lookup().lastArchive.tableIndex);
        if (index >= 0) {
            return {ArchiveResolution::Archive, index, UpperCaseAscii(absolute->substr(Lookup().lastArchive.prefixLength + 1))};
        }
        Lookup().lastArchive = LastArchiveCache{};  // removed or spoilt since it was found: look afresh
    }
    return Probe(*absolute);
}

int OpenSharedArchive(const std::string& file, int hint) {
    const int open = ReferenceOpenArchive(file, hint);
    if (open >= 0) return open;
    if (Lookup().archiveCount >= kArchiveTableSize) ReleaseUnusedArchives();
    if (Lookup().archiveCount >= kArchiveTableSize) return -1;
    base::Result<std::unique_ptr<ArchiveReader>> reader = OpenArchive(file);
    if (!reader) return -1;
    return StoreArchive(file, reader.TakeValue());
}

ArchiveReader* SharedArchive(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= kArchiveTableSize || !Lookup().table[tableIndex].used) return nullptr;
    return Lookup().table[tableIndex].reader.get();
}

void DropArchiveReference(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= kArchiveTableSize || !Lookup().table[tableIndex].used) return;
    if (Lookup().table[tableIndex].references > 0) --Lookup().table[tableIndex].references;
}

void ReleaseUnusedArchives() {
    for (ArchiveTableEntry& entry : Lookup().table) {
        if (!entry.used || entry.references > 0) continue;
        CloseArchive(entry.reader);
        entry = ArchiveTableEntry{};
        --Lookup().archiveCount;
    }
}

const LastArchiveCache& CurrentArchiveCache() { return Lookup().lastArchive; }

int OpenArchiveCount() { return Lookup().archiveCount; }

ArchiveLookupCounts LookupCounts() { return Lookup().counts; }

}  // namespace assets
