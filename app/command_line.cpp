// Reads the options by hand: there are a handful, and getopt would print its own complaints in
// its own words. A mistake gets one line naming it and where to look, not the whole usage,
// so the mistake stays on screen.
#include "app/command_line.h"

#include <cstring>

namespace {

constexpr const char* kUsage =
    "Usage: yume-math [OPTION]...\n"
    "ほしのユメの算数: sixty-second arithmetic drills.\n"
    "\n"
    "  --data-dir DIR  play from the data folder DIR (also YUME_DATA_DIR)\n"
    "  --fullscreen    start in fullscreen for this run\n"
    "  --window        start in a window for this run\n"
    "  --history       print each drill's count, best, 7-day average and trend, and exit\n"
    "  --facts         print how many facts of each operation are sure, slow, shaky or not\n"
    "                  asked yet, and the ones that need the most practice, and exit\n"
    "  --csv           with --history: the raw rows of history.csv instead;\n"
    "                  with --facts: one row per fact with its figures\n"
    "  --verbose       print why anything failed to stderr (also YUME_LOG=1)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "F11 or Alt+Enter switches between window and fullscreen; the choice is remembered.\n"
    "Scores: source/file/ of a portable run folder, else $XDG_DATA_HOME/yume-math/\n"
    "(~/.local/share/yume-math/).\n";

CommandLine Unknown(const std::string& problem) {
    CommandLine line;
    line.action = CommandLineAction::Unknown;
    line.problem = "yume-math: " + problem + ". Try 'yume-math --help'";
    return line;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            line.action = CommandLineAction::Help;
            return line;
        }
        if (std::strcmp(argument, "--version") == 0) {
            line.action = CommandLineAction::Version;
            return line;
        }
        if (std::strcmp(argument, "--fullscreen") == 0) {
            line.fullscreen = true;
        } else if (std::strcmp(argument, "--window") == 0) {
            line.fullscreen = false;
        } else if (std::strcmp(argument, "--history") == 0) {
            line.action = CommandLineAction::History;
        } else if (std::strcmp(argument, "--facts") == 0) {
            line.action = CommandLineAction::Facts;
        } else if (std::strcmp(argument, "--csv") == 0) {
            line.csv = true;
        } else if (std::strcmp(argument, "--verbose") == 0) {
            line.verbose = true;
        } else if (std::strcmp(argument, "--data-dir") == 0) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Unknown("--data-dir needs a folder");
            line.dataFolder = argv[++i];
        } else if (std::strncmp(argument, "--data-dir=", 11) == 0 && argument[11] != '\0') {
            line.dataFolder = argument + 11;
        } else {
            return Unknown(std::string("unknown option '") + argument + "'");
        }
    }
    const bool report = line.action == CommandLineAction::History || line.action == CommandLineAction::Facts;
    if (line.csv && !report) return Unknown("--csv goes with --history or --facts");
    return line;
}

const char* Usage() { return kUsage; }

const char* GameVersion() { return YUME_VERSION; }
