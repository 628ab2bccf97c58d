// The results screens: time-up page, verdict against the stored best, comments, closing page.
//
// Once a drill's sixty seconds are over the play screen writes Results into the scene, and
// the frame loop calls ResultsScreen on every frame from that one on, until Space on the
// closing page writes ReturnToMenu. The screen runs the script of modeRecord->mode over
// the finished drill's state. Held Enter turns a page every 500 ms. The mode's stored best
// is read while page 0 is current, before Enter is looked at, so the verdict always weighs
// this mode's file (a file without a number counts as no best, 0); a new best is saved on
// the verdict page.
#pragma once

#include "common/game_types.h"
#include "drill/drill.h"
#include "results/letter_pictures.h"

// One frame of the results of modeRecord->mode; does nothing for a mode without results.
void ResultsScreen(Drill& drill, LetterPictures& letters, ModeRecord* modeRecord);
