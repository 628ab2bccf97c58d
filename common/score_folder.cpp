/*
 * Holds one folder for the whole process and rewrites score names into it.
 */
#include "common/score_folder.h"

#include <cstring>

namespace {

constexpr const char* kScorePrefix = "source/file/";

std::string scoreFolder;

}  // namespace

void SetScoreFolder(const std::string& folder) { scoreFolder = folder; }

std::string StoredScorePath(const char* path) {
    const size_t prefix = std::strlen(kScorePrefix);
    // An unset folder or a path without the prefix changes nothing.
    if (scoreFolder.empty() || std::strncmp(path, kScorePrefix, prefix) != 0) return path;
    return scoreFolder + "/" + (path + prefix);
}
