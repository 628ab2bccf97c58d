// Everything one run keeps for its drills: the drill's state, the question banks and the
// portrait of the play and results screens.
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
    QuestionBanks banks;     // what the drills ask
    Portrait portrait;       // the heroine at (800, 25) in play and results; loaded on first play
};

// Rebuilds the banks, resets the drill, stops the music and writes Menu into *scene.
void ResetDrill(Drill& drill, GameScene* scene);
