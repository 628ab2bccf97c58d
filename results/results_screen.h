// The results screens: time-up page, verdict against the stored best, comments, closing page.
//
// The play screen of a mode calls ResultsScreen with that mode's script on every frame
// once its sixty seconds are over, until Space on the closing page writes ReturnToMenu.
// Held Enter turns a page every 500 ms. The mode's stored best is read while page 0 is
// current, before Enter is looked at, so the verdict always weighs this mode's file (a file
// without a number counts as no best, 0); a new best is saved on the verdict page.
#pragma once

#include "drill/scene.h"

struct ResultsScript;  // the constant texts and file of one mode (results_script.h)

extern const ResultsScript subtractionResults;
extern const ResultsScript multiplicationResults;
extern const ResultsScript additionResults;
extern const ResultsScript mixedResults;

void ResultsScreen(const ResultsScript& script, ModeRecord* modeRecord);  // one frame
