// The letter picture under each mode's results dialogue, one per mode as the game has always
// kept them: each is loaded on its mode's first results frame in the run.
//
// The frame loop's Game owns one LetterPictures; ResultsScreen loads and draws the one of
// the mode that is playing.
#pragma once

#include "common/game_types.h"

// The letter picture of one mode's results screen.
struct LetterPicture {
    bool loadPending = true;  // cleared before loading, so a failed load is not retried
    int image = -1;           // "source/画像/tegami1.png"
};

struct LetterPictures {
    LetterPicture subtraction;
    LetterPicture multiplication;
    LetterPicture addition;
    LetterPicture mixed;

    // The letter of a drill mode; null for a mode that has no results screen.
    LetterPicture* Of(DrillMode mode) {
        switch (mode) {
            case Subtraction: return &subtraction;
            case Multiplication: return &multiplication;
            case Addition: return &addition;
            case Mixed: return &mixed;
            default: return nullptr;
        }
    }
};
