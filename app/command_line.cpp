// Reads the options by hand: there are a handful, and getopt would print its own complaints in
// its own words. A mistake gets one line naming it and where to look, not the whole usage,
// so the mistake stays on screen.
#include "app/command_line.h"

#include <cstring>
#include <string_view>

namespace {

// Adjacent literals join into one string, so each line carries its own \n. Nothing ties this text
// to ParseCommandLine: an option added or renamed there has to be changed here by hand.
constexpr const char* kUsage =
    "Usage: yume-math [OPTION]...\n"
    "ほしのユメの算数: sixty-second arithmetic drills.\n"
    "\n"
    "  --data-dir DIR  play from the data folder DIR (also YUME_DATA_DIR)\n"
    "  --fullscreen    start in fullscreen for this run\n"
    "  --window        start in a window for this run\n"
    "  --player NAME   play as the player called NAME for this run; with --history,\n"
    "                  --facts or --report: report that player (else the one last chosen)\n"
    "  --history       print each drill's count, best, 7-day average and trend, and exit\n"
    "  --facts         print how many facts of each operation are sure, slow, shaky or not\n"
    "                  asked yet, and the ones that need the most practice, and exit\n"
    "  --csv           with --history: the raw rows of history.csv instead;\n"
    "                  with --facts: one row per fact with its figures\n"
    "  --all-players   with --history, --facts or --report: every player, each under\n"
    "                  their name; with --csv, a player column comes first\n"
    "  --report        write a printable page per player (HTML, A4) to\n"
    "                  yume-math-report.html in the working folder, print its path, and exit\n"
    "  --out FILE      with --report: write it to FILE instead\n"
    "  --from DIR...   with --report: the players of folders copied from other computers\n"
    "                  (a per-user folder, a portable run folder or its source/file/),\n"
    "                  one folder each, with a first page for the class\n"
    "  --players       list the players with their numbers, and exit\n"
    "  --add-player NAME\n"
    "                  add a player called NAME (at most ten characters, spaces at the\n"
    "                  ends trimmed, each one the game's font draws), print their\n"
    "                  number, and exit\n"
    "  --verbose       print why anything failed to stderr (also YUME_LOG=1)\n"
    "  --help          show this help and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "F11 or Alt+Enter switches between window and fullscreen; the choice is remembered.\n"
    "Scores: source/file/ of a portable run folder, else $XDG_DATA_HOME/yume-math/\n"
    "(~/.local/share/yume-math/); the players after the first in players/<n>/ beside\n"
    "them: source/file/players/<n>/ or $XDG_DATA_HOME/yume-math/players/<n>/.\n";

// Starts from a fresh CommandLine, so a refusal carries none of the options read before it. The
// full stop and the hint are added here, so `problem` comes without either: "--out needs a file"
// becomes "yume-math: --out needs a file. Try 'yume-math --help'".
CommandLine Unknown(const std::string& problem) {
    CommandLine line;
    line.action = CommandLineAction::Unknown;
    line.problem = "yume-math: " + problem + ". Try 'yume-math --help'";
    return line;
}

}  // namespace

