// zuk: packs folders into asset archives and lists, prints, extracts and checks them.
// This file reads the command line; the commands themselves live in zuk_commands.h.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "zuk_commands.h"
#include "zuk_help.h"

namespace {

// Turns the command line into one call of a command and returns its exit code. main answers the
// help and version requests itself and hands the rest to RunCommand, which finds the command in
// the Commands() table, lets Parse split the arguments by that command's options, and makes the
// call. pack goes through RunPack first, because its option values need converting and checking.
// Wrong usage leaves through Usage with exit code 2. A new command needs a table row, a branch in
// RunCommand and a page in CommandHelp.
struct Option {
    const char* longName;
    const char* shortName;  // "" when there is none
    // The value is the next argument; "--code-page=932" in one piece is an unknown option.
    bool takesValue;
};

struct Command {
    std::string name;
    std::vector<Option> options;
    std::size_t operands;  // pack checks its own
};

const std::vector<Command>& Commands() {
    // Built once, on the first call, and kept until exit, so RunCommand may hold a pointer into
    // it.
    static const std::vector<Command> commands = {
        {"pack", {{"--format-version", "", true}, {"--code-page", "", true}, {"--store", "", false}, {"--exclude", "", true}}, 2},
        {"list", {{"--long", "-l", false}}, 1},
        {"cat", {}, 2},
        {"extract", {{"--force", "-f", false}}, 2},
        {"verify", {}, 1},
    };
    return commands;
}

struct Parsed {
    std::vector<std::pair<std::string, std::string>> options;  // long name, value ("" for a flag)
    std::vector<std::string> operands;
    bool help = false;
};

// Returns the exit code so that a caller can report and leave in one statement.
int Usage(const std::string& problem, const std::string& command = "") {
    const std::string helpCommand = command.empty() ? "zuk --help" : "zuk help " + command;
    std::fprintf(stderr, "zuk: %s (%s shows the usage)\n", problem.c_str(), helpCommand.c_str());
    return zuk::kExitUsage;
}

// Splits a command's arguments into options and operands; "--" ends the options and a lone
// "-" is an operand. Empty with the problem in *problem for an unknown or incomplete option.
std::optional<Parsed> Parse(const std::vector<std::string>& args, const std::vector<Option>& known, std::string* problem) {
    Parsed parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The length test makes "" and "-" operands. After "--" even "-x" is one.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            parsed.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Parsing goes on, so an unknown option after --help is still an error.
            parsed.help = true;
        } else {
            const Option* option = nullptr;
            for (const Option& candidate : known) {
                // An empty shortName cannot match, since arg has at least two characters here.
                if (arg == candidate.longName || arg == candidate.shortName) option = &candidate;
            }
            if (option == nullptr) {
                *problem = "unknown option " + arg;
                return std::nullopt;
            }
            if (option->takesValue && i + 1 >= args.size()) {
                *problem = arg + " needs a value";
                return std::nullopt;
            }
            // Stores the long name even when the short one was typed, so later code tests one
            // spelling. ++i steps over the value, which is taken as it stands: "--exclude --store"
            // leaves out a path named "--store".
            parsed.options.emplace_back(option->longName, option->takesValue ? args[++i] : "");
        }
    }
    return parsed;
}

// strtol stops at the first character it cannot use, so "4x" leaves end at 'x' and fails. Empty
// text needs its own test because end would then point at the terminator. A number too big for
// long is clamped to the limit of long, which the range check refuses. *value is written even on
// failure.
bool ParseNumber(const std::string& text, long low, long high, long* value) {
    char* end = nullptr;
    *value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && *value >= low && *value <= high;
}

int RunPack(const Parsed& parsed) {
    zuk::PackOptions options;
    bool codePageGiven = false;
    for (const auto& [name, value] : parsed.options) {
        long number = 0;
        if (name == "--store") {
            options.archive.store = true;
        } else if (name == "--format-version") {
            if (!ParseNumber(value, 0, 4, &number)) return Usage("--format-version takes 0 to 4", "pack");
            options.archive.version = static_cast<int>(number);
        } else if (name == "--code-page") {
            if (!ParseNumber(value, 0, 65535, &number) || assets::SupportedCodePage(static_cast<unsigned>(number)) != number) {
                return Usage("--code-page takes 932, 936, 949 or 950", "pack");
            }
            options.archive.codePage = static_cast<unsigned>(number);
            codePageGiven = true;
        } else {
            // Only --exclude is left by now; a new pack option without its own branch would land
            // here as a path.
            options.excluded.push_back(value);
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (codePageGiven && options.archive.version < 4) {
        return Usage("--code-page needs --format-version 4 (earlier formats store code page 932 names)", "pack");
    }
    if (parsed.operands.size() != 2) return Usage("pack takes a FOLDER and an ARCHIVE", "pack");
    return zuk::Pack(parsed.operands[0], parsed.operands[1], options);
}

bool HasFlag(const Parsed& parsed, const std::string& name) {
    for (const auto& option : parsed.options) {
        if (option.first == name) return true;
    }
    return false;
}

int RunCommand(const std::string& name, const std::vector<std::string>& args) {
    const Command* command = nullptr;
    for (const Command& candidate : Commands()) {
        if (candidate.name == name) command = &candidate;
    }
    if (command == nullptr) return Usage("unknown command " + name);
    if (name == "pack") {
        for (const std::string& arg : args) {
            if (arg == "--") break;
            if (arg == "--version") return Usage("pack takes --format-version N for the archive format now", name);
        }
    }
    std::string problem;
    const std::optional<Parsed> parsed = Parse(args, command->options, &problem);
    if (!parsed) return Usage(problem + " for " + name, name);
    // Comes before the operand count, so "zuk cat --help" works without operands.
    if (parsed->help) {
        std::fputs(zuk::CommandHelp(name), stdout);
        return zuk::kExitOk;
    }
    if (name == "pack") return RunPack(*parsed);
    const std::vector<std::string>& o = parsed->operands;
    if (o.size() != command->operands) return Usage("wrong number of arguments for " + name, name);
    if (name == "list") return zuk::List(o[0], HasFlag(*parsed, "--long"));
    if (name == "cat") return zuk::Cat(o[0], o[1]);
    if (name == "extract") return zuk::Extract(o[0], o[1], HasFlag(*parsed, "--force"));
    // verify is the one table entry left; any other new command must branch off above.
    return zuk::Verify(o[0]);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || (command == "help" && rest.empty())) {
        std::fputs(zuk::kOverviewHelp, stdout);
        return zuk::kExitOk;
    }
    if (command == "--version") {
        std::printf("zuk %s\n", ZUK_VERSION);
        return zuk::kExitOk;
    }
    if (command == "help") {
        // An unknown name and a wrong number of arguments both end as null; the next line tells
        // them apart for the message.
        const char* help = rest.size() == 1 ? zuk::CommandHelp(rest[0]) : nullptr;
        if (help == nullptr) return Usage(rest.size() == 1 ? "no command " + rest[0] : "help takes one COMMAND");
        std::fputs(help, stdout);
        return zuk::kExitOk;
    }
    return RunCommand(command, rest);
}
