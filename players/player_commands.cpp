#include "players/player_commands.h"

#include "common/saved_folders.h"
#include "players/players.h"

namespace players {

int PrintPlayers(std::FILE* out) {
    const Roster roster = ReadRoster(CurrentSavedFolders());
    for (const Player& player : roster.players) std::fprintf(out, "%d  %s\n", player.number, ShownName(player).c_str());
    return 0;
}

int AddPlayerCommand(const std::string& name, std::FILE* out, std::FILE* err) {
    Roster roster = ReadRoster(CurrentSavedFolders());
    // The name is checked apart from adding so that a refused name has its own status: a
    // script can tell a name to change from a computer that cannot take another child.
    const NameProblem problem = CheckName(roster, name);
    if (problem != NameProblem::None) {
        std::fprintf(err, "yume-math: player not added: %s\n", NameProblemReason(problem));
        return 2;
    }
    const base::Result<int> added = AddPlayer(roster, name);
    if (!added) {
        std::fprintf(err, "yume-math: player not added: %s\n", added.Reason().c_str());
        return 1;
    }
    std::fprintf(out, "%d\n", *added);
    return 0;
}

}  // namespace players
