// The usage texts. tools/zuk/zuk.1 says the same at more length; change both together.
#include "zuk_help.h"

namespace zuk {

// Holds the usage texts as string literals and picks one by command name. The overview is used
// directly by its own name, while the per-command pages are private to this file and leave it only
// through CommandHelp. The header has to be included before the definition below: a const pointer
// at namespace scope is otherwise visible in its own file only, and the extern declaration there
// opens it to others. The option names and ranges quoted in the texts are checked separately by
// the command-line code, so both have to change together.
const char* const kOverviewHelp =
    "usage: zuk COMMAND [OPTIONS] ARGUMENTS...\n"
    "\n"
    "  pack     pack a folder tree into an archive\n"
    "  list     list the members of an archive\n"
    "  cat      write one member's bytes to standard output\n"
    "  extract  write every member below a folder\n"
    "  verify   check that every member unpacks\n"
    "  help     show the usage of a command (zuk help pack)\n"
    "\n"
    "  zuk --help, -h   this text        zuk --version   the tool's version\n"
    "\n"
    "'zuk COMMAND --help' shows a command's options. '--' ends the options.\n"
    "Exit status: 0 success, 1 the operation failed, 2 wrong usage.\n";

namespace {

// RunPack in zuk_main.cpp enforces the 0 to 4 range and the tie between code page and format
// version, and its error messages repeat them.
const char* const kPackHelp =
    "usage: zuk pack [OPTIONS] FOLDER ARCHIVE\n"
    "Packs the tree below FOLDER into ARCHIVE (written as ARCHIVE.part, then renamed).\n"
    "\n"
    "  --format-version N  archive format 0 to 4 (default 4; 0 and 1 never pack)\n"
    "  --code-page N       code page of the names: 932 (default), 936, 949 or 950;\n"
    "                      needs format version 4\n"
    "  --store             store every file without packing\n"
    "  --exclude PATH      leave out PATH (relative to FOLDER, file or folder); repeatable\n"
    "\n"
    "Names are stored in the code page; a name that does not convert is an error. ARCHIVE\n"
    "may not lie inside FOLDER unless it is excluded. Progress is shown on standard error\n"
    "when it is a terminal.\n";

const char* const kListHelp =
    "usage: zuk list [-l] ARCHIVE\n"
    "Prints every file member, one path per line in UTF-8.\n"
    "\n"
    "  -l, --long  folders too, with size, packed size (or \"stored\"), time (UTC) and path\n"
    "\n"
    "Order: by path, folder by folder, names compared byte by byte in UTF-8. Control\n"
    "characters, '\\', '/' and undecodable bytes in names print as \\xNN, and a name \".\"\n"
    "or \"..\" prints as \\x2E or \\x2E\\x2E.\n";

const char* const kCatHelp =
    "usage: zuk cat ARCHIVE MEMBER\n"
    "Writes a member's bytes to standard output.\n"
    "\n"
    "MEMBER is UTF-8 with '/' or '\\' between folders; letters a to z match either case.\n"
    "A leading './' and doubled separators are allowed, and so is the game's own path with\n"
    "the archive's name as its first folder (source/画像/黒板.png in source.zuk).\n";

// A folder member whose place already holds a real folder does not count as taken: FirstConflict
// in zuk_extract.cpp passes over it.
const char* const kExtractHelp =
    "usage: zuk extract [--force] ARCHIVE FOLDER\n"
    "Writes every member below FOLDER (created if missing) with its stored times.\n"
    "\n"
    "  -f, --force  overwrite files that already exist\n"
    "\n"
    "Without --force nothing is written when any member's place is taken; the first such\n"
    "place is named. A member whose name would leave FOLDER or pass through a link is not\n"
    "extracted. Each file is written to a temporary name and renamed into place.\n";

const char* const kVerifyHelp =
    "usage: zuk verify ARCHIVE\n"
    "Reads and unpacks every member, one at a time, and names each bad one with its reason.\n"
    "Exits 1 if any member is bad.\n";

}  // namespace

// Compares the whole name, case included, so "Pack" gives null. RunCommand prints the result
// without a null test, so each command in its table needs a line here.
const char* CommandHelp(std::string_view command) {
    if (command == "pack") return kPackHelp;
    if (command == "list") return kListHelp;
    if (command == "cat") return kCatHelp;
    if (command == "extract") return kExtractHelp;
    if (command == "verify") return kVerifyHelp;
    if (command == "help") return "usage: zuk help [COMMAND]\nShows the usage of zuk, or of one command.\n";
    // main turns this null into a usage error with exit status 2.
    return nullptr;
}

}  // namespace zuk
