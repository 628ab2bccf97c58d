/*
 * Reads the command line and either answers at once or starts the game. Help, version and an
 * unknown command line end before any folder is set; the record and player commands set the user
 * folders and hand over to RunCommand. Play alone passes the switch: data folder, platform
 * backend, user folders, player, then RunGame, whose result is the exit status.
 */
#include <cstdio>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/game.h"
#include "app/commands.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "platform/desktop.h"
#include "platform/sdl/sdl_backend.h"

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
        case CommandLineAction::Facts:
        case CommandLineAction::Report:
        case CommandLineAction::Players:
        case CommandLineAction::AddPlayer:
            // The same folders the game would read and write, without opening a window.
            UseUserFolders(std::nullopt);
            return RunCommand(line, history::LocalNow(), stdout, stderr);
        case CommandLineAction::Play: break;
    }
    if (base::Result<> entered = EnterDataFolder(line.dataFolder); !entered) {
        base::LogAlways("%s", entered.Reason().c_str());
        platform::ShowStartupError("ほしのユメの算数", entered.Reason().c_str());
        return 1;
    }
    platform::SetBackend(platform::sdl::MakeBackend(platform::kDesktop));
    // UsePlayer reads the roster from the folders set here, so this call comes first. When
    // line.fullscreen holds a value, it overrides the remembered window mode.
    UseUserFolders(line.fullscreen);
    // --player is for this run only; without it, the child last chosen.
    if (base::Result<> used = UsePlayer(line.player); !used) {
        base::LogAlways("%s", used.Reason().c_str());
        return 2;
    }
    return RunGame();
}
