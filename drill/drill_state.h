// The state of the current sixty-second drill, shared by the play, answer and results screens.
//
// There is one DrillState for the whole run; ResetDrill brings it back to its start values
// between drills, rebuilds the question banks and sends the player to the menu.
#pragma once

#include "drill/scene.h"

struct DrillState {
    int score = 0;                 // correct answers; also the index of the current question
    int startTime = 0;             // GetMilliseconds on the drill's first play frame
    int firstPlayFrame = 1;        // 1 until the first play frame stored startTime
    int mixedKind = 3;             // Mixed drill: 1 multiplication, 2 addition, 3 subtraction
    bool answeredCorrectly = false;  // set by the answer entry, consumed by the play screen
    int inputField = -1;           // the answer field of the current question
    int needNewField = 1;          // 1: the answer entry makes a fresh field next call
    bool fieldMade = false;        // inputField names a field of ours, released when replaced
    int correctSound = -1;         // "source/サウンド/正解.mp3"
    int playMusic = -1;            // "source/サウンド/mixup.mp3"
    int answerSoundsPending = 1;   // 1 until correctSound and playMusic are loaded
    int playAssetsPending = 1;     // 1 until LoadPlayAssets has run
    int bestScore = 0;             // stored best of the mode, as the results screen read it
    int resultsPage = 0;           // page of the results dialogue
    int lastPageTurn = 0;          // GetMilliseconds at the last accepted page turn
    double timeUpScale = 0.25;     // scale of the time-up picture
    bool whistlePending = true;    // true until the whistle sounded in this drill
    int whistleSound = -1;         // "source/サウンド/ホイッスル.mp3"
    int stopSound = -1;            // "source/サウンド/stop.mp3"
    int timeUpImage = -1;          // "source/画像/time up.png"
};

extern DrillState drillState;      // the one drill of the run
extern Portrait* playPortrait;     // the play and results screens' portrait (800, 25)

// Start-up: builds the banks from the generator's start state (so the first drill of every
// run poses the same questions) and gives the drill and the play portrait their start values.
void StartDrills();
// Rebuilds the banks, resets the drill, stops the music, asks the menu to re-read the
// best scores and writes Menu into *scene.
void ResetDrill(int* scene, bool* menuEntryPending);
