// The player's own folders: where best scores, history.csv and the settings are written.
//
// main calls UseUserFolders once, after EnterDataFolder and before RunGame; it sets the one
// SavedFolders object (common/saved_folders.h) that every saved file asks for its folder. A
// portable run folder (the executable beside source/ or source.zuk, as scripts/play lays it
// out) keeps its scores, history and later players in its own source/file/; any other start
// writes them to PerUserFolder(), created on the first write.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

// $XDG_DATA_HOME/yume-math, else $HOME/.local/share/yume-math; empty when neither is known.
std::string PerUserFolder();
// The folder the four score files are read from and written to, players/ beside them; with a
// folder copied from another computer as both, the one inside it that holds the first player's files.
std::string ScoreFolderFor(const std::string& executableFolder, const std::string& perUserFolder);
// Sets the saved folders, reads the settings (common/settings.h) and opens the window as
// --fullscreen/--window say, else as last remembered; every later F11 or Alt+Enter is remembered.
void UseUserFolders(std::optional<bool> fullscreenThisRun);
// Puts the named player's folder in use for this run, or without a name the one last chosen;
// refused, with nothing changed, for a name that is no player's. After UseUserFolders.
base::Result<> UsePlayer(const std::optional<std::string>& name);
// Where history.csv lives: the player's folder, beside the score files.
std::string HistoryFolder();
