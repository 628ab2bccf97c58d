// Installed data belongs to the system and may be shared by every user, so nothing of one
// player is written there, whoever runs the game; a portable run folder is the player's own.
#include "app/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/data_folder.h"
#include "platform/desktop.h"
#include "common/high_score_file.h"
#include "common/score_folder.h"

namespace {

// The fullscreen choice as one number, 1 or 0: the score files' reader and writer already
// keep such a file safe from kills and power cuts.
constexpr const char* kFullscreenFile = "/fullscreen";

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

void RememberFullscreen(bool fullscreen) {
    const std::string folder = PerUserFolder();
    if (!folder.empty()) WriteHighScore((folder + kFullscreenFile).c_str(), fullscreen ? 1 : 0);
}

}  // namespace

std::string HistoryFolder() {
    const std::string path = StoredScorePath("source/file/history.csv");
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string PerUserFolder() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules ask.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/yume-math";
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/.local/share/yume-math";
}

std::string ScoreFolderFor(const std::string& executableFolder, const std::string& perUserFolder) {
    if (!executableFolder.empty() && HoldsGameData(executableFolder)) return executableFolder + "/source/file";
    return perUserFolder;
}

void UseUserFolders(std::optional<bool> fullscreenThisRun) {
    const std::string perUser = PerUserFolder();
    const std::string scores = ScoreFolderFor(platform::ExecutableFolder(), perUser);
    // Without any folder of the player's, scores are kept nowhere rather than in the data.
    // No folder can be made under /dev/null, even by root, so every write is skipped.
    SetScoreFolder(scores.empty() ? "/dev/null/yume-math" : scores);

    int remembered = 0;
    if (!perUser.empty()) ReadHighScore((perUser + kFullscreenFile).c_str(), remembered);
    platform::SetStartFullscreen(fullscreenThisRun.value_or(remembered == 1));
    platform::SetFullscreenListener(&RememberFullscreen);
}
