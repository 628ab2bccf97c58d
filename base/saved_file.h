// Every file the game keeps for a player (best scores, the fullscreen choice, history.csv) is
// read and written here, so that a crash, a kill or a power cut never costs a child's data.
//
//   base::Result<> kept = saved::ReplaceFile(folder + "/math.asc", "21");   // whole file
//   base::Result<> added = saved::AppendRows(folder + "/history.csv", header, row);  // one more row
//   base::Result<saved::SavedBytes> read = saved::ReadSavedFile(path, 64 << 20);
//
// ReplaceFile writes a temp file in the same folder, syncs it, renames it over the old one and
// syncs the folder: the old bytes or the new ones, never a mix. AppendRows only ever adds whole
// rows at the end and syncs them; a torn last line left by a kill is cut by the next append.
// Both make a missing folder (and its parents) first and honour write protection as the player
// set it, even when the game runs with the rights to write anyway. Reading never writes.
// Paths come from the game's own folders and fixed file names, never from anything typed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace saved {

// A file's bytes; a missing file reads as found == false with no bytes.
struct SavedBytes {
    bool found = false;  // false: no file there (nothing kept yet)
    std::string bytes;   // the whole file
};

// Told after every sync of a file or a folder: a browser keeps files in memory and copies them
// to its own storage when told. Nothing else listens.
using SyncListener = void (*)();
void SetSyncListener(SyncListener listener);

base::Result<> WriteAll(int fd, std::string_view bytes);  // every byte, across short writes and EINTR
base::Result<> SyncFolder(const std::string& folder);     // the folder's entries reach the disk
base::Result<> MakeFolders(const std::string& folder);    // with every missing parent, each synced
// Replaces the file's bytes atomically; nothing is written when it already holds exactly these.
base::Result<> ReplaceFile(const std::string& path, std::string_view bytes);
// Appends whole rows (each ending in '\n') and syncs them; a file without a complete line first
// gets `header` (its own line, may be empty). A torn last line is cut before the rows go on.
base::Result<> AppendRows(const std::string& path, std::string_view header, std::string_view rows);
// The whole file, refused when larger than `largest` bytes or not a regular file.
base::Result<SavedBytes> ReadSavedFile(const std::string& path, std::size_t largest);
// The names in a folder, without "." and ".."; none when it is missing or unreadable.
std::vector<std::string> ListFolder(const std::string& folder);

}  // namespace saved
