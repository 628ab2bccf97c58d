// Where the game finds its data and where a player's scores go.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/user_folder.h"
#include "common/common_state.h"
#include "common/saved_folders.h"
#include "common/settings.h"
#include "platform/desktop.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;
using testing_support::WriteFile;

// Sets an environment variable for the scope and restores what was there.
class EnvironmentValue {
public:
    EnvironmentValue(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) previous_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvironmentValue() {
        if (previous_) {
            setenv(name_, previous_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> previous_;
};

// An install tree: prefix/games/ (the executable's folder) with the data under share/games,
// and a working folder and a portable run folder beside it.
class DataFolders : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(bin());
        fs::create_directories(root() / "share/games/yume-math/source/file");
        fs::create_directories(root() / "elsewhere");
        fs::create_directories(root() / "run/source");
        fs::create_directories(root() / "packed");
        WriteFile(root() / "packed/source.zuk", "zuk");
    }
    fs::path root() const { return temp.path(); }
    fs::path bin() const { return root() / "games"; }

    std::optional<std::string> Find(const std::string& requested, const fs::path& working,
                                    std::vector<std::string>& tried) {
        return FindDataFolder({requested, working.string(), bin().string()}, tried);
    }

    TempFolder temp;
};

TEST_F(DataFolders, FirstFolderHoldingTheDataWins) {
    struct Case {
        const char* name;
        std::string requested;
        fs::path working;
        std::optional<fs::path> expected;
        size_t tried;
    };
    const Case cases[] = {
        {"installed, started elsewhere", "", root() / "elsewhere", root() / "share/games/yume-math", 4},
        {"run folder as working folder", "", root() / "run", root() / "run", 1},
        {"packed folder as working folder", "", root() / "packed", root() / "packed", 1},
        {"requested folder taken alone", (root() / "packed").string(), root() / "run", root() / "packed", 1},
        {"requested folder without data", (root() / "elsewhere").string(), root() / "run", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> tried;
        const std::optional<std::string> found = Find(c.requested, c.working, tried);
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
        EXPECT_EQ(found.value_or(""), c.expected ? c.expected->string() : "") << c.name;
        EXPECT_EQ(tried.size(), c.tried) << c.name;
    }
}

TEST_F(DataFolders, WithoutDataEveryFolderTriedIsNamedInOrder) {
    fs::remove_all(root() / "share");
    std::vector<std::string> tried;
    EXPECT_FALSE(Find("", root() / "elsewhere", tried));
    const std::vector<std::string> expected = {(root() / "elsewhere").string(), bin().string(),
                                               (root() / "share/yume-math").string(),
                                               (root() / "share/games/yume-math").string()};
    EXPECT_EQ(tried, expected);
}

// main tells the player, once; the search itself prints nothing and stays where it was.
TEST_F(DataFolders, EnteringNoDataFolderGivesTheReasonAndPrintsNothing) {
    const fs::path before = fs::current_path();
    testing::internal::CaptureStderr();
    const base::Result<> entered = EnterDataFolder((root() / "elsewhere").string());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(entered.Reason(), "no game data (source/ or source.zuk) in " + (root() / "elsewhere").string());
    EXPECT_EQ(fs::current_path(), before);
}

TEST(PerUserFolder, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/tmp/xdg", "/home/yume", "/tmp/xdg/yume-math"},
        {nullptr, "/home/yume", "/home/yume/.local/share/yume-math"},
        {"relative/xdg", "/home/yume", "/home/yume/.local/share/yume-math"},
        {"", "/home/yume", "/home/yume/.local/share/yume-math"},
    };
    for (const Case& c : cases) {
        EnvironmentValue dataHome("XDG_DATA_HOME", c.dataHome);
        EnvironmentValue home("HOME", c.home);
        EXPECT_EQ(PerUserFolder(), c.expected) << (c.dataHome ? c.dataHome : "(unset)");
    }
}

TEST_F(DataFolders, PortableRunFoldersKeepTheirScoresElseThePlayersFolder) {
    const std::string perUser = (root() / "xdg/yume-math").string();
    EXPECT_EQ(ScoreFolderFor((root() / "run").string(), perUser), (root() / "run/source/file").string());
    EXPECT_EQ(ScoreFolderFor((root() / "packed").string(), perUser), (root() / "packed/source/file").string());
    EXPECT_EQ(ScoreFolderFor(bin().string(), perUser), perUser) << "an installed game";
    EXPECT_EQ(ScoreFolderFor("", perUser), perUser) << "executable's folder unknown";
}

// UseUserFolders sets process-wide state: the saved folders, the start mode and the listener.
// Each test starts from the defaults and leaves them so.
class PlayerFolders : public testing::Test {
protected:
    void TearDown() override {
        ResetCommon();
        platform::SetStartFullscreen(false);
        platform::SetFullscreenListener(nullptr);
    }
    fs::path PerUser() const { return temp.path() / "yume-math"; }
    fs::path Flag() const { return PerUser() / "fullscreen"; }
    fs::path SettingsFile() const { return PerUser() / "settings"; }  // beside the first player's files

