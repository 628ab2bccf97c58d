#include "app/commands.h"

#include <string>
#include <vector>

#include "app/user_folder.h"
#include "common/players.h"
#include "common/saved_folders.h"
#include "history/fact_report.h"
#include "history/history_report.h"

namespace {

// One line a player, their number and the name they are shown by.
int ListPlayers(std::FILE* out) {
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    for (const players::Player& player : roster.players)
        std::fprintf(out, "%d  %s\n", player.number, players::ShownName(player).c_str());
    return 0;
}

// Adds a player by the game's own rules and prints their number. A refused name: the reason,
// 2. No room or no folder to keep them in: why, 1.
int AddPlayer(const std::string& name, std::FILE* out, std::FILE* err) {
    players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    // The name is checked apart from adding so that a refused name has its own status: a
    // script can tell a name to change from a computer that cannot take another child.
    const players::NameProblem problem = players::CheckName(roster, name);
    if (problem != players::NameProblem::None) {
        std::fprintf(err, "yume-math: player not added: %s\n", players::NameProblemReason(problem));
        return 2;
    }
    const base::Result<int> added = players::AddPlayer(roster, name);
    if (!added) {
        std::fprintf(err, "yume-math: player not added: %s\n", added.Reason().c_str());
        return 1;
    }
    std::fprintf(out, "%d\n", *added);
    return 0;
}

// The History or Facts report of `line` for its --player, --all-players or the player last chosen.
int Report(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err) {
    const bool facts = line.action == CommandLineAction::Facts;
    if (line.allPlayers) {
        const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
        std::vector<history::PlayerFolder> children;
        for (const players::Player& player : roster.players)
            children.push_back({players::ShownName(player), player.folder});
        return facts ? history::RunFactsCommand(children, line.csv, out, err)
                     : history::RunHistoryCommand(children, line.csv, now, out, err);
    }
    if (base::Result<> used = UsePlayer(line.player); !used) {
        std::fprintf(err, "yume-math: %s\n", used.Reason().c_str());
        return 2;
    }
    return facts ? history::RunFactsCommand(HistoryFolder(), line.csv, out, err)
                 : history::RunHistoryCommand(HistoryFolder(), line.csv, now, out, err);
}

}  // namespace

int RunCommand(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err) {
    switch (line.action) {
        case CommandLineAction::Players: return ListPlayers(out);
        case CommandLineAction::AddPlayer: return AddPlayer(line.newPlayer, out, err);
        default: return Report(line, now, out, err);
    }
}
