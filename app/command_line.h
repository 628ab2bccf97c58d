// The game's command line: --help, --version, --data-dir DIR, --fullscreen, --window,
// --history [--csv].
//
// ParseCommandLine only reads the arguments; main acts on the result: it prints Usage() for
// Help (stdout, status 0) and for Unknown (stderr, status 2), the version for Version, and
// otherwise starts the game with the data folder and window choice given.
#pragma once

#include <optional>
#include <string>

enum class CommandLineAction { Play, Help, Version, History, Unknown };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Play;
    std::string dataFolder;          // --data-dir; empty when not given
    std::optional<bool> fullscreen;  // --fullscreen (true) or --window (false); last one wins
    bool csv = false;                // --csv: History prints the raw rows
    std::string problem;             // for Unknown: what was wrong, for one line on stderr
};

CommandLine ParseCommandLine(int argc, const char* const* argv);  // never exits
const char* Usage();                                               // the help text, ends in a line end
const char* GameVersion();                                         // the project's version, "1.0.0"
