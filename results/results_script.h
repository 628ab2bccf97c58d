// The constant texts and file of one drill mode's results screen.
//
// ResultsScreen (results_screen.h) runs the same pages for every mode; a ResultsScript
// says what differs: the high-score file, which picture lies on top, the verdict lines
// and the comment pages. The four scripts are defined in results_scripts.cpp. Texts are
// UTF-8; a null line stays empty.
#pragma once

// One comment page: up to three lines, drawn on dialogue lines 1 to 3.
struct CommentPage {
    const char* lines[3];
};

// The letter picture of one mode's results screen, loaded once on its first frame in the run.
struct LetterPicture {
    bool loadPending = true;  // cleared before loading, so a failed load is not retried
    int image = -1;           // "source/画像/tegami1.png"
};

// At start-up: every mode's letter picture is loaded afresh on its first results frame.
void ResetLetterPictures();

struct ResultsScript {
    const char* highScorePath;         // the mode's file under source/file
    bool letterOverPortrait;           // true: portrait first, letter drawn over it
    const char* newBestLines[2];       // lines 1 and 2 of a new best
    const char* nearMissLine;          // line 1 of a near miss (best - 6 to best)
    const char* clearMissLine;         // line 1 of a clear miss
    const CommentPage* commentPages;   // pages 2, 3, ... in order
    int commentPageCount;              // the closing page is 2 + commentPageCount and above
    LetterPicture* letter;             // this mode's own letter picture
};
