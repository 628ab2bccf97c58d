// Everything common/ keeps between calls, in one place: common_state.cpp owns the one
// CommonState, and ResetCommon is its one reset, back to the state at program start.
//
//   TheCommon().settings.lessMotion                  // common/'s own files, behind their functions
//   ResetCommon();                                   // a test, before or after it sets folders or settings
//
// Everyone else reads and changes these through CurrentSavedFolders, SetSavedFolders,
// CurrentSettings and ChangeSettings; only common/'s own files reach the state itself.
#pragma once

#include "common/saved_folders.h"
#include "common/settings.h"

struct CommonState {
    SavedFolders folders;  // where a player's files are kept (saved_folders.h), as main set them
    Settings settings;     // the settings in force (settings.h), with the run's mute
};

CommonState& TheCommon();  // the one state of common/
// The data folder's own source/file, the default settings put in force on the platform's
// sound; nothing read or written.
void ResetCommon();
