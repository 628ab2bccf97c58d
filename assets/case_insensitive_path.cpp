// Exact-first lookups, then case-folding directory scans, for the archive probe.
#include "assets/case_insensitive_path.h"

#include <dirent.h>
#include <sys/stat.h>

namespace assets {
namespace {

// Finds a file and a folder by name inside one real folder, first as spelled and then with ASCII
// case folded. FindInFolder tries the exact paths with stat, and whatever is still missing goes,
// upper-cased, to a single directory scan. An empty name stands for "not wanted" all the way
// through, which lets one scan serve either search or both.
enum class EntryType { Other, File, Folder };

std::string Join(const std::string& folder, std::string_view name) {
    return (folder == "/" ? std::string("/") : folder + "/").append(name);
}

EntryType TypeOfPath(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) return EntryType::Other;
    if (S_ISREG(status.st_mode)) return EntryType::File;
    if (S_ISDIR(status.st_mode)) return EntryType::Folder;
    return EntryType::Other;
}

// d_type spares a stat for plain files and folders. Links, and entries whose file system reports
// no type, go through TypeOfPath, which follows the link; a broken one counts as Other.
EntryType TypeOf(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_REG) return EntryType::File;
    if (entry.d_type == DT_DIR) return EntryType::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryType::Other;
    return TypeOfPath(Join(folder, entry.d_name));
}

void KeepFirst(std::optional<std::string>& best, const std::string& name) {
    // Byte order puts capitals first: of "game" and "GAME", "GAME" is kept.
    if (!best || name < *best) best = name;
}

// The exact name, when an entry of the wanted type bears it.
std::optional<std::string> Exact(const std::string& realFolder, std::string_view name, EntryType wanted) {
    // Without this, an empty name would join to the folder's own path and match as a folder.
    if (name.empty()) return std::nullopt;
    std::string path = Join(realFolder, name);
    if (TypeOfPath(path) != wanted) return std::nullopt;
    return path;
}

// One pass over realFolder's entries for the names still wanted (empty: not wanted).
FolderMatches ScanFolder(const std::string& realFolder, std::string_view upperFileName, std::string_view upperFolderName) {
    std::optional<std::string> fileName, folderName;
    if (DIR* folder = opendir(realFolder.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string_view name = entry->d_name;
            // Folding a to z keeps the byte count, so a different length rules a name out before
            // an upper-case copy is made.
            const bool maybeFile = !upperFileName.empty() && name.size() == upperFileName.size();
            const bool maybeFolder = !upperFolderName.empty() && name.size() == upperFolderName.size();
            if (!maybeFile && !maybeFolder) continue;
            const std::string upper = UpperCaseAscii(name);
            const bool nameIsFile = maybeFile && upper == upperFileName;
            const bool nameIsFolder = maybeFolder && upper == upperFolderName;
            if (!nameIsFile && !nameIsFolder) continue;
            // The type is asked for after the name matches, since it can cost a stat.
            const EntryType type = TypeOf(realFolder, *entry);
            if (nameIsFile && type == EntryType::File) KeepFirst(fileName, entry->d_name);
            if (nameIsFolder && type == EntryType::Folder) KeepFirst(folderName, entry->d_name);
        }
        closedir(folder);
    }
    FolderMatches matches;
    if (fileName) matches.file = Join(realFolder, *fileName);
    if (folderName) matches.folder = Join(realFolder, *folderName);
    return matches;
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        // Bytes of multi-byte UTF-8 characters fall outside a to z, so they pass unchanged.
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

FolderMatches FindInFolder(const std::string& realFolder, std::string_view fileName, std::string_view folderName) {
    FolderMatches matches{Exact(realFolder, fileName, EntryType::File), Exact(realFolder, folderName, EntryType::Folder)};
    // A name already found exactly becomes empty here, so the scan looks for the other one alone,
    // or is skipped when both are settled.
    const std::string upperFile = matches.file || fileName.empty() ? "" : UpperCaseAscii(fileName);
    const std::string upperFolder = matches.folder || folderName.empty() ? "" : UpperCaseAscii(folderName);
    if (upperFile.empty() && upperFolder.empty()) return matches;
    const FolderMatches folded = ScanFolder(realFolder, upperFile, upperFolder);
    if (!matches.file) matches.file = folded.file;
    if (!matches.folder) matches.folder = folded.folder;
    return matches;
}

}  // namespace assets
