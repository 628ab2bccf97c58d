/*
 * Keeps the folders in the shared common state and maps score names into the player's folder.
 */
#include "common/saved_folders.h"

#include <cstring>

#include "common/common_state.h"

namespace {

constexpr const char* kScorePrefix = "source/file/";

}  // namespace

void SetSavedFolders(const SavedFolders& folders) { TheCommon().folders = folders; }

const SavedFolders& CurrentSavedFolders() { return TheCommon().folders; }

std::string StoredScorePath(const char* path) {
    const std::size_t prefix = std::strlen(kScorePrefix);
    // Other paths come back unchanged; "source/file/a.asc" for player folder "p" becomes
    // "p/a.asc".
    if (std::strncmp(path, kScorePrefix, prefix) != 0) return path;
    return CurrentSavedFolders().player + "/" + (path + prefix);
}
