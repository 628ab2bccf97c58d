// Finding files on a case-sensitive file system by names known only in upper case.
//
// Archive candidates are built from the normalised path, whose single-byte letters are upper
// case, while the real folders and files keep their own case. These helpers match a name
// against a folder's entries with single-byte letters a to z folded; other bytes (UTF-8)
// match exactly. When several entries match, the first in byte order is taken, so the
// answer does not depend on the order the file system lists them in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assets {

std::string UpperCaseAscii(std::string_view text);

struct FolderMatches {
    std::optional<std::string> file;    // real path of the regular file named like the file name
    std::optional<std::string> folder;  // real path of the folder named like the folder name
};

// One pass over realFolder's entries (symbolic links followed).
FolderMatches ScanFolder(const std::string& realFolder, std::string_view upperFileName, std::string_view upperFolderName);

// The real path of a regular file given as '\'-separated absolute upper-case components.
std::optional<std::string> FindFileIgnoringCase(std::string_view normalizedPath);

}  // namespace assets
