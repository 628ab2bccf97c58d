// zuk: packs folders into asset archives and lists, prints, extracts and checks them.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "zuk_commands.h"

namespace {

const char* const kHelp =
    "usage: zuk COMMAND ...\n"
    "\n"
    "  zuk pack [OPTIONS] FOLDER ARCHIVE   pack a folder tree into an archive\n"
    "      --version N      archive version 0 to 4 (default 4; 0 and 1 never pack)\n"
    "      --code-page N    code page of the names for version 4: 932 (default), 936, 949, 950\n"
    "      --store          store every file without packing\n"
    "      --exclude PATH   leave out PATH (relative to FOLDER, file or folder); repeatable\n"
    "  zuk list ARCHIVE                   print every file member, one per line, in UTF-8\n"
    "  zuk cat ARCHIVE MEMBER             write a member's bytes to standard output\n"
    "                                     (MEMBER in UTF-8, '/' or '\\' between folders)\n"
    "  zuk extract ARCHIVE FOLDER         write every member below FOLDER\n"
    "  zuk verify ARCHIVE                 open and unpack every member\n"
    "  zuk --help                         this text\n"
    "\n"
    "Names are stored in code page 932 (Shift-JIS); a name that does not convert is an error.\n"
    "Exit status: 0 success, 1 the operation failed, 2 wrong usage.\n";

int Usage(const std::string& problem) {
    std::fprintf(stderr, "zuk: %s\n(zuk --help shows the usage)\n", problem.c_str());
    return zuk::kExitUsage;
}

bool ParseNumber(const std::string& text, long low, long high, long* value) {
    char* end = nullptr;
    *value = std::strtol(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && *value >= low && *value <= high;
}

int RunPack(const std::vector<std::string>& args) {
    zuk::PackOptions options;
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        long number = 0;
        if (arg == "--store") {
            options.archive.store = true;
        } else if (arg == "--version") {
            if (!hasValue || !ParseNumber(args[++i], 0, 4, &number)) return Usage("--version takes 0 to 4");
            options.archive.version = static_cast<int>(number);
        } else if (arg == "--code-page") {
            if (!hasValue || !ParseNumber(args[++i], 0, 65535, &number)) return Usage("--code-page takes a number");
            options.archive.codePage = static_cast<unsigned>(number);
        } else if (arg == "--exclude") {
            if (!hasValue) return Usage("--exclude takes a path");
            options.excluded.push_back(args[++i]);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage("unknown option for pack: " + arg);
        } else {
            operands.push_back(arg);
        }
    }
    if (operands.size() != 2) return Usage("pack takes a FOLDER and an ARCHIVE");
    return zuk::Pack(operands[0], operands[1], options);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage("no command given");
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kHelp, stdout);
        return zuk::kExitOk;
    }
    if (command == "pack") return RunPack(rest);
    if (command == "list" && rest.size() == 1) return zuk::List(rest[0]);
    if (command == "cat" && rest.size() == 2) return zuk::Cat(rest[0], rest[1]);
    if (command == "extract" && rest.size() == 2) return zuk::Extract(rest[0], rest[1]);
    if (command == "verify" && rest.size() == 1) return zuk::Verify(rest[0]);
    if (command == "list" || command == "cat" || command == "extract" || command == "verify") {
        return Usage("wrong number of arguments for " + command);
    }
    return Usage("unknown command: " + command);
}
