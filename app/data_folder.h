// Finding the data folder (source/ or source.zuk, with the font) wherever the game was started.
//
// main calls EnterDataFolder once, before the platform starts: it takes the first folder that
// holds the game's data and makes it the working folder, so every asset path stays relative.
// A command that needs the data without a window (--add-player asks the game's font) calls
// SearchDataFolder, which changes nothing and says nothing.
// FindDataFolder is the search alone, for tests: the order is --data-dir or YUME_DATA_DIR (taken
// alone when given), the working folder, the executable's folder, then ../share/yume-math and
// ../share/games/yume-math from the executable's folder, so any install prefix works.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

struct DataFolderSearch {
    std::string requested;         // --data-dir, else YUME_DATA_DIR; empty when neither
    std::string workingFolder;     // where the game was started
    std::string executableFolder;  // the executable's folder; empty when unknown
};

constexpr const char* kGameFont = "source/kokubanB.ttf";  // the blackboard font, in the data folder

bool HoldsGameData(const std::string& folder);  // has source/ or the archive source.zuk
// The first candidate holding the game's data; `tried` receives every folder looked at.
std::optional<std::string> FindDataFolder(const DataFolderSearch& search, std::vector<std::string>& tried);
// The data folder as EnterDataFolder finds it from where the game was started; none when no
// folder holds the data. `tried` receives every folder looked at.
std::optional<std::string> SearchDataFolder(const std::string& requested, std::vector<std::string>& tried);
// Searches and changes into the data folder; without one, the reason names the folders tried
// (main shows it to the player, on stderr and in a message box, and exits with status 1).
base::Result<> EnterDataFolder(const std::string& requested);
