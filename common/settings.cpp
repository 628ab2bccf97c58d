/*
 * Reads, applies and saves the settings through one table, kLines, which both the parser and the
 * writer walk. LoadSettings fills the shared state from the file without touching the sound.
 * ChangeSettings and SetMuted alter that state and then push the volumes to the platform, and only
 * ChangeSettings goes on to write the file.
 */
#include "common/settings.h"

#include <charconv>
#include <cstddef>

#include "base/log.h"
#include "base/saved_file.h"
#include "common/common_state.h"
#include "common/high_score_file.h"
#include "platform/platform.h"

namespace {

constexpr const char* kSettingsFile = "/settings";
constexpr std::size_t kLargestSettingsFile = 4096;  // a few short lines; anything larger was not written here
// Where the fullscreen choice was kept before the settings file: "1" or "0" in the per-user folder.
constexpr const char* kOldFullscreenFile = "/fullscreen";
constexpr std::size_t kLargestOldFullscreenFile = 64;

constexpr std::string_view kOn = "on", kOff = "off";
constexpr std::string_view kFromStart = "from-start", kAfterTap = "after-tap";

// One setting's name in the file, and how its value is read and written.
struct SettingLine {
    // The name before the equals sign, matched exactly, case included.
    std::string_view name;
    bool (*read)(std::string_view value, Settings& settings);  // false: damaged, settings untouched
    std::string (*write)(const Settings& settings);
};

// The whole value must be a number in range: "10" is taken, while "11", "-1", "5 " and an empty
// value are refused. The volume is written only after every check, so a refusal leaves it alone.
bool ReadVolume(std::string_view value, int& volume) {
    int read = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), read);
    if (error != std::errc{} || end != value.data() + value.size() || read < 0 || read > kMostVolume) return false;
    volume = read;
    return true;
}

bool ReadChoice(std::string_view value, std::string_view yes, std::string_view no, bool& choice) {
    if (value != yes && value != no) return false;
    choice = value == yes;
    return true;
}

std::string Choice(bool choice, std::string_view yes, std::string_view no) { return std::string(choice ? yes : no); }

constexpr std::string_view kFullscreenName = "fullscreen";

// A new saved setting needs a row here. Without one it is neither read nor written, and
// ChangeSettings would see no difference and skip the save.
const SettingLine kLines[] = {
    {"voice", [](std::string_view v, Settings& s) { return ReadVolume(v, s.voiceVolume); },
     [](const Settings& s) { return std::to_string(s.voiceVolume); }},
    {"effects", [](std::string_view v, Settings& s) { return ReadVolume(v, s.effectsVolume); },
     [](const Settings& s) { return std::to_string(s.effectsVolume); }},
    {"music", [](std::string_view v, Settings& s) { return ReadVolume(v, s.musicVolume); },
     [](const Settings& s) { return std::to_string(s.musicVolume); }},
    {kFullscreenName, [](std::string_view v, Settings& s) { return ReadChoice(v, kOn, kOff, s.fullscreen); },
     [](const Settings& s) { return Choice(s.fullscreen, kOn, kOff); }},
    {"less-motion", [](std::string_view v, Settings& s) { return ReadChoice(v, kOn, kOff, s.lessMotion); },
     [](const Settings& s) { return Choice(s.lessMotion, kOn, kOff); }},
    {"pad", [](std::string_view v, Settings& s) { return ReadChoice(v, kFromStart, kAfterTap, s.padFromStart); },
     [](const Settings& s) { return Choice(s.padFromStart, kFromStart, kAfterTap); }},
};

const SettingLine* LineNamed(std::string_view name) {
    for (const SettingLine& line : kLines)
        if (line.name == name) return &line;
    return nullptr;
}

// The old file's choice, read as a best score is: a missing or hand-edited file is a window.
bool ReadOldFullscreen() {
    const std::string& perUser = CurrentSavedFolders().perUser;
    // With no folder the path would be "/fullscreen", at the root of the disk.
    if (perUser.empty()) return false;
    const base::Result<saved::SavedBytes> read =
        saved::ReadSavedFile(perUser + kOldFullscreenFile, kLargestOldFullscreenFile);
    if (!read) {
        base::Log("fullscreen choice not read: %s", read.Reason().c_str());
        return false;
    }
    return ScanScore(read->bytes) == 1;
}

