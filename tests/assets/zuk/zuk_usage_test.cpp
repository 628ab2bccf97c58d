// zuk's command line: help for each command, the version, "--", the usage errors, what pack
// refuses or warns about, and the counts its summaries print.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "archive_fixtures.h"
#include "support/test_support.h"
#include "zuk_run.h"

namespace fs = std::filesystem;
using namespace archive_fixtures;
using testing_support::TempFolder;
using zuk_run::Quoted;
using zuk_run::Zuk;

// Checks the command line's contract by running the tool on tables of cases, each pairing
// arguments with the exit code and text expected. Help goes to standard output with code 0, and
// wrong usage goes to standard error as one line with code 2. The later tests pack small trees
// made for them and compare the warnings, refusals and summary counts, as well as which files
// exist afterwards. The tables carry the expectations, so a new case is usually one more row.
TEST(ZukUsage, EveryFormOfHelpPrintsThatCommandsUsageToStandardOutput) {
    const struct {
        std::string arguments;
        std::string firstLine;
    } cases[] = {
        {"--help", "usage: zuk COMMAND"}, {"-h", "usage: zuk COMMAND"}, {"help", "usage: zuk COMMAND"},
        {"help pack", "usage: zuk pack"}, {"pack --help", "usage: zuk pack"}, {"pack -h", "usage: zuk pack"},
        {"help list", "usage: zuk list"}, {"list --help", "usage: zuk list"}, {"list -h a.zuk", "usage: zuk list"},
        {"help cat", "usage: zuk cat"}, {"cat --help", "usage: zuk cat"},
        {"help extract", "usage: zuk extract"}, {"extract -h", "usage: zuk extract"},
        {"help verify", "usage: zuk verify"}, {"verify --help", "usage: zuk verify"},
    };
    for (const auto& c : cases) {
        const zuk_run::Result result = Zuk(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the output begins with the expected line.
        EXPECT_EQ(result.output.rfind(c.firstLine, 0), 0u) << c.arguments << ": " << result.output;
        EXPECT_EQ(result.errors, "") << c.arguments;
    }
    const zuk_run::Result version = Zuk("--version");
    EXPECT_EQ(version.exitCode, 0);
    // regex_match has to cover the whole output, so only a single line such as "zuk 1.2.3" with
    // its newline passes.
    EXPECT_TRUE(std::regex_match(version.output, std::regex("zuk [0-9]+\\.[0-9]+\\.[0-9]+\n"))) << version.output;
}

TEST(ZukUsage, WrongUsageIsOneLineWithItsReasonAndExitCodeTwo) {
    // The reason is a fragment looked for anywhere in the message. For "pack --version 3 a b" it
    // is enough that the message names --format-version.
    const struct {
        std::string arguments;
        std::string reason;
    } cases[] = {
        {"", "no command given"},
        {"frobnicate", "unknown command frobnicate"},
        {"help frobnicate", "no command frobnicate"},
        {"pack --version 3 a b", "--format-version"},
        {"pack --format-version 5 a b", "--format-version takes 0 to 4"},
        {"pack --code-page 1252 a b", "--code-page takes 932, 936, 949 or 950"},
        {"pack --format-version 3 --code-page 936 a b", "--code-page needs --format-version 4"},
        {"pack --exclude", "--exclude needs a value"},
        {"pack a", "pack takes a FOLDER and an ARCHIVE"},
        {"list --force a.zuk", "unknown option --force for list"},
        {"extract --long a.zuk out", "unknown option --long for extract"},
        {"cat a.zuk", "wrong number of arguments for cat"},
        {"verify", "wrong number of arguments for verify"},
    };
    for (const auto& c : cases) {
        const zuk_run::Result result = Zuk(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.errors.rfind("zuk: ", 0), 0u) << c.arguments;
        EXPECT_NE(result.errors.find(c.reason), std::string::npos) << c.arguments << ": " << result.errors;
        // Exactly one newline means the reason is not followed by the usage text.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
        EXPECT_EQ(result.output, "") << c.arguments;
    }
}

TEST(ZukUsage, DoubleDashEndsTheOptions) {
    TempFolder temp;
    WriteBytes(temp.path() / "a.zuk", MakeArchive({File("-l", "a member named like an option")}));
    const std::string archive = Quoted(temp.path() / "a.zuk");
    // After "--" the argument "-l" is taken as the member's name, although it looks like an
    // option.
    EXPECT_EQ(Zuk("cat " + archive + " -- -l").output, "a member named like an option");
    const zuk_run::Result list = Zuk("list -- -l");
    EXPECT_EQ(list.exitCode, 1);  // "-l" is the archive's name now, and there is none
    EXPECT_EQ(list.errors, "zuk: -l: no such file\n");
}

TEST(ZukPack, RefusesToPackItsOwnArchiveAndWarnsAboutAnExcludeThatMatchesNothing) {
    TempFolder temp;
    const fs::path tree = temp.path() / "tree";
    WriteBytes(tree / "a.txt", Bytes("a"));
    WriteBytes(tree / "sub/b.txt", Bytes("b"));
    fs::create_directories(tree / "empty");
    // The tree holds a.txt and sub/b.txt, and the folders sub and empty, hence 2 files and 2
    // folders. Excluding sub/ leaves a.txt and empty: 1 file, 1 folder, 1 byte. The path through
    // ".." shows that the archive's place is judged after resolving it. Excluding out.zuk must
    // give no warning, even though that file does not exist before the run.
    const struct {
        std::string label;
        std::string options;
        fs::path archive;
        int exitCode;
        std::string error;   // expected in standard error; "" for none at all
        std::string output;  // expected in standard output
    } cases[] = {
        {"inside", "", tree / "out.zuk", 1, "is inside the folder being packed", ""},
        {"inside, deeper", "", tree / "sub/out.zuk", 1, "is inside the folder being packed", ""},
        {"inside through ..", "", tree / "sub/../out.zuk", 1, "is inside the folder being packed", ""},
        {"inside but excluded", "--exclude out.zuk ", tree / "out.zuk", 0, "", "2 files and 2 folders"},
        {"beside", "", temp.path() / "beside.zuk", 0, "", "2 files and 2 folders"},
        {"exclude matching nothing", "--exclude nothing/here ", temp.path() / "n.zuk", 0,
         "zuk: warning: --exclude nothing/here matched nothing\n", "2 files and 2 folders"},
        {"exclude a folder", "--exclude sub/ ", temp.path() / "s.zuk", 0, "", "1 file and 1 folder, 1 byte packed"},
    };
    for (const auto& c : cases) {
        const zuk_run::Result result = Zuk("pack " + c.options + Quoted(tree) + " " + Quoted(c.archive));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        // Searching for an empty string succeeds in any text, so expecting no message needs an
        // exact comparison.
        if (c.error.empty()) {
            EXPECT_EQ(result.errors, "") << c.label;  // no progress when standard error is no terminal
        } else {
            EXPECT_NE(result.errors.find(c.error), std::string::npos) << c.label << ": " << result.errors;
        }
        EXPECT_NE(result.output.find(c.output), std::string::npos) << c.label << ": " << result.output;
        // The archive exists exactly when pack succeeded, so a refusal must not leave one in the
        // tree.
        EXPECT_EQ(fs::exists(c.archive), c.exitCode == 0) << c.label;
        // No ".part" file may remain beside the archive, whether pack succeeded or refused.
        EXPECT_FALSE(fs::exists(c.archive.string() + ".part")) << c.label;
        // The cases share one tree. An out.zuk left inside it would be packed by the next case,
        // and "beside" would count 3 files instead of 2.
        if (c.exitCode == 0) fs::remove(c.archive);
    }
}

TEST(ZukSummaries, EachCountAgreesWithItsNumber) {
    // The rows cover 0, 1 and 2, because zero takes the plural as two does: "0 folders" and "0
    // bytes", but "1 file". In "two of each" the second file is empty, so 2 files still make 2
    // bytes.
    const struct {
        std::string label;
        std::vector<std::pair<std::string, std::string>> files;  // path in the tree, contents
        std::string packed;                                      // pack's summary, after the archive's name
        std::string verified;                                    // verify's
    } cases[] = {
        {"one of each", {{"sub/a.txt", "a"}}, "1 file and 1 folder, 1 byte packed into ", "1 file, 1 byte, 0 bad"},
        {"two of each", {{"x/a.txt", "ab"}, {"y/b.txt", ""}}, "2 files and 2 folders, 2 bytes packed into ",
         "2 files, 2 bytes, 0 bad"},
        {"none of some", {{"a.txt", ""}}, "1 file and 0 folders, 0 bytes packed into ", "1 file, 0 bytes, 0 bad"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps the files of one row out of the next row's counts.
        TempFolder temp;
        for (const auto& [path, contents] : c.files) WriteBytes(temp.path() / "tree" / path, Bytes(contents));
        const fs::path archive = temp.path() / "a.zuk";
        const zuk_run::Result pack = Zuk("pack " + Quoted(temp.path() / "tree") + " " + Quoted(archive));
        // Only the start of the output is compared, up to "packed into "; the 2 counts the ": "
        // after the archive's name. What follows is left open.
        EXPECT_EQ(pack.output.substr(0, archive.string().size() + 2 + c.packed.size()), archive.string() + ": " + c.packed) << c.label;
        // Here the whole output is compared, newline included. Verify's summary counts files and
        // bytes but no folders.
        EXPECT_EQ(Zuk("verify " + Quoted(archive)).output, archive.string() + ": " + c.verified + "\n") << c.label;
    }
}
