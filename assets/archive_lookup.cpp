// Archive extension, NormalizePath, the folder probe, the LastArchiveCache and the ArchiveTable.
#include "assets/archive_lookup.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

#include "assets/asset_file.h"
#include "assets/case_insensitive_path.h"

namespace assets {
namespace {

constexpr std::size_t kExtensionCapacity = 64;
constexpr const char* kDefaultExtension = "ARC";

struct ArchiveTableEntry {
    bool used = false;
    int references = 0;
    std::unique_ptr<ArchiveReader> reader;
    std::string name;  // the normalised candidate name it was opened by
};

std::string archiveExtension;  // empty: unset
std::array<ArchiveTableEntry, kArchiveTableSize> archiveTable;
int archiveCount = 0;
LastArchiveCache lastArchive;
ArchiveLookupCounts counts;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

std::string Extension() { return archiveExtension.empty() ? kDefaultExtension : archiveExtension; }

std::optional<std::string> WorkingDirectory() {
    std::vector<char> buffer(4096);
    if (getcwd(buffer.data(), buffer.size()) == nullptr) return std::nullopt;
    return std::string(buffer.data());
}

// Adds one component to a normalised path; "." and ".." only count in the folder part.
void AppendComponent(std::string& result, const std::string& component, bool isFileName) {
    if (!isFileName && component == ".") return;
    if (!isFileName && component == "..") {
        const std::size_t separator = result.rfind('\\');
        result.resize(separator == std::string::npos ? 0 : separator);
        return;
    }
    result += '\\';
    result += UpperCaseAscii(component);
}

// An archive found at a probe level is added to the table under its normalised name.
int StoreArchive(const std::string& name, std::unique_ptr<ArchiveReader> reader) {
    int index = 0;
    while (archiveTable[index].used) ++index;
    ArchiveTableEntry& entry = archiveTable[index];
    entry.used = true;
    entry.references = 1;
    entry.reader = std::move(reader);
    entry.name = name;
    ++archiveCount;
    ++counts.archivesOpened;
    return index;
}

int ReferenceOpenArchive(const std::string& name, int hint) {
    if (hint >= 0 && hint < kArchiveTableSize && archiveTable[hint].used && archiveTable[hint].name == name) {
        ++archiveTable[hint].references;
        return hint;
    }
    for (int i = 0; i < kArchiveTableSize; ++i) {
        if (archiveTable[i].used && archiveTable[i].name == name) {
            ++archiveTable[i].references;
            return i;
        }
    }
    return -1;
}

// OpenSharedArchive with the real file already known (or none: look for it).
int OpenSharedArchiveAt(const std::string& name, int hint, const std::optional<std::string>& realFile) {
    const int open = ReferenceOpenArchive(name, hint);
    if (open >= 0) return open;
    if (archiveCount >= kArchiveTableSize) ReleaseUnusedArchives();
    if (archiveCount >= kArchiveTableSize) return -1;
    if (!realFile) return -1;
    std::unique_ptr<ArchiveReader> reader = OpenArchive(*realFile);
    if (!reader) return -1;
    return StoreArchive(name, std::move(reader));
}

// Tries every folder level of the normalised path from the outermost down.
ResolvedPath Probe(const std::string& normalized) {
    ++counts.probes;
    const std::string extension = std::string(1, '.').append(Extension());
    const std::string upperExtension = UpperCaseAscii(extension);
    std::optional<std::string> realFolder = "/";
    std::size_t start = 1;
    while (start < normalized.size()) {
        const std::size_t end = normalized.find('\\', start);
        if (end == std::string::npos || end == start) break;  // the file name is never a candidate
        const std::string component = normalized.substr(start, end - start);
        const std::string candidate = normalized.substr(0, end) + extension;
        if (candidate.size() > kMaxNormalizedPathBytes) return {ArchiveResolution::Failed, -1, {}};

        FolderMatches matches;
        if (realFolder) matches = ScanFolder(*realFolder, component + upperExtension, component);
        const int index = OpenSharedArchiveAt(candidate, -1, matches.file);
        if (index >= 0) {
            lastArchive = {static_cast<int>(end), candidate, index};
            return {ArchiveResolution::Archive, index, normalized.substr(end + 1)};
        }
        realFolder = matches.folder;  // once a folder is missing, no deeper archive file can exist
        start = end + 1;
    }
    return {};
}

}  // namespace

int SetArchiveExtension(const char* text) {
    if (text == nullptr || text[0] == '\0' || std::strlen(text) >= kExtensionCapacity) {
        archiveExtension.clear();
    } else {
        archiveExtension = text;
    }
    return 0;
}

std::optional<std::string> NormalizePath(const char* path) {
    if (path == nullptr) return std::nullopt;
    std::string result;
    std::size_t i = 0;
    if (IsSeparator(path[0])) {
        while (IsSeparator(path[i])) ++i;  // one or two separators: the root here
    } else {
        const std::optional<std::string> workingDirectory = WorkingDirectory();
        if (!workingDirectory) return std::nullopt;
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
    if (result.size() > kMaxNormalizedPathBytes) return std::nullopt;
    return result;
}

ResolvedPath ResolveArchivePath(const char* path) {
    const std::optional<std::string> normalized = NormalizePath(path);
    if (!normalized) return {ArchiveResolution::Failed, -1, {}};
    const int prefix = lastArchive.prefixLength;
    if (prefix > 0 && normalized->size() > static_cast<std::size_t>(prefix) &&
        normalized->compare(0, prefix, lastArchive.archiveName, 0, prefix) == 0 && (*normalized)[prefix] == '\\') {
        ++counts.cacheHits;
        const int index = OpenSharedArchive(lastArchive.archiveName, lastArchive.tableIndex);
        if (index < 0) return {};
        return {ArchiveResolution::Archive, index, normalized->substr(prefix + 1)};
    }
    return Probe(*normalized);
}

int OpenSharedArchive(const std::string& name, int hint) {
    const int open = ReferenceOpenArchive(name, hint);
    if (open >= 0) return open;
    return OpenSharedArchiveAt(name, hint, FindFileIgnoringCase(name));
}

ArchiveReader* SharedArchive(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= kArchiveTableSize || !archiveTable[tableIndex].used) return nullptr;
    return archiveTable[tableIndex].reader.get();
}

void DropArchiveReference(int tableIndex) {
    if (tableIndex < 0 || tableIndex >= kArchiveTableSize || !archiveTable[tableIndex].used) return;
    if (archiveTable[tableIndex].references > 0) --archiveTable[tableIndex].references;
}

void ReleaseUnusedArchives() {
    for (ArchiveTableEntry& entry : archiveTable) {
        if (!entry.used || entry.references > 0) continue;
        CloseArchive(entry.reader);
        entry = ArchiveTableEntry{};
        --archiveCount;
    }
}

void ResetArchiveLookup() {
    for (ArchiveTableEntry& entry : archiveTable) entry = ArchiveTableEntry{};
    archiveCount = 0;
    archiveExtension.clear();
    lastArchive = LastArchiveCache{};
    counts = ArchiveLookupCounts{};
}

const LastArchiveCache& CurrentArchiveCache() { return lastArchive; }

int OpenArchiveCount() { return archiveCount; }

ArchiveLookupCounts LookupCounts() { return counts; }

}  // namespace assets
