#include "app/commands.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "common/saved_folders.h"
#include "platform/platform.h"
#include "players/player_commands.h"
#include "players/players.h"
#include "report/fact_report.h"
#include "report/history_report.h"
#include "report/report_file.h"

namespace {

// The game's font, registered from the data folder (without entering it) so that a name is
// asked of the font the players page would write it in; without the data nothing is asked.
void RegisterGameFont(const std::string& requested) {
    std::vector<std::string> tried;
    const std::optional<std::string> data = SearchDataFolder(requested, tried);
    if (!data) return;
    const base::Result<> registered = platform::RegisterPrivateFont((*data + "/" + kGameFont).c_str());
    if (!registered) base::Log("%s", registered.Reason().c_str());
}

// Adds a player as the game's own page would, with the font of the game's data folder.
int AddPlayer(const std::string& name, const std::string& dataFolder, std::FILE* out, std::FILE* err) {
    RegisterGameFont(dataFolder);
    return players::AddPlayerCommand(name, out, err);
}

// Every player of the roster, by the name they are shown by, in their order.
void AddChildren(const players::Roster& roster, std::vector<history::PlayerFolder>& children) {
    for (const players::Player& player : roster.players) children.push_back({players::ShownName(player), player.folder});
}

// The children of folders copied from other computers, each a per-user folder, a portable
// run folder or its source/file/, the first player's files at the top. Two of one name (a name
// shared, or one child copied twice) are told apart by the folder each came from.
std::vector<history::PlayerFolder> CopiedChildren(const std::vector<std::string>& folders, std::FILE* err) {
    std::vector<history::PlayerFolder> children;
    std::vector<std::string> cameFrom;
    for (const std::string& folder : folders) {
        if (!std::filesystem::is_directory(folder)) {
            std::fprintf(err, "yume-math: %s: no such folder, left out\n", folder.c_str());
            continue;
        }
        const std::string family = ScoreFolderFor(folder, folder);
        AddChildren(players::ReadRoster(SavedFolders{family, family, family}), children);
        cameFrom.resize(children.size(), folder);
    }
    std::map<std::string, int> named;
    for (const history::PlayerFolder& child : children) ++named[child.name];
    for (std::size_t i = 0; i < children.size(); ++i)
        if (named[children[i].name] > 1) children[i].name += " (" + cameFrom[i] + ")";
    return children;
}

// The History or Facts table of `line` for its --player, --all-players or the player last chosen.
int Report(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err) {
    const bool facts = line.action == CommandLineAction::Facts;
    if (line.allPlayers) {
        std::vector<history::PlayerFolder> children;
        AddChildren(players::ReadRoster(CurrentSavedFolders()), children);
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

// The printable report of --player, --all-players, --from or the player last chosen; prints
// where it was written.
int WriteReport(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err) {
    std::vector<history::PlayerFolder> children;
    history::ReportOptions options;
    if (!line.from.empty()) {
        options = {true, true};
        children = CopiedChildren(line.from, err);
    } else if (line.allPlayers) {
        options.classPage = true;
        AddChildren(players::ReadRoster(CurrentSavedFolders()), children);
    } else {
        if (base::Result<> used = UsePlayer(line.player); !used) {
            std::fprintf(err, "yume-math: %s\n", used.Reason().c_str());
            return 2;
        }
        const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
        children.push_back({players::ShownName(*players::CurrentPlayer(roster)), HistoryFolder()});
    }
    const std::string path = line.out.empty() ? history::kReportFileName : line.out;
    std::vector<std::string> leftOut;
    const base::Result<std::string> written = history::WriteReport(children, options, path, now, leftOut);
    for (const std::string& line : leftOut) std::fprintf(err, "yume-math: %s, left out\n", line.c_str());
    if (!written) {
        std::fprintf(err, "yume-math: report not written: %s\n", written.Reason().c_str());
        return 1;
    }
    std::fprintf(out, "%s\n", written->c_str());
    return 0;
}

}  // namespace

int RunCommand(const CommandLine& line, const history::Moment& now, std::FILE* out, std::FILE* err) {
    switch (line.action) {
        case CommandLineAction::Players: return players::PrintPlayers(out);
        case CommandLineAction::AddPlayer: return AddPlayer(line.newPlayer, line.dataFolder, out, err);
        case CommandLineAction::Report: return WriteReport(line, now, out, err);
        default: return Report(line, now, out, err);
    }
}
