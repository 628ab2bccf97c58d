// The game's command line: --help, --version, --data-dir DIR, --fullscreen, --window,
// --player NAME, --history [--csv], --facts [--csv] (each for --player NAME or --all-players),
// --report [--player NAME | --all-players | --from DIR...] [--out FILE], --players,
// --add-player NAME, --verbose.
//
// ParseCommandLine only reads the arguments; main acts on the result: it prints Usage() for
// Help (stdout, status 0), the one line in `problem` for Unknown (stderr, status 2), the
// version for Version, runs the report or player command for History, Facts, Report, Players
// and AddPlayer, and otherwise turns the log on for --verbose and starts the game as the player
// and with the data folder and window choice given. Whether a name is a player's is for main
// to find out: the parser reads no files.
#pragma once

#include <optional>
#include <string>
#include <vector>

enum class CommandLineAction { Play, Help, Version, History, Facts, Report, Players, AddPlayer, Unknown };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Play;
    std::string dataFolder;          // --data-dir; empty when not given
    std::optional<bool> fullscreen;  // --fullscreen (true) or --window (false); last one wins
    bool csv = false;                // --csv: History prints the raw rows, Facts a row per fact
    std::optional<std::string> player;  // --player NAME: that child, for this run; none: the last chosen
    bool allPlayers = false;         // --all-players: History, Facts and Report cover every child
    std::string out;                 // --out FILE: where Report writes; empty: the working folder's report file
    std::vector<std::string> from;   // --from DIR...: per-user folders copied from other computers
    std::string newPlayer;           // --add-player NAME: the name to add, as given
    bool verbose = false;            // --verbose: the log is printed to stderr
    std::string problem;             // for Unknown: the line for stderr, pointing to --help
};

CommandLine ParseCommandLine(int argc, const char* const* argv);  // never exits
const char* Usage();                                               // the help text, ends in a line end
const char* GameVersion();                                         // the project's version, "1.0.0"
