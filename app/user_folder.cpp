// Installed data belongs to the system and may be shared by every user, so nothing of one
// player is written there, whoever runs the game; a portable run folder is the player's own.
#include "app/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/data_folder.h"
#include "base/log.h"
#include "common/high_score_file.h"
#include "players/players.h"
#include "base/saved_file.h"
#include "common/saved_folders.h"
#include "platform/desktop.h"

namespace {

// The fullscreen choice as one digit, "1" or "0", in a file of its own in the per-user folder.
constexpr const char* kFullscreenFile = "/fullscreen";
constexpr std::size_t kLargestFullscreenFile = 64;  // a digit; anything larger was not written here

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

// Fullscreen only when the file holds the number 1, read as a best score is: a missing,
// unreadable or hand-edited file starts in a window.
bool ReadFullscreen(const std::string& perUser) {
    if (perUser.empty()) return false;
    const base::Result<saved::SavedBytes> read =
        saved::ReadSavedFile(perUser + kFullscreenFile, kLargestFullscreenFile);
    if (!read) {
        base::Log("fullscreen choice not read: %s", read.Reason().c_str());
        return false;
    }
    return ScanScore(read->bytes) == 1;
}

void RememberFullscreen(bool fullscreen) {
    const std::string& perUser = CurrentSavedFolders().perUser;
    if (perUser.empty()) return;
    const base::Result<> kept = saved::ReplaceFile(perUser + kFullscreenFile, fullscreen ? "1" : "0");
    if (!kept) base::Log("fullscreen choice not kept: %s", kept.Reason().c_str());
}

}  // namespace

std::string HistoryFolder() { return CurrentSavedFolders().player; }

base::Result<> UsePlayer(const std::optional<std::string>& name) {
    players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    if (!name) return players::PutInUse(roster, players::RememberedPlayer(roster));
    const players::Player* player = players::FindPlayer(roster, *name);
    if (player == nullptr) return base::Failure{"no player is called '" + *name + "'"};
    return players::PutInUse(roster, player->number);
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
    SavedFolders folders;
    folders.perUser = PerUserFolder();
    const std::string scores = ScoreFolderFor(platform::ExecutableFolder(), folders.perUser);
    // Without any folder of the player's, scores are kept nowhere rather than in the data.
    // No folder can be made under /dev/null, even by root, so every write is refused.
    folders.player = scores.empty() ? "/dev/null/yume-math" : scores;
    folders.first = folders.player;
    SetSavedFolders(folders);

    platform::SetStartFullscreen(fullscreenThisRun.value_or(ReadFullscreen(folders.perUser)));
    platform::SetFullscreenListener(&RememberFullscreen);
}
