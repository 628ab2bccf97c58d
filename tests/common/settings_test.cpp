// The settings file: every line read on its own, a damaged one left at its default and counted,
// the old fullscreen choice read while the file has none, and a write killed at any moment.
#include "common/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/base_state.h"
#include "base/log.h"
#include "common/common_state.h"
#include "common/saved_folders.h"
#include "support/killed_writer.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr const char* kEveryLine = "voice=3\neffects=0\nmusic=7\nfullscreen=on\nless-motion=on\npad=from-start\n";

Settings EverySettingChanged() {
    Settings settings;
    settings.voiceVolume = 3;
    settings.effectsVolume = 0;
    settings.musicVolume = 7;
    settings.fullscreen = true;
    settings.lessMotion = true;
    settings.padFromStart = true;
    return settings;
}

TEST(SettingsLines, TheDefaultsAreTheGameAsItWasAndEveryLineIsWrittenAndReadBack) {
    EXPECT_EQ(ParseSettings("").settings, Settings{});
    EXPECT_EQ(SettingsText(Settings{}), "voice=10\neffects=10\nmusic=10\nfullscreen=off\nless-motion=off\npad=after-tap\n");
    EXPECT_EQ(SettingsText(EverySettingChanged()), kEveryLine);
    const SettingsRead read = ParseSettings(kEveryLine);
    EXPECT_EQ(read.settings, EverySettingChanged());
    EXPECT_TRUE(read.fullscreenFound);
    EXPECT_EQ(read.refusedLines, 0);

    Settings muted = EverySettingChanged();
    muted.muted = true;
    EXPECT_EQ(SettingsText(muted), kEveryLine) << "the mute is for the run";
}

// A file of good lines with one line spoilt: that setting is back at its default, the others are
// kept, and the line is counted.
TEST(SettingsLines, ADamagedOrUnknownLineLeavesItsSettingAtTheDefaultAndTheRestAsWritten) {
    const std::string lines[] = {
        "voice=11", "voice=-1", "voice=ten", "voice= 3", "voice=", "music=3x", "fullscreen=1", "fullscreen=yes",
        "less-motion=ON", "pad=sometimes", "colour=blue", "voice", "=3",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::string text = kEveryLine;
        const std::size_t equals = line.find('=');
        const std::string name = line.substr(0, equals);
        const std::size_t at = text.find(name + "=");
        const bool known = equals != std::string::npos && !name.empty() && at != std::string::npos;
        // A known setting's line is replaced by the damaged one; an unknown line is added.
        if (known) {
            text.replace(at, text.find('\n', at) - at, line);
        } else {
            text += line + "\n";
        }
        const SettingsRead read = ParseSettings(text);
        EXPECT_EQ(read.refusedLines, 1);
        EXPECT_TRUE(read.fullscreenFound);
        Settings expected = EverySettingChanged();
        if (known) {
            const Settings defaults;
            if (name == "voice") expected.voiceVolume = defaults.voiceVolume;
            if (name == "music") expected.musicVolume = defaults.musicVolume;
            if (name == "fullscreen") expected.fullscreen = defaults.fullscreen;
            if (name == "less-motion") expected.lessMotion = defaults.lessMotion;
            if (name == "pad") expected.padFromStart = defaults.padFromStart;
        }
        EXPECT_EQ(read.settings, expected);
    }
    EXPECT_EQ(ParseSettings("voice=2\r\n\nmusic=1").settings.musicVolume, 1) << "CRLF, blank lines, no last line end";
    EXPECT_EQ(ParseSettings("voice=2\r\n\nmusic=1").refusedLines, 0);
}

// The settings file beside the first player's files, the old fullscreen file in the per-user folder.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(first);
        fs::create_directories(perUser);
        SetSavedFolders({first.string(), perUser.string(), first.string()});
    }
    void TearDown() override {
        ResetCommon();
        base::ResetBase();
    }

    testing_support::TempFolder temp;
    fs::path first = temp.path() / "scores";
    fs::path perUser = temp.path() / "yume-math";
};

