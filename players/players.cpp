#include "players/players.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>

#include "base/log.h"
#include "common/high_score_file.h"
#include "base/saved_file.h"
#include "platform/platform.h"

namespace players {

namespace {

constexpr const char* kPlayersFolder = "/players";
constexpr const char* kNameFile = "/name";
constexpr const char* kCurrentFile = "/current";
constexpr const char* kRemovedFolder = "/removed";
constexpr std::size_t kLargestNameFile = 64;     // ten characters of four bytes at most
constexpr std::size_t kLargestCurrentFile = 16;  // one digit
// Every later player starts with the four best-score files at 0, as the first player's data
// folder ships them: a drill's verdict then never reads another child's best.
constexpr const char* kScoreFiles[] = {"math.asc", "math_hikizan.asc", "math_kakezan.asc", "math_tasizan.asc"};

std::string PlayersFolder(const Roster& roster) { return roster.root + kPlayersFolder; }
std::string FolderOf(const Roster& roster, int number) {
    return PlayersFolder(roster) + "/" + std::to_string(number);
}

// A player's name file, when it holds a name as the game would accept it.
std::optional<std::string> ReadName(const std::string& folder) {
    const base::Result<saved::SavedBytes> read = saved::ReadSavedFile(folder + kNameFile, kLargestNameFile);
    if (!read || !read->found) return std::nullopt;
    return NameFromFile(read->bytes);
}

bool IsFolder(const std::string& path) {
    std::error_code failed;
    return std::filesystem::is_directory(path, failed);
}

// Where players/ lives: beside the first player's files, but where an earlier version kept a
// portable run folder's later players in the per-user folder, there until the run folder has
// a players/ of its own (see the header).
std::string PlayersHome(const SavedFolders& folders, const std::string& first) {
    if (folders.perUser.empty()) return "";
    if (first == folders.perUser || IsFolder(first + kPlayersFolder) || !IsFolder(folders.perUser + kPlayersFolder))
        return first;
    base::Log("players: read from %s%s, where earlier versions kept them", folders.perUser.c_str(), kPlayersFolder);
    return folders.perUser;
}

// Counts what players/ holds that is not one of the later players read; the first player's
// name, the choice and the removed players are the game's own.
int CountJunk(const Roster& roster) {
    const std::vector<std::string> entries = saved::ListFolder(PlayersFolder(roster));
    int junk = 0;
    for (const std::string& entry : entries) {
        if (entry == "1" || entry == kCurrentFile + 1 || entry == kRemovedFolder + 1) continue;
        bool player = false;
        for (const Player& each : roster.players) player = player || std::to_string(each.number) == entry;
        if (!player) ++junk;
    }
    return junk;
}

// The roster as the disk holds it now, with the same player in use.
Roster Reread(const Roster& roster) {
    const Player* inUse = CurrentPlayer(roster);
    return ReadRoster(SavedFolders{inUse->folder, roster.root, roster.firstFolder});
}

base::Result<> WriteNewPlayer(const std::string& folder, std::string_view name) {
    base::Result<> written = saved::ReplaceFile(folder + kNameFile, name);
    for (const char* score : kScoreFiles) {
        if (!written) break;
        written = saved::ReplaceFile(folder + "/" + score, "0");
    }
    return written;
}

}  // namespace

NameProblem CheckName(const Roster& roster, std::string_view typed) {
    const std::string name(TrimName(typed));
    const NameProblem shape = NameShape(name);
    if (shape != NameProblem::None) return shape;
    if (!platform::RegisteredFaceDraws(kNameFace, name.c_str())) return NameProblem::NotDrawn;
    return FindPlayer(roster, name) != nullptr ? NameProblem::Taken : NameProblem::None;
}

Roster ReadRoster(const SavedFolders& folders) {
    Roster roster;
    roster.firstFolder = folders.first.empty() ? folders.player : folders.first;
    roster.root = PlayersHome(folders, roster.firstFolder);
    Player first;
    first.folder = roster.firstFolder;
    if (!roster.root.empty()) first.name = ReadName(FolderOf(roster, 1)).value_or("");
    roster.players.push_back(first);
    if (roster.root.empty()) return roster;
    for (int number = 2; number <= kMostPlayers; ++number) {
        const std::string folder = FolderOf(roster, number);
        const std::optional<std::string> name = ReadName(folder);
        // A name already read belongs to the lower number; a copy by hand is not a second child.
        if (!name || FindPlayer(roster, *name) != nullptr) continue;
        roster.players.push_back(Player{number, *name, folder});
    }
    roster.skipped = CountJunk(roster);
    if (roster.skipped > 0) base::Log("players: %d entries of players/ skipped", roster.skipped);
    for (const Player& player : roster.players)
        if (player.folder == folders.player) roster.current = player.number;
    return roster;
}

int RememberedPlayer(const Roster& roster) {
    if (roster.root.empty()) return 1;
    const base::Result<saved::SavedBytes> read =
        saved::ReadSavedFile(PlayersFolder(roster) + kCurrentFile, kLargestCurrentFile);
    if (!read || !read->found) return 1;
    const std::optional<int> number = ScanScore(read->bytes);
    for (const Player& player : roster.players)
        if (number && player.number == *number) return *number;
    return 1;
}

// By the name shown, so that an unnamed first child is "プレイヤー1" on the command line too,
// and no later child can take that name from them.
const Player* FindPlayer(const Roster& roster, std::string_view name) {
    for (const Player& player : roster.players)
        if (ShownName(player) == name) return &player;
    return nullptr;
}

const Player* CurrentPlayer(const Roster& roster) {
    for (const Player& player : roster.players)
        if (player.number == roster.current) return &player;
    return &roster.players.front();
}

std::string ShownName(const Player& player) {
    return player.name.empty() ? "プレイヤー" + std::to_string(player.number) : player.name;
}

bool OnlyUnnamedPlayer(const Roster& roster) {
    return roster.players.size() == 1 && roster.players.front().name.empty();
}

base::Result<int> AddPlayer(Roster& roster, std::string_view typed) {
    if (roster.root.empty()) return base::Failure{"no per-user folder to keep another player in"};
    roster = Reread(roster);
    const std::string_view name = TrimName(typed);
    const NameProblem problem = CheckName(roster, name);
    if (problem != NameProblem::None) return base::Failure{NameProblemReason(problem)};
    if (roster.players.size() >= static_cast<std::size_t>(kMostPlayers)) return base::Failure{"eight players already"};
    // Built aside under a name of this process, then renamed into the first free number: a
    // rename never replaces a folder that holds anything, so two games adding at once each get
    // their own number, and a kill leaves a stray folder, never half a player.
    const std::string aside = PlayersFolder(roster) + "/.adding-" + std::to_string(::getpid());
    if (base::Result<> written = WriteNewPlayer(aside, name); !written) return base::Failure{written.Reason()};
    for (int number = 2; number <= kMostPlayers; ++number) {
        if (std::rename(aside.c_str(), FolderOf(roster, number).c_str()) != 0) continue;
        if (base::Result<> synced = saved::SyncFolder(PlayersFolder(roster)); !synced)
            base::Log("players: %s", synced.Reason().c_str());
        roster = Reread(roster);
        return number;
    }
    // The folder built aside stays as it is: it is counted as junk and never read as a player.
    return base::Failure{"no free player number (" + std::string(std::strerror(errno)) + ")"};
}

base::Result<> NameFirstPlayer(Roster& roster, std::string_view typed) {
    if (roster.root.empty()) return base::Failure{"no per-user folder to keep a name in"};
    roster = Reread(roster);
    const std::string_view name = TrimName(typed);
    if (!roster.players.front().name.empty()) return base::Failure{"the first player has a name already"};
    const NameProblem problem = CheckName(roster, name);
    if (problem != NameProblem::None) return base::Failure{NameProblemReason(problem)};
    if (base::Result<> written = saved::ReplaceFile(FolderOf(roster, 1) + kNameFile, name); !written) return written;
    roster = Reread(roster);
    return base::Done{};
}

base::Result<> RemovePlayer(Roster& roster, int number) {
    if (number == 1) return base::Failure{"the first player's files stay where they are"};
    const Player* player = nullptr;
    for (const Player& each : roster.players)
        if (each.number == number) player = &each;
    if (player == nullptr) return base::Failure{"no player " + std::to_string(number)};
    const std::string removed = PlayersFolder(roster) + kRemovedFolder;
    if (base::Result<> made = saved::MakeFolders(removed); !made) return made;
    const std::string aside = removed + "/" + std::to_string(number) + "-" + std::to_string(std::time(nullptr));
    if (std::rename(player->folder.c_str(), aside.c_str()) != 0)
        return base::Failure{"player folder not moved aside: " + std::string(std::strerror(errno))};
    if (base::Result<> synced = saved::SyncFolder(PlayersFolder(roster)); !synced) return synced;
    const bool wasCurrent = roster.current == number;
    if (base::Result<> first = wasCurrent ? PutInUse(roster, 1) : base::Done{}; !first) return first;
    roster = Reread(roster);
    return wasCurrent ? ChoosePlayer(roster, 1) : base::Result<>{base::Done{}};
}

base::Result<> PutInUse(Roster& roster, int number) {
    for (const Player& player : roster.players) {
        if (player.number != number) continue;
        SavedFolders folders = CurrentSavedFolders();
        folders.player = player.folder;
        folders.first = roster.firstFolder;
        SetSavedFolders(folders);
        roster.current = number;
        return base::Done{};
    }
    return base::Failure{"no player " + std::to_string(number)};
}

base::Result<> ChoosePlayer(Roster& roster, int number) {
    if (base::Result<> used = PutInUse(roster, number); !used) return used;
    // A family that never added a player gets no players/ folder by choosing its only child.
    if (roster.root.empty() || (number == 1 && RememberedPlayer(roster) == 1 && roster.players.size() == 1))
        return base::Done{};
    return saved::ReplaceFile(PlayersFolder(roster) + kCurrentFile, std::to_string(number));
}

}  // namespace players
