// The game's command line: --help, --version, --data-dir DIR, --fullscreen, --window,
// --history [--csv], --facts [--csv], --verbose.
//
// ParseCommandLine only reads the arguments; main acts on the result: it prints Usage() for
// Help (stdout, status 0), the one line in `problem` for Unknown (stderr, status 2), the
// version for Version, and otherwise turns the log on for --verbose and starts the game with
// the data folder and window choice given.
#pragma once

#include <optional>
#include <string>

enum class CommandLineAction { Play, Help, Version, History, Facts, Unknown };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Play;
    std::string dataFolder;          // --data-dir; empty when not given
    std::optional<bool> fullscreen;  // --fullscreen (true) or --window (false); last one wins
    bool csv = false;                // --csv: History prints the raw rows, Facts a row per fact
    bool verbose = false;            // --verbose: the log is printed to stderr
    std::string problem;             // for Unknown: the line for stderr, pointing to --help
};

CommandLine ParseCommandLine(int argc, const char* const* argv);  // never exits
const char* Usage();                                               // the help text, ends in a line end
const char* GameVersion();                                         // the project's version, "1.0.0"
