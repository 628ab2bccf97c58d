#include "common/saved_folders.h"

#include <cstring>

namespace {

constexpr const char* kScorePrefix = "source/file/";

SavedFolders folders;

}  // namespace

void SetSavedFolders(const SavedFolders& given) { folders = given; }

const SavedFolders& CurrentSavedFolders() { return folders; }

void ResetSavedFolders() { folders = SavedFolders{}; }

std::string StoredScorePath(const char* path) {
    const std::size_t prefix = std::strlen(kScorePrefix);
    if (std::strncmp(path, kScorePrefix, prefix) != 0) return path;
    return folders.player + "/" + (path + prefix);
}