// A level 0..kMostVolume as the platform's volume; the loudest is the mixer's full volume.
int PlatformVolume(int level, bool muted) { return muted ? 0 : level * platform::kFullVolume / kMostVolume; }

// A failed write is logged here and also returned, so callers can tell the player.
base::Result<> Save(const Settings& settings) {
    base::Result<> kept = saved::ReplaceFile(SettingsPath(), SettingsText(settings));
    if (!kept) base::Log("settings not kept: %s", kept.Reason().c_str());
    return kept;
}

}  // namespace

// Takes lines in any order. When a name comes twice the later line wins, and a setting with no
// line keeps its default.
SettingsRead ParseSettings(std::string_view text) {
    SettingsRead read;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // At the last line without a newline, end is npos and substr takes all that is left.
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Drops the carriage return of a file edited with Windows line ends, which would otherwise
        // make every value damaged.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        const SettingLine* setting = equals == std::string_view::npos ? nullptr : LineNamed(line.substr(0, equals));
        if (setting == nullptr) {
            ++read.refusedLines;
            continue;
        }
        // A damaged value puts that setting back to its default, whatever a line before said.
        if (!setting->read(line.substr(equals + 1), read.settings)) {
            ++read.refusedLines;
            // The default goes through its own text: after "music=3", a line "music=99" writes 10
            // back and counts one refusal.
            setting->read(setting->write(Settings{}), read.settings);
        }
        // Set for a damaged fullscreen line too, so LoadSettings then keeps the default and does
        // not ask the old file.
        if (setting->name == kFullscreenName) read.fullscreenFound = true;
    }
    return read;
}

// Also serves ChangeSettings as the measure of whether anything worth saving differs.
std::string SettingsText(const Settings& settings) {
    std::string text;
    for (const SettingLine& line : kLines) text += std::string(line.name) + "=" + line.write(settings) + "\n";
    return text;
}

// The first player's folder is preferred, so later players share one settings file.
std::string SettingsPath() {
    const SavedFolders& folders = CurrentSavedFolders();
    return (folders.first.empty() ? folders.player : folders.first) + kSettingsFile;
}

void LoadSettings() {
    const base::Result<saved::SavedBytes> file = saved::ReadSavedFile(SettingsPath(), kLargestSettingsFile);
    if (!file) base::Log("settings not read: %s", file.Reason().c_str());
    // An unreadable file is parsed as empty text, giving all defaults. The views into the text
    // need not outlive this call, as the result holds only plain values.
    const SettingsRead read = ParseSettings(file ? file->bytes : std::string{});
    if (read.refusedLines > 0) {
        base::Log("settings: %d damaged or unknown lines, their settings left at the default", read.refusedLines);
    }
    // Replaces the whole state, so loading also lifts a mute.
    Settings& inForce = TheCommon().settings;
    inForce = read.settings;
    if (!read.fullscreenFound) inForce.fullscreen = ReadOldFullscreen();
}

const Settings& CurrentSettings() { return TheCommon().settings; }

base::Result<> ChangeSettings(const Settings& settings) {
    // Compared before the state is overwritten; afterwards the two texts would always match and
    // nothing would be saved.
    const bool same = SettingsText(settings) == SettingsText(CurrentSettings());
    // In force from here on, even if the save below fails.
    TheCommon().settings = settings;
    ApplySoundSettings();
    if (same) return base::Done{};
    return Save(settings);
}

// Goes round ChangeSettings, so no file is written.
void SetMuted(bool muted) {
    TheCommon().settings.muted = muted;
    ApplySoundSettings();
}

// Must follow every change to a volume or the mute, as the platform is told only here. A mute
// sends 0 but leaves the levels stored, so unmuting brings them back; level 5 sends half the full
// volume.
void ApplySoundSettings() {
    const Settings& inForce = CurrentSettings();
    platform::SetSoundVolume(platform::SoundKind::Voice, PlatformVolume(inForce.voiceVolume, inForce.muted));
    platform::SetSoundVolume(platform::SoundKind::Effect, PlatformVolume(inForce.effectsVolume, inForce.muted));
    platform::SetSoundVolume(platform::SoundKind::Music, PlatformVolume(inForce.musicVolume, inForce.muted));
}

base::Result<> RememberFullscreen(bool fullscreen) {
    Settings changed = CurrentSettings();  // the mute stays as it is
    changed.fullscreen = fullscreen;
    return ChangeSettings(changed);
}