// One pass from left to right fills the fields and stops at the first mistake; the combinations
// are judged after the loop, when every option is known. With no arguments the result is a plain
// Play.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // The option that chose the command, so that a second one is named rather than silently
    // winning: --history --facts would otherwise print only one of the two.
    std::string command;
    // argv[0] is the program's own name. A branch whose option takes a separate value moves i past
    // that value, so the loop never reads it as an option.
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // The part before '=', or the whole argument when there is none, since find then returns
        // npos. This makes --add-player=NAME and --add-player NAME count as the same command. A
        // form such as --history=x passes this check too, but matches no branch below and ends as
        // an unknown option.
        const std::string_view name = std::string_view(argument).substr(0, std::string_view(argument).find('='));
        if (name == "--history" || name == "--facts" || name == "--report" || name == "--players" ||
            name == "--add-player") {
            // Giving the same command twice is allowed; only a different one is refused, as in
            // "--history and --facts do not go together".
            if (!command.empty() && command != name)
                return Unknown(command + " and " + std::string(name) + " do not go together");
            command = name;
        }
        // Help returns at once: what follows is not read and the checks after the loop are
        // skipped, so "--csv --help" shows the help although --csv alone is refused. A mistake
        // standing before it still wins.
        if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
            line.action = CommandLineAction::Help;
            return line;
        }
        if (std::strcmp(argument, "--version") == 0) {
            line.action = CommandLineAction::Version;
            return line;
        }
        if (std::strcmp(argument, "--fullscreen") == 0) {
            // With neither window option the optional stays empty, which is not the same as false:
            // the command line then asks for no window choice.
            line.fullscreen = true;
        } else if (std::strcmp(argument, "--window") == 0) {
            line.fullscreen = false;
        } else if (std::strcmp(argument, "--history") == 0) {
            line.action = CommandLineAction::History;
        } else if (std::strcmp(argument, "--facts") == 0) {
            line.action = CommandLineAction::Facts;
        } else if (std::strcmp(argument, "--report") == 0) {
            line.action = CommandLineAction::Report;
        } else if (std::strcmp(argument, "--out") == 0) {
            // The count is tested first, because argv[i + 1] may be read as text only while it is
            // below argc.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Unknown("--out needs a file");
            line.out = argv[++i];
        } else if (std::strncmp(argument, "--out=", 6) == 0 && argument[6] != '\0') {
            // 6 is the length of "--out=", so the pointer starts at the file name. With nothing
            // after the '=' the branch is not taken and the argument is refused as unknown.
            line.out = argument + 6;
        } else if (std::strcmp(argument, "--from") == 0) {
            // Every folder up to the next option, so a shell pattern (--from /media/stick/*) works.
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-') return Unknown("--from needs a folder");
            while (i + 1 < argc && argv[i + 1][0] != '\0' && argv[i + 1][0] != '-') line.from.push_back(argv[++i]);
        } else if (std::strcmp(argument, "--csv") == 0) {
            line.csv = true;
        } else if (std::strcmp(argument, "--verbose") == 0) {
            line.verbose = true;
        } else if (std::strcmp(argument, "--all-players") == 0) {
            line.allPlayers = true;
        } else if (std::strcmp(argument, "--players") == 0) {
            line.action = CommandLineAction::Players;
        } else if (std::strcmp(argument, "--player") == 0) {
            // An empty name is still a name given: it is no player's, and main says so.
            if (i + 1 >= argc) return Unknown("--player needs a name");
            line.player = argv[++i];
        } else if (std::strncmp(argument, "--player=", 9) == 0) {
            // Unlike "--out=", a bare "--player=" is accepted and gives an empty name, just as
            // --player followed by an empty argument does.
            line.player = argument + 9;
        } else if (std::strcmp(argument, "--add-player") == 0) {
            // An empty name goes on to be refused with the reason the game's own page gives.
            if (i + 1 >= argc) return Unknown("--add-player needs a name");
            line.action = CommandLineAction::AddPlayer;
            line.newPlayer = argv[++i];
        } else if (std::strncmp(argument, "--add-player=", 13) == 0) {
            line.action = CommandLineAction::AddPlayer;
            line.newPlayer = argument + 13;
        } else if (std::strcmp(argument, "--data-dir") == 0) {
            // An empty folder is refused because an empty dataFolder means the option was not
            // given, and the search would quietly go on to its other places.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') return Unknown("--data-dir needs a folder");
            line.dataFolder = argv[++i];
        } else if (std::strncmp(argument, "--data-dir=", 11) == 0 && argument[11] != '\0') {
            line.dataFolder = argument + 11;
        } else {
            // Quotes the whole argument, with any '=' part. Words without dashes land here too, as
            // do switches given a value, such as --csv=1.
            return Unknown(std::string("unknown option '") + argument + "'");
        }
    }
    // These checks wait for the end of the loop so that order does not matter: "--csv --history"
    // is as good as "--history --csv". `table` holds for the commands with a CSV form, `report`
    // for those that can cover chosen players.
    const bool table = line.action == CommandLineAction::History || line.action == CommandLineAction::Facts;
    const bool report = table || line.action == CommandLineAction::Report;
    if (line.csv && !table) return Unknown("--csv goes with --history or --facts");
    if (line.player && line.allPlayers) return Unknown("--player and --all-players do not go together");
    // The copied folders bring their own players, all of which go into the report, so a choice
    // among this computer's players has no place beside them.
    if (!line.from.empty() && (line.player || line.allPlayers))
        return Unknown("--from does not go with --player or --all-players");
    if ((!line.out.empty() || !line.from.empty()) && line.action != CommandLineAction::Report)
        return Unknown("--out and --from go with --report");
    // Without a command the action is still Play, so --all-players alone is refused here.
    if (line.allPlayers && !report) return Unknown("--all-players goes with --history, --facts or --report");
    // Play is let through because --player also chooses who plays: "--player NAME" alone starts
    // the game, while together with --players or --add-player it is refused.
    if (line.player && !report && line.action != CommandLineAction::Play)
        return Unknown("--player goes with playing, --history, --facts or --report");
    return line;
}

const char* Usage() { return kUsage; }

// Only a pointer is returned, so YUME_VERSION has to expand to a string that outlives the call, as
// a literal does.
const char* GameVersion() { return YUME_VERSION; }
