// zuk extract where a fault would hurt: a destination it cannot make, files already in place,
// links in the way, stored times, and no temporary file left behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "archive_fixtures.h"
#include "support/test_support.h"
#include "zuk_run.h"

namespace fs = std::filesystem;
using namespace archive_fixtures;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;
using zuk_run::Quoted;
using zuk_run::Zuk;

namespace {

// 2001-09-09 01:46:40 UTC (Unix time 1000000000) as a Windows FILETIME.
constexpr std::uint64_t kStoredTime = (1000000000ull + 11644473600ull) * 10000000ull;

// Works on its own copy of the entry, so a temporary from File can be stamped and put straight
// into the list given to MakeArchive.
assets::ArchiveInputEntry Timed(assets::ArchiveInputEntry entry) {
    entry.writeTime = kStoredTime;
    return entry;
}

fs::path MakeSmallArchive(const fs::path& folder) {
    // The folder gets an entry of its own so that it too carries the stored time; the times test
    // checks 画像 as well as the files.
    assets::ArchiveInputEntry folderEntry{"画像", true, {}, kStoredTime, {}};
    WriteBytes(folder / "small.zuk", MakeArchive({Timed(File("画像/黒板.png", PatternedBytes(4000, 41))),
                                                  Timed(File("a.txt", "from the archive")), folderEntry}));
    return folder / "small.zuk";
}

// Folders are listed along with files, as paths relative to the given folder with forward slashes.
// Comparing the whole set exposes a leftover file whatever its name.
std::set<std::string> FilesBelow(const fs::path& folder) {
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        files.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return files;
}

}  // namespace

TEST(ZukExtract, ADestinationThatCannotBeMadeIsOneClearError) {
    TempFolder temp;
    const fs::path archive = MakeSmallArchive(temp.path());
    WriteFile(temp.path() / "a-file", "in the way");
    // The first destination is itself a file and the second would need a folder inside that file,
    // so neither can be created.
    for (const fs::path& destination : {temp.path() / "a-file", temp.path() / "a-file/below"}) {
        const zuk_run::Result result = Zuk("extract " + Quoted(archive) + " " + Quoted(destination));
        EXPECT_EQ(result.exitCode, 1) << destination;
        EXPECT_EQ(result.errors.rfind("zuk: " + destination.string() + ": cannot create the folder", 0), 0u) << result.errors;
        // The prefix check above would still pass if more lines followed, so the newlines are
        // counted too.
        EXPECT_EQ(std::count(result.errors.begin(), result.errors.end(), '\n'), 1) << result.errors;
    }
    EXPECT_EQ(ReadFile(temp.path() / "a-file"), "in the way");
}

TEST(ZukExtract, AnExistingFileIsLeftAloneUnlessForced) {
    TempFolder temp;
    const fs::path archive = MakeSmallArchive(temp.path());
    const fs::path out = temp.path() / "out";
    fs::create_directories(out / "画像");  // an existing folder is no conflict
    WriteFile(out / "a.txt", "mine");
    fs::create_directories(temp.path() / "elsewhere");
    WriteFile(temp.path() / "elsewhere/target", "not to be touched");
    const struct {
        std::string label;
        std::string options;
        int exitCode;
        std::string aText;  // a.txt afterwards
        bool pictureWritten;
    } cases[] = {
        {"refused", "", 1, "mine", false},
        {"forced", "--force ", 0, "from the archive", true},
        {"forced again, short", "-f ", 0, "from the archive", true},
    };
    // The cases share one output folder and depend on their order: the refusal must find "mine" in
    // place, the first forced run replaces it, and the second forced run meets both files already
    // extracted.
    for (const auto& c : cases) {
        const zuk_run::Result result = Zuk("extract " + c.options + Quoted(archive) + " " + Quoted(out));
        EXPECT_EQ(result.exitCode, c.exitCode) << c.label;
        EXPECT_EQ(ReadFile(out / "a.txt"), c.aText) << c.label;
        // Nothing stands in the picture's way, yet the refused run must not write it: one conflict
        // stops the whole extraction, not just the member concerned.
        EXPECT_EQ(fs::exists(out / "画像/黒板.png"), c.pictureWritten) << c.label;
        if (c.exitCode == 1) {
            EXPECT_EQ(result.errors, "zuk: " + (out / "a.txt").string() + ": already exists (--force overwrites it); nothing extracted\n");
        }
    }
    // A link in a member's place is replaced by the member, never written through.
    fs::remove(out / "a.txt");
    fs::create_symlink(temp.path() / "elsewhere/target", out / "a.txt");
    // The link counts as an existing file, so without --force it is refused just as a plain file
    // was.
    EXPECT_EQ(Zuk("extract " + Quoted(archive) + " " + Quoted(out)).exitCode, 1);
    EXPECT_EQ(Zuk("extract --force " + Quoted(archive) + " " + Quoted(out)).exitCode, 0);
    // This looks at the link itself, whereas ReadFile follows it: text written through a surviving
    // link would read back correctly on the next line.
    EXPECT_FALSE(fs::is_symlink(out / "a.txt"));
    EXPECT_EQ(ReadFile(out / "a.txt"), "from the archive");
    EXPECT_EQ(ReadFile(temp.path() / "elsewhere/target"), "not to be touched");
    EXPECT_EQ(FilesBelow(out), (std::set<std::string>{"a.txt", "画像", "画像/黒板.png"}));  // no temporary left
}

TEST(ZukExtract, StoredTimesAreRestoredOnFilesAndFolders) {
    TempFolder temp;
    const fs::path archive = MakeSmallArchive(temp.path());
    ASSERT_EQ(Zuk("extract " + Quoted(archive) + " " + Quoted(temp.path() / "out")).exitCode, 0);
    // Creating a file inside a folder changes the folder's own modification time, so 画像 passes
    // only if its time is set after its contents are written.
    for (const char* path : {"a.txt", "画像/黒板.png", "画像"}) {
        struct stat status {};
        ASSERT_EQ(stat((temp.path() / "out" / path).c_str(), &status), 0) << path;
        // FILETIME counts 100 ns ticks from 1601: (1000000000 + 11644473600) * 10000000 =
        // 126444736000000000 is stored, and extraction must turn it back into 1000000000 whole
        // seconds.
        EXPECT_EQ(status.st_mtim.tv_sec, 1000000000) << path;
    }
    const zuk_run::Result list = Zuk("list -l " + Quoted(archive));
    EXPECT_NE(list.output.find("2001-09-09 01:46:40  a.txt"), std::string::npos) << list.output;
}

TEST(ZukExtract, ANameAtTheSystemsLimitStillGoesThroughItsTemporaryFile) {
    TempFolder temp;
    // The limit counts bytes: 251 + 4 = 255. A temporary name made by adding anything to this one
    // would be too long for the system to create.
    const std::string longName = std::string(251, 'n') + ".txt";  // 255 bytes, the most a name may have
    WriteBytes(temp.path() / "long.zuk", MakeArchive({File(longName, "long")}));
    EXPECT_EQ(Zuk("extract " + Quoted(temp.path() / "long.zuk") + " " + Quoted(temp.path() / "out")).exitCode, 0);
    EXPECT_EQ(ReadFile(temp.path() / "out" / longName), "long");
}
