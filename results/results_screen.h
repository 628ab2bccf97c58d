// The results screens: time-up page, verdict against the stored best, comments, closing page.
//
// The play screen of a mode calls ResultsScreen with that mode's script on every frame
// once its sixty seconds are over, until Space on the closing page writes ReturnToMenu.
#pragma once

#include "drill/scene.h"

struct ResultsScript;  // the constant texts and file of one mode (results_script.h)

extern const ResultsScript subtractionResults;
extern const ResultsScript multiplicationResults;
extern const ResultsScript additionResults;
extern const ResultsScript mixedResults;

void ResultsScreen(const ResultsScript& script, ModeRecord* modeRecord);  // one frame
