// The one helper every saved file goes through: what it writes, what it refuses and why, and
// that a refusal or a read never costs a byte of what was already kept.
#include "base/saved_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::Snapshot;
using testing_support::WriteFile;

// Drops the bytes and keeps only success or the reason, so that a read fits the same
// base::Result<> slot as the writes in the case tables below.
base::Result<> Read(const fs::path& file, std::size_t largest) {
    const base::Result<saved::SavedBytes> read = saved::ReadSavedFile(file.string(), largest);
    if (!read) return base::Failure{read.Reason()};
    return base::Done{};
}

// GoogleTest builds a new fixture object for each test, so each test has a temp folder of its own;
// loops within one test must clear up between their cases themselves.
class SavedFile : public testing::Test {
protected:
    fs::path Root() const { return temp_.path(); }

    // What a player already has: it must come through every failure untouched.
    void LayKeptData() const {
        WriteFile(Root() / "math.asc", "21");
        // The last row stops in the middle of its date and has no line end, like a write that was
        // cut short. A call that tidied the tail on its way to failing would therefore show up as
        // a changed file.
        WriteFile(Root() / "history.csv", "finished_at,drill,score,best_before\n2026-12-1");
    }

private:
    testing_support::TempFolder temp_;
};

TEST_F(SavedFile, FailuresSayWhyAndLoseNothing) {
    struct Case {
        const char* name;
        // Runs after the kept data is laid and before the snapshot is taken, so the obstacle
        // itself is also among the things that must not change.
        std::function<void(const fs::path&)> lay;             // what stands in the way
        std::function<base::Result<>(const fs::path&)> write;  // the call that must fail
        const char* reasonHolds;                               // the reason names this
    };
    // With a plain file called blocked, no folder can be made at or below that path, so
    // blocked/yume-math/math.asc fails at its parent folders, before any file of that name could
    // be opened.
    const auto fileInTheWay = [](const fs::path& root) { WriteFile(root / "blocked", "not a folder"); };
    // The inner folder keeps scores.asc from being empty: a plain remove cannot clear it out of
    // the way, and losing it would show in the snapshot.
    const auto folderInTheWay = [](const fs::path& root) { fs::create_directories(root / "scores.asc" / "inside"); };
    // Each reason must name the thing that stood in the way, not merely report a failure. The size
    // case reads the kept history of 45 bytes with a limit of 8, so its reason has to give the
    // limit.
    const Case cases[] = {
        {"replace: folder not makeable, a file in its way", fileInTheWay,
         [](const fs::path& root) { return saved::ReplaceFile((root / "blocked/yume-math/math.asc").string(), "3"); },
         "blocked"},
        {"append: folder not makeable, a file in its way", fileInTheWay,
         [](const fs::path& root) {
             return saved::AppendRows((root / "blocked/yume-math/history.csv").string(), "head", "row\n");
         },
         "blocked"},
        {"make folders: a file where the folder should be", fileInTheWay,
         [](const fs::path& root) { return saved::MakeFolders((root / "blocked").string()); }, "not a folder"},
        {"replace: a folder where the file should be", folderInTheWay,
         [](const fs::path& root) { return saved::ReplaceFile((root / "scores.asc").string(), "3"); }, "scores.asc"},
        {"append: a folder where the file should be", folderInTheWay,
         [](const fs::path& root) { return saved::AppendRows((root / "scores.asc").string(), "", "row\n"); },
         "scores.asc"},
        {"read: a folder where the file should be", folderInTheWay,
         [](const fs::path& root) { return Read(root / "scores.asc", 64); }, "scores.asc"},
        {"read: larger than allowed", [](const fs::path&) {},
         [](const fs::path& root) { return Read(root / "history.csv", 8); }, "at most 8 bytes"},
        {"sync folder: no such folder", [](const fs::path&) {},
         [](const fs::path& root) { return saved::SyncFolder((root / "missing").string()); }, "missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty folder, otherwise the blocked file or the scores.asc
        // folder of an earlier case would still be there for the later ones.
        fs::remove_all(Root());
        fs::create_directories(Root());
        LayKeptData();
        c.lay(Root());
        // The snapshot maps each path to its content, with "/" standing for a folder, so comparing
        // two of them catches changed bytes, lost files, and also stray temp files or half-made
        // folders.
        const auto before = Snapshot(Root());

        const base::Result<> result = c.write(Root());
        EXPECT_FALSE(result.Ok());
        // Looks for the fragment anywhere in the reason, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(result.Reason().find(c.reasonHolds), std::string::npos) << result.Reason();
        EXPECT_EQ(Snapshot(Root()), before) << "a failed call changed what was kept";
    }
}

TEST_F(SavedFile, ReadingLeavesEvenATornFileAsItWas) {
    LayKeptData();
    const auto before = Snapshot(Root());
    // The limit of 1024 is far above the 45 bytes held, so size plays no part here and only the
    // torn last row is in question.
    const base::Result<saved::SavedBytes> read = saved::ReadSavedFile((Root() / "history.csv").string(), 1024);
    ASSERT_TRUE(read.Ok()) << read.Reason();
    EXPECT_TRUE(read->found);
    // The unfinished row is handed back as it stands. Cutting it is left to AppendRows, which does
    // so only when new rows are about to follow.
    EXPECT_EQ(read->bytes, "finished_at,drill,score,best_before\n2026-12-1");
    EXPECT_EQ(Snapshot(Root()), before);

    // A file that does not exist is a successful read with found set to false, which lets a caller
    // tell "nothing saved yet" from a read that failed with a reason.
    const base::Result<saved::SavedBytes> missing = saved::ReadSavedFile((Root() / "facts.csv").string(), 1024);
    ASSERT_TRUE(missing.Ok()) << missing.Reason();
    EXPECT_FALSE(missing->found);
    EXPECT_EQ(missing->bytes, "");
    EXPECT_FALSE(fs::exists(Root() / "facts.csv")) << "a read made the file";
}

TEST_F(SavedFile, AppendsWholeRowsAfterTheHeaderAndCutsOnlyATornTail) {
    // Everything after the last line end counts as torn. "a\nb" is cut to "a\n" and the rows
    // follow, without a header because a complete line is still there. "ab" has no line end, so
    // nothing remains, and the file is treated like a new one and gets its header. An empty header
    // means none is written.
    const struct {
        const char* name;
        const char* held;  // nullptr: no file yet
        const char* header;
        const char* expected;
    } cases[] = {
        {"new file gets the header", nullptr, "h", "h\nr1\nr2\n"},
        {"no header asked", nullptr, "", "r1\nr2\n"},
        {"complete lines are kept", "a\nb\n", "h", "a\nb\nr1\nr2\n"},
        {"a torn tail is cut", "a\nb", "h", "a\nr1\nr2\n"},
        {"no line end at all: starts again", "ab", "h", "h\nr1\nr2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = Root() / "deeper" / "rows.csv";
        // Removes the folder as well as the file, so the cases with nothing held also show that
        // AppendRows makes the missing parent folder.
        fs::remove_all(Root() / "deeper");
        if (c.held != nullptr) {
            fs::create_directories(file.parent_path());
            WriteFile(file, c.held);
        }
        const base::Result<> appended = saved::AppendRows(file.string(), c.header, "r1\nr2\n");
        ASSERT_TRUE(appended.Ok()) << appended.Reason();
        EXPECT_EQ(ReadFile(file), c.expected);
    }
}

TEST_F(SavedFile, ReplaceMakesTheFoldersAndLeavesNoTempFile) {
    const fs::path file = Root() / "a" / "b" / "fullscreen";
    ASSERT_TRUE(saved::ReplaceFile(file.string(), "1").Ok());
    // The second call meets an existing file, so both ways are covered: creating the file along
    // with its folders, and putting new content in place of old.
    ASSERT_TRUE(saved::ReplaceFile(file.string(), "0").Ok());
    EXPECT_EQ(ReadFile(file), "0");
    // Compares the whole tree and not just the file: two folders and one file are all that may
    // exist, so a temp file left behind would be a fourth entry and fail.
    EXPECT_EQ(Snapshot(Root()), (std::map<std::string, std::string>{{"a", "/"}, {"a/b", "/"}, {"a/b/fullscreen", "0"}}));
}

}  // namespace

// A browser copies the player's files to its storage when told a sync happened: every write that
// reaches the disk tells it (once the file's bytes, once more for a new name in its folder), and
// a refused write or a read tells it nothing, so nothing half-made is copied out.
namespace {
// HearSync takes no arguments and has no object to count in, so the count lives at namespace scope
// and must be set to zero before each case.
int syncsHeard = 0;
void HearSync() { ++syncsHeard; }
}  // namespace

TEST_F(SavedFile, EverySyncedWriteTellsTheListenerAndNothingElseDoes) {
    saved::SetSyncListener(&HearSync);
    // The order matters: the first case writes the math.asc that the read then opens, so the read
    // is silent even with real bytes to fetch. The refused write aims below /dev/null, which is a
    // device and not a folder, so no folder can be made there.
    const struct {
        const char* what;
        std::function<base::Result<>()> write;
        bool heard;
    } cases[] = {
        {"a replaced file", [&] { return saved::ReplaceFile((Root() / "a" / "math.asc").string(), "12"); }, true},
        {"appended rows", [&] { return saved::AppendRows((Root() / "a" / "h.csv").string(), "head", "1\n"); }, true},
        {"a read", [&] { return Read(Root() / "a" / "math.asc", 64); }, false},
        {"a refused write", [&] { return saved::ReplaceFile("/dev/null/yume-math/math.asc", "12"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        syncsHeard = 0;
        (void)c.write();
        // Checks only whether the listener was called, since the number of calls depends on
        // whether the write also put a new name in a folder.
        EXPECT_EQ(syncsHeard > 0, c.heard);
    }
    // The listener is not held by the fixture, so it would stay set after this test and go on
    // counting the writes of later ones.
    saved::SetSyncListener(nullptr);
}
