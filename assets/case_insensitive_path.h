// Finding files on a case-sensitive file system by names whose letter case may not match.
//
// An asset path may spell a folder or an archive in another case than the disk does, while
// two real entries may differ in case alone (a folder `game` beside a folder `Game`). So a
// name is first taken exactly as written; only when no entry of the wanted kind bears it is
// it matched against the folder's entries with single-byte letters a to z folded (other
// bytes, UTF-8, match exactly). When several entries match that way, the first in byte order
// is taken, so the answer does not depend on the order the file system lists them in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace assets {

std::string UpperCaseAscii(std::string_view text);

struct FolderMatches {
    std::optional<std::string> file;    // real path of the regular file named like fileName
    std::optional<std::string> folder;  // real path of the folder named like folderName
};

// The regular file `fileName` and the folder `folderName` in realFolder (symbolic links
// followed), each exactly if it exists, else regardless of letter case. An empty name is not
// looked for; at most one pass over the folder's entries is made for both.
FolderMatches FindInFolder(const std::string& realFolder, std::string_view fileName, std::string_view folderName);

}  // namespace assets
