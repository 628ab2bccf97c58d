// Everything one run keeps for its drills: the drill's state and results pages, the play
// assets, the answer field, the question banks and the portrait of the play and results screens.
//
// The frame loop's Game holds one Drill for the whole run. Constructing it builds the banks
// from the generator's start state, so the first drill after start-up poses the same
// questions on every run; ResetDrill serves ReturnToMenu between drills.
#pragma once

#include "common/game_types.h"
#include "drill/drill_state.h"
#include "drill/question_bank.h"

struct Drill {
    Drill();  // start values, and the start-up banks

    DrillState state;        // the current drill
    ResultsPage results;     // the current drill's results pages
    PlayAssets assets;       // sounds and the time-up picture, loaded once per run
    AnswerField field;       // the answer field, kept across drills
    QuestionBanks banks;     // what the drills ask
    Portrait portrait;       // the heroine at (800, 25) in play and results; loaded on first play
};

// Rebuilds the banks, gives the drill and its results pages fresh values (the assets and the
// answer field stay), stops the music and writes Menu into *scene.
void ResetDrill(Drill& drill, GameScene* scene);
// ResetDrill without the banks: a practice drill ends with this, so the next drill of the menu
// asks what it would have asked without the practice; the scene is the caller's.
void ClearDrill(Drill& drill);
