#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/game.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "history/fact_report.h"
#include "history/history_report.h"

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(argc, argv);
    if (line.verbose) base::SetLogPrinted(true);
    switch (line.action) {
        case CommandLineAction::Help: std::fputs(Usage(), stdout); return 0;
        case CommandLineAction::Version: std::printf("yume-math %s\n", GameVersion()); return 0;
        case CommandLineAction::Unknown:
            std::fprintf(stderr, "%s\n", line.problem.c_str());
            return 2;
        case CommandLineAction::History:
            // The same folder the game would write to, without opening a window.
            UseUserFolders(std::nullopt);
            (void)UsePlayer(std::nullopt);  // the child last chosen; without a name it cannot fail
            return history::RunHistoryCommand(HistoryFolder(), line.csv, history::LocalNow(), stdout, stderr);
        case CommandLineAction::Facts:
            UseUserFolders(std::nullopt);
            (void)UsePlayer(std::nullopt);
            return history::RunFactsCommand(HistoryFolder(), line.csv, stdout, stderr);
        case CommandLineAction::Play: break;
    }
    if (!EnterDataFolder(line.dataFolder)) return 1;
    UseUserFolders(line.fullscreen);
    (void)UsePlayer(std::nullopt);
    return RunGame();
}
