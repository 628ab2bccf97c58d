// The game's start in a browser tab, in place of main.cpp's: the same game, with its data
// packed into the page at /yume-math and the player's files in the browser's storage. The
// command line's options have no browser form; the page passes --verbose (its address ending
// in ?verbose) to print the log to the browser's console.
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/data_folder.h"
#include "app/game.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/web/browser_tab.h"

namespace {

constexpr const char* kPackedData = "/yume-math";  // where the page's data file puts the game's data

std::unique_ptr<Game> game;

void Start() {
    UseUserFolders(std::nullopt);
    if (base::Result<> used = UsePlayer(std::nullopt); !used) base::Log("%s", used.Reason().c_str());
    base::Result<std::unique_ptr<Game>> started = StartGame();
    if (!started) {
        // As the desktop's game ends: the reason on the console, status 1.
        base::LogAlways("%s", started.Reason().c_str());
        std::exit(1);
    }
    game = started.TakeValue();
}

bool Frame() { return RunGameFrame(*game); }

void End() { EndGame(std::move(game)); }

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) base::SetLogPrinted(true);
    }
    if (base::Result<> entered = EnterDataFolder(kPackedData); !entered) {
        base::LogAlways("%s", entered.Reason().c_str());
        return 1;
    }
    platform::SetBackend(platform::sdl::MakeBackend(platform::kBrowserTab));
    platform::web::KeepFolderInBrowserStorage(PerUserFolder());
    platform::web::RunInBrowser(&Start, &Frame, &End);
    return 0;
}
