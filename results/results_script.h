// The constant texts and file of one drill mode's results screen.
//
// ResultsScreen (results_screen.h) runs the same pages for every mode; a ResultsScript
// says what differs: the high-score file, which picture lies on top, the verdict lines
// and the comment pages; sharedResultsLines holds what every mode says alike. The four scripts
// are defined in results_scripts.cpp; a play mode finds its own with ResultsScriptOf. Texts
// are UTF-8; a null line stays empty.
#pragma once

#include "common/game_types.h"

// One page of dialogue: up to three lines, drawn on dialogue lines 1 to 3.
struct CommentPage {
    const char* lines[3];
};

struct ResultsScript {
    const char* highScorePath;         // the mode's file under source/file
    bool letterOverPortrait;           // true: portrait first, letter drawn over it
    const char* newBestLines[2];       // lines 1 and 2 of a new best
    const char* nearMissLine;          // line 1 of a near miss (best - 6 to best)
    const char* clearMissLine;         // line 1 of a clear miss
    const CommentPage* commentPages;   // pages 2, 3, ... in order
    int commentPageCount;              // the closing page is 2 + commentPageCount and above
};

// The lines of every mode's results that no script changes.
struct SharedResultsLines {
    const char* timeUp;               // line 1 of the time-up page
    const char* nearMissRest[2];      // lines 2 and 3 of a near miss
    const char* clearMissRest;        // line 2 of a clear miss
    CommentPage closing;              // the closing page
};

extern const SharedResultsLines sharedResultsLines;
extern const ResultsScript subtractionResults;
extern const ResultsScript multiplicationResults;
extern const ResultsScript additionResults;
extern const ResultsScript mixedResults;

const ResultsScript* ResultsScriptOf(DrillMode mode);  // the script of a drill mode; null for others
