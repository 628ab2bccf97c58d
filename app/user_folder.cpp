// Installed data belongs to the system and may be shared by every user, so nothing of one
// player is written there, whoever runs the game; a portable run folder is the player's own.
#include "app/user_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "app/data_folder.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "common/settings.h"
#include "platform/desktop.h"

namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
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

    LoadSettings();
    platform::SetStartFullscreen(fullscreenThisRun.value_or(CurrentSettings().fullscreen));
    // A refused write is in the log already; F11 goes on working.
    platform::SetFullscreenListener([](bool fullscreen) { static_cast<void>(RememberFullscreen(fullscreen)); });
}
