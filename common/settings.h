// The settings of this computer: the three volumes, the remembered fullscreen, less motion and
// the number pad; and the mute that M gives for the run. They live in common/'s one state
// (common/common_state.h, whose ResetCommon puts the defaults back for tests), read by the
// screens that they govern and put in force on the platform's sound; no setting reaches a
// drill's rules.
//
//   LoadSettings();                            // once at start-up, after SetSavedFolders
//   ApplySoundSettings();                      // at each run's start, once the platform runs
//   if (CurrentSettings().lessMotion) ...      // a screen asks
//   Settings changed = CurrentSettings();
//   changed.musicVolume = 0;
//   base::Result<> kept = ChangeSettings(changed);  // in force at once, then saved
//
// The file is `settings` beside the first player's files, one `name=value` line per setting:
// voice, effects and music 0..10, fullscreen, less-motion on or off, pad from-start or
// after-tap. It is replaced whole (base/saved_file.h), so a kill leaves the old file or the new
// one. A line that is damaged or names no setting leaves that setting at its default and is
// counted in the log; reading never writes. Without a fullscreen line, the choice is read from
// the `fullscreen` file the per-user folder kept before (left where it is). The defaults are the
// game as it always was: every sound at its full volume, in a window, all motion, the pad from
// the first tap. The mute is for the run only and never saved.
#pragma once

#include <string>
#include <string_view>

#include "base/result.h"

constexpr int kMostVolume = 10;  // a volume's loudest step; 0 is off

struct Settings {
    int voiceVolume = kMostVolume;    // her voice (the countdown), 0..kMostVolume
    int effectsVolume = kMostVolume;  // the effects: choosing, answers, the whistle
    int musicVolume = kMostVolume;    // the long pieces: title, menu and play music
    bool fullscreen = false;          // the window's mode remembered (F11, the page)
    bool lessMotion = false;          // the title's rays still; growing pictures simply appear
    bool padFromStart = false;        // the play screen's pad before any tap
    bool muted = false;               // M: every sound off, for this run only
    bool operator==(const Settings&) const = default;
};

// What a settings file held: the settings, whether it named fullscreen, and how many lines were refused.
struct SettingsRead {
    Settings settings;
    bool fullscreenFound = false;
    int refusedLines = 0;  // damaged or naming no setting
};

SettingsRead ParseSettings(std::string_view text);  // the lines of a file; nothing refused is fatal
std::string SettingsText(const Settings& settings);  // the file's lines, the mute left out
std::string SettingsPath();                          // `settings` beside the first player's files

void LoadSettings();                              // reads the file (and the old fullscreen) into the state in force
const Settings& CurrentSettings();                // as in force now
base::Result<> ChangeSettings(const Settings& settings);  // in force at once, then saved unless only the mute changed
void SetMuted(bool muted);                        // every sound off or back, at once, for this run
void ApplySoundSettings();                        // the volumes in force on the platform's sound (each run's start)
base::Result<> RememberFullscreen(bool fullscreen);  // the window switched: kept in the file
