// The children who play on this computer, each with their own best scores, history.csv and
// facts.csv.
//
//   players::Roster roster = players::ReadRoster(CurrentSavedFolders());  // the one in use is current
//   players::ChoosePlayer(roster, players::RememberedPlayer(roster));       // its folder in use
//   base::Result<int> added = players::AddPlayer(roster, "ゆい");           // the new number
//
// The first player is the one the game always had: their files stay in the player folder main
// set up (SavedFolders::first), so a family with one child sees no change. Every later player
// has a folder of their own, "players/<n>/" beside the first player's files (n from 2 to 8),
// holding a "name" file and the same file names as the first; so the one folder a family copies
// holds all of its children. A name is data in that file, never part of a path. The first
// player has no name until one is given; it is kept in "players/1/name". The chosen player is
// remembered in "players/current". Without a per-user folder (SavedFolders::perUser empty)
// nothing is remembered and only the first player is possible.
//
// Earlier versions kept a portable run folder's later players in the per-user folder's
// players/. Such a family keeps them there, read and added to in that place, for as long as
// the run folder's own source/file/ has no players/: nothing is moved, copied or rewritten, so
// no child can be lost half-way, and a per-user players/ that an installed game shares stays
// whole. A family that wants one folder moves players/ beside the first player's files by hand.
//
// A name is trimmed of spaces (ASCII and the ideographic U+3000) at both ends, a name file of
// its line end too, and must then be one to ten characters of UTF-8 text with no control
// character, that the game's font (kNameFace, asked through the platform) draws.
//
// Reading never writes and never fails: junk in players/, a missing number, a file where a
// folder should be, or a bad name file is skipped and counted. Adding builds the whole folder
// (name and four score files of 0) aside and renames it into place, so a second copy of the
// game started at once can never take the same number or see half a player. Removing moves the
// folder aside into "players/removed/", never deleting anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "common/chalk_style.h"
#include "common/saved_folders.h"
#include "players/player_names.h"

namespace players {

constexpr int kMostPlayers = 8;   // the first and up to seven more
constexpr const char* kNameFace = chalk::kBoardFace;  // the face the players page writes names in

struct Player {
    int number = 1;      // 1 for the first player, 2..8 for the others
    std::string name;    // as typed; empty only for a first player not yet named
    std::string folder;  // where the score files, history.csv and facts.csv live
};

struct Roster {
    std::vector<Player> players;  // by number, the first player always first
    int current = 1;              // the number of the player whose folder is in use
    int skipped = 0;              // entries of players/ that were not a player
    std::string root;             // the folder holding players/; empty: only the first player is possible
    std::string firstFolder;      // the first player's folder
};

NameProblem CheckName(const Roster& roster, std::string_view name);  // of the trimmed name; None when it may be added

Roster ReadRoster(const SavedFolders& folders);  // the players on disk; current: the one in use
int RememberedPlayer(const Roster& roster);      // the last one chosen, else 1
const Player* FindPlayer(const Roster& roster, std::string_view name);  // by the name shown; null: none
const Player* CurrentPlayer(const Roster& roster);                       // never null
std::string ShownName(const Player& player);  // the name, or "プレイヤー1" for an unnamed first player
bool OnlyUnnamedPlayer(const Roster& roster);  // the family that never added anyone

// Adds a player under the lowest free number, by the trimmed name; returns it. Refused with a reason for a bad or
// taken name, a ninth player, or no per-user folder. The roster is read afresh first.
base::Result<int> AddPlayer(Roster& roster, std::string_view name);
// Gives the unnamed first player a name, kept in players/1/name; their files do not move.
base::Result<> NameFirstPlayer(Roster& roster, std::string_view name);
// Moves a later player's folder into players/removed/; the first player cannot be removed.
base::Result<> RemovePlayer(Roster& roster, int number);
// Puts the player's folder in use (SavedFolders::player) for this run; refused for no such player.
base::Result<> PutInUse(Roster& roster, int number);
// Puts the player's folder in use and remembers the choice for the next start.
base::Result<> ChoosePlayer(Roster& roster, int number);

}  // namespace players
