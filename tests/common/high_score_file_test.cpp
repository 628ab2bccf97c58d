// Reading and writing the best-score files: "%d" scanning, exact content, safe replacement.
#include "common/high_score_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/base_state.h"
#include "base/log.h"
#include "support/test_support.h"

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempFolder;
using testing_support::WriteFile;

namespace {

// Stands for "the caller's own number was kept". No read case expects 777, so seeing it can only
// mean that no score came back.
constexpr int kUntouched = 777;

// One file content and what reading it must give. A null reason goes with a successful read, which
// must log nothing.
struct ReadCase {
    const char* name;
    std::optional<std::string> content;  // nullopt: no file at all
    std::optional<int> expected;         // nullopt: no score, the caller keeps its own
    const char* reason = nullptr;        // for no score: what the log says after the file's path
};

// The fixture only names the folder and does not make it. Store or WriteHighScore does that, which
// is what lets a test begin with no folders at all.
class HighScoreFile : public testing::Test {
protected:
    fs::path Folder() const { return temp_.path() / "source" / "file"; }
    fs::path File() const { return Folder() / "math.asc"; }
    std::string Path() const { return File().string(); }

    void Store(const std::string& content) {
        fs::create_directories(Folder());
        WriteFile(File(), content);
    }

    // Lists the whole folder so that a leftover temp file is noticed. The order of a
    // directory_iterator is unspecified, which does no harm while the expected list has a single
    // name.
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Folder()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // A file swapped in by a rename brings its own inode number, so an unchanged number shows that
    // the old file is still the one in place. Gives 0 when stat fails.
    static ino_t Inode(const fs::path& file) {
        struct stat info {};
        return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
    }

private:
    TempFolder temp_;
};

TEST_F(HighScoreFile, ReadsLikePercentDAndLogsWhyThereIsNoScore) {
    // Scanning skips white space, takes one optional sign and then digits, and stops at the first
    // other character, so "12abc" gives 12 while "- 5" gives nothing. A number outside int counts
    // as no score and is not clamped to the nearest limit. The 70000 digits are turned away for
    // their size, before any scanning, hence the different reason.
    const ReadCase cases[] = {
        {"plain", "12", 12},
        {"line end after", "12\n", 12},
        {"spaces before", "  12", 12},
        {"white space of all kinds", "\t\r\n\v\f 12", 12},
        {"letters after", "12abc", 12},
        {"negative", "-3", -3},
        {"plus sign", "+7", 7},
        {"leading zeros", "007", 7},
        {"largest int", "2147483647", INT_MAX},
        {"smallest int", "-2147483648", INT_MIN},
        {"empty", "", std::nullopt, "no score in it"},
        {"letters", "abc", std::nullopt, "no score in it"},
        {"sign alone", "-", std::nullopt, "no score in it"},
        {"sign then space", "- 5", std::nullopt, "no score in it"},
        {"one past int", "2147483648", std::nullopt, "no score in it"},
        {"one below int", "-2147483649", std::nullopt, "no score in it"},
        {"huge", "99999999999999999999999999", std::nullopt, "no score in it"},
        {"missing file", std::nullopt, std::nullopt, "no such file"},
        {"larger than any score file", std::string(70000, '1'), std::nullopt, "is not a readable file"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the file of the previous case, without which the "missing file" case would
        // read old content.
        fs::remove_all(Folder());
        if (c.content) Store(*c.content);
        // Empties the log, so the line count below belongs to this read alone.
        base::ResetBase();
        // Both sides fall back to the same marker, so one comparison covers a right score, a wrong
        // score, and a score where none was due.
        EXPECT_EQ(ReadHighScore(Path().c_str()).ValueOr(kUntouched), c.expected.value_or(kUntouched));
        if (c.reason == nullptr) {
            EXPECT_TRUE(base::LoggedLines().empty());
        } else {
            // --verbose says which best score was not read, and why, once.
            ASSERT_EQ(base::LoggedLines().size(), 1u);
            // Searching backwards from position 0 can match only at the very start, which makes
            // this a test for a prefix: the line must open with the path asked for.
            EXPECT_EQ(base::LoggedLines()[0].rfind("best score not read: " + Path() + ": ", 0), 0u) << base::LoggedLines()[0];
            EXPECT_NE(base::LoggedLines()[0].find(c.reason), std::string::npos) << base::LoggedLines()[0];
        }
    }
    base::ResetBase();
}

TEST_F(HighScoreFile, WriteLeavesExactlyTheNumber) {
    // The old content is longer than the new. Writing "21" over it without cutting the rest would
    // leave "21abc".
    Store("12abc");
    ASSERT_TRUE(WriteHighScore(Path().c_str(), 21).Ok());
    EXPECT_EQ(ReadFile(File()), "21");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"math.asc"});
}

