// The folders the game writes a player's data to, in one object that main sets once.
//
// The game names the score files "source/file/<name>.asc" relative to the data folder. Once
// main has called SetSavedFolders, StoredScorePath moves those names into the player's folder
// (a portable run folder's own source/file, or the per-user folder), so installed data is never
// written; history.csv lives in that folder too, and players/ beside the first player's files
// (players/players.h), and the settings (common/settings.h) beside them too. Until a call, or
// after ResetCommon (common/common_state.h), the player's folder is the data folder's own source/file and no old
// fullscreen choice is read, as tests and the headless runs expect.
#pragma once

#include <string>

struct SavedFolders {  // where a player's files are kept
    std::string player = "source/file";  // score files and history.csv
    std::string perUser;                 // the old fullscreen choice; empty: none, no later players
    std::string first;                   // the first player's folder; empty: `player` is the first's
};

void SetSavedFolders(const SavedFolders& folders);  // once, by main (and by tests)
const SavedFolders& CurrentSavedFolders();          // as last set
std::string StoredScorePath(const char* path);      // where a score file is read and written
