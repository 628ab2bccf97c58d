// Case-folding directory scans for the archive probe.
#include "assets/case_insensitive_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

namespace assets {
namespace {

enum class EntryType { Other, File, Folder };

EntryType TypeOf(const std::string& folder, const dirent& entry) {
    if (entry.d_type == DT_REG) return EntryType::File;
    if (entry.d_type == DT_DIR) return EntryType::Folder;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return EntryType::Other;
    struct stat status {};
    if (stat((folder + "/" + entry.d_name).c_str(), &status) != 0) return EntryType::Other;
    if (S_ISREG(status.st_mode)) return EntryType::File;
    if (S_ISDIR(status.st_mode)) return EntryType::Folder;
    return EntryType::Other;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

void KeepFirst(std::optional<std::string>& best, const std::string& name) {
    if (!best || name < *best) best = name;
}

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return result;
}

FolderMatches ScanFolder(const std::string& realFolder, std::string_view upperFileName, std::string_view upperFolderName) {
    std::optional<std::string> fileName, folderName;
    if (DIR* folder = opendir(realFolder.c_str())) {
        while (const dirent* entry = readdir(folder)) {
            const std::string_view name = entry->d_name;
            const bool maybeFile = !upperFileName.empty() && name.size() == upperFileName.size();
            const bool maybeFolder = !upperFolderName.empty() && name.size() == upperFolderName.size();
            if (!maybeFile && !maybeFolder) continue;
            const std::string upper = UpperCaseAscii(name);
            const bool nameIsFile = maybeFile && upper == upperFileName;
            const bool nameIsFolder = maybeFolder && upper == upperFolderName;
            if (!nameIsFile && !nameIsFolder) continue;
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

std::optional<std::string> FindFileIgnoringCase(std::string_view normalizedPath) {
    std::string folder = "/";
    std::size_t start = 1;
    while (start < normalizedPath.size()) {
        const std::size_t end = std::min(normalizedPath.find('\\', start), normalizedPath.size());
        const std::string component = UpperCaseAscii(normalizedPath.substr(start, end - start));
        const bool last = end == normalizedPath.size();
        const FolderMatches matches = ScanFolder(folder, last ? component : "", last ? "" : component);
        if (last) return matches.file;
        if (!matches.folder) return std::nullopt;
        folder = *matches.folder;
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace assets