TEST_F(HighScoreFile, WrittenValuesReadBack) {
    // Covers zero, both signs and both ends of int; INT_MIN has the longest text, 11 characters
    // with its sign.
    for (int value : {0, 1, -1, 99, INT_MAX, INT_MIN}) {
        ASSERT_TRUE(WriteHighScore(Path().c_str(), value).Ok());
        EXPECT_EQ(ReadFile(File()), std::to_string(value));
        EXPECT_EQ(ReadHighScore(Path().c_str()).ValueOr(kUntouched), value);
    }
}

TEST_F(HighScoreFile, WriteCreatesMissingFolders) {
    // Not even the outer source folder exists, so the write has to make two levels, source and
    // then file.
    ASSERT_FALSE(fs::exists(Folder().parent_path()));
    ASSERT_TRUE(WriteHighScore(Path().c_str(), 5).Ok());
    EXPECT_EQ(ReadFile(File()), "5");
}

// The verdict page writes on every frame: the same number must not replace the file again,
// but any other bytes around the same number must still be put right.
TEST_F(HighScoreFile, RewritesOnlyWhenTheBytesDiffer) {
    Store("21");
    const ino_t before = Inode(File());
    ASSERT_TRUE(WriteHighScore(Path().c_str(), 21).Ok());
    EXPECT_EQ(Inode(File()), before) << "a file holding the value was replaced";

    // The first four read back as 21, so comparing numbers would wrongly leave them alone; only
    // comparing bytes finds the difference. "2" and "212" catch a comparison that stops at the
    // shorter text, and the empty file has no number to compare.
    for (const char* content : {"21\n", " 21", "021", "21abc", "2", "212", ""}) {
        SCOPED_TRACE(testing::Message() << "held \"" << content << "\"");
        Store(content);
        ASSERT_TRUE(WriteHighScore(Path().c_str(), 21).Ok());
        EXPECT_EQ(ReadFile(File()), "21");
    }
}

TEST_F(HighScoreFile, WriteProtectionKeepsTheOldFile) {
    struct Case {
        const char* name;
        bool folderProtected;
    };
    // Under POSIX a rename over a file needs write permission on its folder, not on the file. The
    // "file" case therefore shows that the file's own protection is respected too, and does not
    // merely follow from the folder's.
    for (const Case c : {Case{"file", false}, Case{"folder", true}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        Store("12");
        const fs::path protectedPath = c.folderProtected ? Folder() : File();
        fs::permissions(protectedPath,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        base::ResetBase();
        const base::Result<> written = WriteHighScore(Path().c_str(), 30);
        // Write permission comes back before anything is checked, because the next round and the
        // fixture's clean-up must be able to delete inside the folder.
        fs::permissions(protectedPath, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_FALSE(written.Ok());
        EXPECT_NE(written.Reason().find("write-protected"), std::string::npos) << written.Reason();
        ASSERT_EQ(base::LoggedLines().size(), 1u) << "a refused write is logged";
        // The caller and the log are given the same reason, so neither tells less than the other.
        EXPECT_NE(base::LoggedLines()[0].find(written.Reason()), std::string::npos) << base::LoggedLines()[0];
        EXPECT_EQ(ReadFile(File()), "12");
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{"math.asc"});
    }
}

TEST_F(HighScoreFile, LeftoverTempFileFromAKilledWriteIsReused) {
    Store("12");
    // The temp file has one fixed name, so a leftover is met again by the next write. Its "9" must
    // neither block that write nor end up as the score, and the file must be gone afterwards.
    WriteFile(Folder() / "math.asc.tmp", "9");
    ASSERT_TRUE(WriteHighScore(Path().c_str(), 13).Ok());
    EXPECT_EQ(ReadFile(File()), "13");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"math.asc"});
}

}  // namespace