    TempFolder temp;
    EnvironmentValue dataHome{"XDG_DATA_HOME", temp.path().c_str()};
};

TEST_F(PlayerFolders, HistoryLivesInTheSameFolderAsTheScores) {
    EXPECT_EQ(HistoryFolder(), "source/file") << "before main sets the folders: the data folder's own";
    UseUserFolders(std::nullopt);
    EXPECT_EQ(CurrentSavedFolders().perUser, PerUser().string());
    EXPECT_EQ(HistoryFolder(), CurrentSavedFolders().player);
    EXPECT_EQ(StoredScorePath("source/file/math.asc"), CurrentSavedFolders().player + "/math.asc");
}

// The settings file's fullscreen line; without one, the flag an older version wrote as "1" or
// "0" in a file of its own still counts. Starting writes neither.
TEST_F(PlayerFolders, TheRememberedFullscreenChoiceOpensTheWindow) {
    struct Case {
        const char* name;
        const char* held;      // the old flag file; nullptr: none
        const char* settings;  // the settings file; nullptr: none
        std::optional<bool> thisRun;
        bool expected;
    };
    const Case cases[] = {
        {"no choice yet", nullptr, nullptr, std::nullopt, false},
        {"fullscreen remembered", "1", nullptr, std::nullopt, true},
        {"window remembered", "0", nullptr, std::nullopt, false},
        {"line end after", "1\n", nullptr, std::nullopt, true},
        {"edited by hand", "yes", nullptr, std::nullopt, false},
        {"--window wins", "1", nullptr, false, false},
        {"--fullscreen wins", "0", nullptr, true, true},
        {"the settings say fullscreen", nullptr, "fullscreen=on\n", std::nullopt, true},
        {"the settings' line wins over the flag", "1", "fullscreen=off\n", std::nullopt, false},
        {"settings without the line: the flag", "1", "music=3\n", std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(PerUser());
        fs::create_directories(PerUser());
        if (c.held != nullptr) WriteFile(Flag(), c.held);
        if (c.settings != nullptr) WriteFile(SettingsFile(), c.settings);
        UseUserFolders(c.thisRun);
        EXPECT_EQ(platform::StartFullscreen(), c.expected);
        EXPECT_EQ(fs::exists(Flag()), c.held != nullptr) << "starting wrote the flag";
        EXPECT_EQ(fs::exists(SettingsFile()), c.settings != nullptr) << "starting wrote the settings";
    }
}

TEST_F(PlayerFolders, EverySwitchIsRememberedInTheSettingsFile) {
    UseUserFolders(std::nullopt);
    platform::FullscreenSwitched(true);
    EXPECT_NE(testing_support::ReadFile(SettingsFile()).find("fullscreen=on\n"), std::string::npos)
        << "folder made on the first switch";
    platform::FullscreenSwitched(false);
    EXPECT_NE(testing_support::ReadFile(SettingsFile()).find("fullscreen=off\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(Flag())) << "the old file is no longer written";
    UseUserFolders(std::nullopt);
    EXPECT_FALSE(platform::StartFullscreen());
}

}  // namespace
