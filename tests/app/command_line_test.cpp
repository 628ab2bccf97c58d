// What main makes of its arguments.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// Feeds argument lists to ParseCommandLine and compares the CommandLine it returns with tables of
// expected values. Parse puts a program name in front, as a real argv has, so the tables hold just
// what a user types. One table covers the action, data folder and window choice, the next the
// exact text of a mistake, and two more the player names and the report's file and folders. Cases
// are parsed afresh and share no state, so rows can be added or reordered freely. The last test
// looks for the option names in the Usage text.
CommandLine Parse(std::vector<const char*> arguments) {
    // The vector is a copy, so the insert leaves the caller's table row as it was. An empty row
    // still gives a count of 1.
    arguments.insert(arguments.begin(), "yume-math");
    // This array has no null pointer at its end as a real argv has, so the parser must stop by the
    // count.
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// The window options are settled by the last one given: --fullscreen --window expects false and
// --window --fullscreen expects true.
TEST(CommandLine, OptionsGiveTheirAction) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineAction action;
        // Compared for Play rows; the "" in a row with another action is a filler.
        const char* dataFolder;
        // nullopt means neither window option was given, which differs from false, an explicit
        // --window.
        std::optional<bool> fullscreen;
    };
    // Order and repetition are mostly free: --csv may stand before or after --history, and
    // --history may come twice. A mistake still wins over a later --help, so --fullscreen -x
    // --help is Unknown.
    const Case cases[] = {
        {{}, CommandLineAction::Play, "", std::nullopt},
        {{"--help"}, CommandLineAction::Help, "", std::nullopt},
        {{"--fullscreen", "--help"}, CommandLineAction::Help, "", std::nullopt},
        {{"--version"}, CommandLineAction::Version, "", std::nullopt},
        {{"--data-dir", "/opt/yume"}, CommandLineAction::Play, "/opt/yume", std::nullopt},
        {{"--data-dir=/opt/yume", "--fullscreen"}, CommandLineAction::Play, "/opt/yume", true},
        {{"--fullscreen", "--window"}, CommandLineAction::Play, "", false},
        {{"--window", "--fullscreen"}, CommandLineAction::Play, "", true},
        {{"--data-dir"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--data-dir", ""}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--data-dir="}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--bogus"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"play"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--fullscreen", "-x", "--help"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--history"}, CommandLineAction::History, "", std::nullopt},
        {{"--history", "--csv"}, CommandLineAction::History, "", std::nullopt},
        {{"--csv", "--history"}, CommandLineAction::History, "", std::nullopt},
        {{"--csv"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--verbose"}, CommandLineAction::Play, "", std::nullopt},
        {{"--window", "--verbose"}, CommandLineAction::Play, "", false},
        {{"--verbose", "--history"}, CommandLineAction::History, "", std::nullopt},
        {{"--facts"}, CommandLineAction::Facts, "", std::nullopt},
        {{"--facts", "--csv"}, CommandLineAction::Facts, "", std::nullopt},
        {{"--player", "ゆい"}, CommandLineAction::Play, "", std::nullopt},
        {{"--player", "ゆい", "--window"}, CommandLineAction::Play, "", false},
        {{"--history", "--player", "ゆい"}, CommandLineAction::History, "", std::nullopt},
        {{"--facts", "--csv", "--all-players"}, CommandLineAction::Facts, "", std::nullopt},
        {{"--all-players", "--history"}, CommandLineAction::History, "", std::nullopt},
        {{"--players"}, CommandLineAction::Players, "", std::nullopt},
        {{"--add-player", "ゆい"}, CommandLineAction::AddPlayer, "", std::nullopt},
        {{"--player"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--add-player"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--all-players"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--all-players", "--players"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--history", "--player", "ゆい", "--all-players"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--players", "--player", "ゆい"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--add-player", "ゆい", "--csv"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--report"}, CommandLineAction::Report, "", std::nullopt},
        {{"--report", "--all-players", "--out", "class.html"}, CommandLineAction::Report, "", std::nullopt},
        {{"--report", "--from", "/media/a", "/media/b"}, CommandLineAction::Report, "", std::nullopt},
        {{"--report", "--csv"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--report", "--out"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--report", "--from"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--history", "--out", "a.html"}, CommandLineAction::Unknown, "", std::nullopt},
        {{"--history", "--csv", "--history"}, CommandLineAction::History, "", std::nullopt},
    };
    for (const Case& c : cases) {
        // The joined arguments label a failure and also supply the expected verbose and csv flags
        // further down.
        std::string shown;
        for (const char* argument : c.arguments) shown += std::string(argument) + " ";
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // For a mistake it is enough here that some reason is given; the exact wording is the next
        // test's business. The remaining fields are not compared for such a row.
        if (line.action == CommandLineAction::Unknown) {
            EXPECT_FALSE(line.problem.empty()) << shown;
            continue;
        }
        // The expected flag is read from the row's own text, which saves a column: "--window
        // --verbose " contains the word, so true is expected. The search is by substring, so no
        // row may use the word as a name or folder.
        EXPECT_EQ(line.verbose, shown.find("--verbose") != std::string::npos) << shown;
        // The csv flag is compared for History rows; a Facts row with --csv is checked for its
        // action and verbose flag.
        if (line.action == CommandLineAction::History) {
            EXPECT_EQ(line.csv, shown.find("--csv") != std::string::npos) << shown;
        }
        // The folder and window columns count for playing alone, so rows with another action end
        // here.
        if (line.action != CommandLineAction::Play) continue;
        // Both spellings, --data-dir DIR and --data-dir=DIR, must give the same folder.
        EXPECT_EQ(line.dataFolder, c.dataFolder) << shown;
        EXPECT_EQ(line.fullscreen, c.fullscreen) << shown;
    }
}

// A mistake on the command line gets one line on stderr that names it and points to --help.
TEST(CommandLine, MistakeGivesOneLinePointingToHelp) {
    struct Case {
        std::vector<const char*> arguments;
        // The whole message, program name included and without a line break at its end.
        const char* shown;
    };
    // When two actions clash, the message names them in the order typed: --history --facts and
    // --facts --csv --history give opposite orders. --from does not take a following option as its
    // folder, so --from --all-players is reported as a missing folder.
    const Case cases[] = {
        {{"--x"}, "yume-math: unknown option '--x'. Try 'yume-math --help'"},
        {{"--verbose", "-v"}, "yume-math: unknown option '-v'. Try 'yume-math --help'"},
        {{"--data-dir"}, "yume-math: --data-dir needs a folder. Try 'yume-math --help'"},
        {{"--csv"}, "yume-math: --csv goes with --history or --facts. Try 'yume-math --help'"},
        {{"--player"}, "yume-math: --player needs a name. Try 'yume-math --help'"},
        {{"--add-player"}, "yume-math: --add-player needs a name. Try 'yume-math --help'"},
        {{"--facts", "--all-players", "--player", "ゆい"},
         "yume-math: --player and --all-players do not go together. Try 'yume-math --help'"},
        {{"--all-players"}, "yume-math: --all-players goes with --history, --facts or --report. Try 'yume-math --help'"},
        {{"--all-players", "--fullscreen"},
         "yume-math: --all-players goes with --history, --facts or --report. Try 'yume-math --help'"},
        {{"--add-player", "ゆい", "--player", "ゆい"},
         "yume-math: --player goes with playing, --history, --facts or --report. Try 'yume-math --help'"},
        {{"--report", "--out"}, "yume-math: --out needs a file. Try 'yume-math --help'"},
        {{"--report", "--from", "--all-players"}, "yume-math: --from needs a folder. Try 'yume-math --help'"},
        {{"--report", "--from", "a", "--player", "ゆい"},
         "yume-math: --from does not go with --player or --all-players. Try 'yume-math --help'"},
        {{"--facts", "--from", "a"}, "yume-math: --out and --from go with --report. Try 'yume-math --help'"},
        {{"--history", "--facts"}, "yume-math: --history and --facts do not go together. Try 'yume-math --help'"},
        {{"--facts", "--csv", "--history"},
         "yume-math: --facts and --history do not go together. Try 'yume-math --help'"},
        {{"--report", "--history"}, "yume-math: --report and --history do not go together. Try 'yume-math --help'"},
        {{"--players", "--add-player", "ゆい"},
         "yume-math: --players and --add-player do not go together. Try 'yume-math --help'"},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, CommandLineAction::Unknown) << c.shown;
        // An exact comparison, so a change to the wording of a message has to be made in this
        // table too.
        EXPECT_EQ(line.problem, c.shown);
    }
}

// A name is taken as given, whatever it holds: whether it is a player's is for main to find out.
TEST(CommandLine, PlayerOptionsKeepTheNameAsGiven) {
    struct Case {
        std::vector<const char*> arguments;
        CommandLineAction action;
        // nullopt means --player was not given; an empty string means it was given with an empty
        // name.
        std::optional<std::string> player;
        bool allPlayers;
        // A plain string, so "" stands both for no --add-player and for an empty name; the action
        // column tells the two apart.
        const char* newPlayer;
    };
    // The argument after --player is its name even when it looks like an option: --player --window
    // gives the name "--window" and no window choice. An empty name passes here, while an empty
    // --data-dir is a mistake.
    const Case cases[] = {
        {{}, CommandLineAction::Play, std::nullopt, false, ""},
        {{"--player", "a,\"b\""}, CommandLineAction::Play, "a,\"b\"", false, ""},
        {{"--player=ゆい"}, CommandLineAction::Play, "ゆい", false, ""},
        {{"--player", "--window"}, CommandLineAction::Play, "--window", false, ""},
        {{"--player", ""}, CommandLineAction::Play, "", false, ""},
        {{"--history", "--player", "مريم"}, CommandLineAction::History, "مريم", false, ""},
        {{"--history", "--csv"}, CommandLineAction::History, std::nullopt, false, ""},
        {{"--facts", "--all-players"}, CommandLineAction::Facts, std::nullopt, true, ""},
        {{"--add-player", "<b>&amp;</b>"}, CommandLineAction::AddPlayer, std::nullopt, false, "<b>&amp;</b>"},
        {{"--add-player=🦊ユメ"}, CommandLineAction::AddPlayer, std::nullopt, false, "🦊ユメ"},
        {{"--add-player", ""}, CommandLineAction::AddPlayer, std::nullopt, false, ""},
        {{"--players"}, CommandLineAction::Players, std::nullopt, false, ""},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const char* argument : c.arguments) shown += std::string(argument) + " ";
        const CommandLine line = Parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // Two optionals are equal when both are empty or both hold equal strings, so a parser that
        // returned "" for a missing --player would fail the first row.
        EXPECT_EQ(line.player, c.player) << shown;
        EXPECT_EQ(line.allPlayers, c.allPlayers) << shown;
        EXPECT_EQ(line.newPlayer, c.newPlayer) << shown;
    }
}

// The report's file and folders are kept as given; --from takes every folder up to the next option.
TEST(CommandLine, ReportKeepsItsFileAndFolders) {
    struct Case {
        std::vector<const char*> arguments;
        // Empty when --out is not given; the parser fills in no default file name.
        std::string out;
        std::vector<std::string> from;
    };
    // A second --from adds to the list instead of replacing it, so --from a --report --from b
    // gives a, then b. The space in "a b.html" belongs to the file name, since the argument
    // arrives as one piece.
    const Case cases[] = {
        {{"--report"}, "", {}},
        {{"--report", "--out", "レポート.html"}, "レポート.html", {}},
        {{"--out=a b.html", "--report"}, "a b.html", {}},
        {{"--report", "--from", "/media/stick/1", "/media/stick/2", "--out", "class.html"}, "class.html",
         {"/media/stick/1", "/media/stick/2"}},
        {{"--from", "a", "--report", "--from", "b"}, "", {"a", "b"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = Parse(c.arguments);
        // Should the parser refuse a row, its own problem text explains the failure.
        EXPECT_EQ(line.action, CommandLineAction::Report) << line.problem;
        EXPECT_EQ(line.out, c.out);
        // Vectors compare element by element, so the folders must also keep the order in which
        // they were typed.
        EXPECT_EQ(line.from, c.from);
    }
}

// Options that take a value are searched together with their placeholder, so the usage text must
// show both. Mentioning --add-player NAME does not satisfy the search for --player NAME, because a
// single dash stands before "player" there.
TEST(CommandLine, UsageNamesEveryOption) {
    for (const char* option : {"--help", "--version", "--data-dir DIR", "--fullscreen", "--window",
                               "--history", "--facts", "--csv", "--verbose", "--player NAME", "--all-players",
                               "--players", "--add-player NAME", "--report", "--out FILE", "--from DIR..."})
        EXPECT_NE(std::string(Usage()).find(option), std::string::npos) << option;
}

}  // namespace