TEST_F(SettingsFile, ADamagedFileLoadsItsGoodLinesIsCountedInTheLogAndIsNeverRewritten) {
    const std::string damaged = "voice=3\nmusic=loud\nless-motion=on\nwhat=ever\n";
    WriteFile(first / "settings", damaged);
    const fs::file_time_type written = fs::last_write_time(first / "settings");
    base::ResetBase();
    LoadSettings();
    EXPECT_EQ(CurrentSettings().voiceVolume, 3);
    EXPECT_EQ(CurrentSettings().musicVolume, kMostVolume);
    EXPECT_TRUE(CurrentSettings().lessMotion);
    ASSERT_EQ(base::LoggedLines().size(), 1u);
    EXPECT_NE(base::LoggedLines()[0].find("2 damaged or unknown lines"), std::string::npos) << base::LoggedLines()[0];
    EXPECT_EQ(ReadFile(first / "settings"), damaged);
    EXPECT_EQ(fs::last_write_time(first / "settings"), written);
    EXPECT_EQ(fs::directory_iterator(first)->path().filename(), "settings") << "nothing written beside it";
}

// The fullscreen file kept before is read while the settings file has no fullscreen line, and
// left where it is; once the file has the line, the old file no longer counts.
TEST_F(SettingsFile, TheOldFullscreenChoiceIsReadUntilTheFileHasItsOwn) {
    WriteFile(perUser / "fullscreen", "1");
    LoadSettings();
    EXPECT_TRUE(CurrentSettings().fullscreen) << "no settings file yet";

    WriteFile(first / "settings", "music=4\n");
    LoadSettings();
    EXPECT_TRUE(CurrentSettings().fullscreen) << "a settings file without the line";
    EXPECT_EQ(CurrentSettings().musicVolume, 4);

    Settings changed = CurrentSettings();
    changed.voiceVolume = 2;
    ASSERT_TRUE(ChangeSettings(changed).Ok());
    EXPECT_NE(ReadFile(first / "settings").find("fullscreen=on\n"), std::string::npos);
    ASSERT_TRUE(RememberFullscreen(false).Ok());
    LoadSettings();
    EXPECT_FALSE(CurrentSettings().fullscreen) << "the file's own line wins";
    EXPECT_EQ(CurrentSettings().voiceVolume, 2);
    EXPECT_EQ(ReadFile(perUser / "fullscreen"), "1") << "the old file is left as it was";
}

TEST_F(SettingsFile, OnlyAChangeIsWrittenTheMuteNeverAndARefusedWriteSaysSo) {
    ASSERT_TRUE(ChangeSettings(Settings{}).Ok());
    EXPECT_FALSE(fs::exists(first / "settings")) << "nothing changed";
    SetMuted(true);
    EXPECT_TRUE(CurrentSettings().muted);
    EXPECT_FALSE(fs::exists(first / "settings"));

    ASSERT_TRUE(ChangeSettings(EverySettingChanged()).Ok());
    EXPECT_EQ(ReadFile(first / "settings"), kEveryLine);

    SetSavedFolders({"/dev/null/yume-math", "", "/dev/null/yume-math"});
    Settings louder = EverySettingChanged();
    louder.voiceVolume = kMostVolume;
    const base::Result<> refused = ChangeSettings(louder);
    EXPECT_FALSE(refused.Ok());
    EXPECT_EQ(CurrentSettings().voiceVolume, kMostVolume) << "in force for the run all the same";
}

// A child process changes the music volume over and over and is killed at a random moment:
// the file is always whole, every line good, the volume the last one kept or the next.
TEST(SettingsCrashSafety, AKilledWriteLeavesTheOldFileOrTheNew) {
    testing_support::PreferMemoryTempFolder();
    testing_support::TempFolder temp;
    const fs::path folder = temp.path() / "scores";
    SetSavedFolders({folder.string(), "", folder.string()});
    ASSERT_TRUE(ChangeSettings(EverySettingChanged()).Ok());

    int stored = EverySettingChanged().musicVolume;
    const testing_support::KillPlan plan{2000, 100, std::chrono::seconds(8), 800, nullptr};
    testing_support::KillWriterRepeatedly(plan, [&] {
        Settings settings = EverySettingChanged();
        for (int volume = stored + 1;; ++volume) {
            settings.musicVolume = volume % (kMostVolume + 1);
            static_cast<void>(ChangeSettings(settings));
        }
    }, [&](int kill, testing_support::KillSeen& seen) {
        const SettingsRead read = ParseSettings(ReadFile(folder / "settings"));
        ASSERT_EQ(read.refusedLines, 0) << "kill " << kill;
        Settings expected = EverySettingChanged();
        expected.musicVolume = read.settings.musicVolume;
        ASSERT_EQ(read.settings, expected) << "kill " << kill;
        ASSERT_EQ(SettingsText(read.settings), ReadFile(folder / "settings")) << "kill " << kill;
        seen.progressed = read.settings.musicVolume != stored;
        seen.midWrite = fs::exists(folder / "settings.tmp");
        stored = read.settings.musicVolume;
    });
    ResetCommon();
}

}  // namespace
