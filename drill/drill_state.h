// The state of the current sixty-second drill, shared by the play, answer and results screens.
//
// One DrillState lives in the run's Drill (drill.h); ResetDrill brings it back to its start
// values between drills. The results screens read it once the drill's time is up.
#pragma once

// The kind of question a drill poses; RandomUpTo(3) draws a Mixed drill's next one by number.
enum class QuestionKind { Multiplication = 1, Addition = 2, Subtraction = 3 };

struct DrillState {
    int score = 0;                   // correct answers; also the index of the current question
    int startTime = 0;               // GetMilliseconds on the drill's first play frame
    bool firstPlayFrame = true;      // true until the first play frame stored startTime
    QuestionKind mixedKind = QuestionKind::Subtraction;  // Mixed drill: the current question's kind
    bool answeredCorrectly = false;  // set by the answer entry, consumed by the play screen
    int inputField = -1;             // the answer field of the current question
    bool needNewField = true;        // the answer entry makes a fresh field on its next call
    bool fieldMade = false;          // inputField names a field of ours, released when replaced
    int correctSound = -1;           // "source/サウンド/正解.mp3"
    int playMusic = -1;              // "source/サウンド/mixup.mp3"
    bool answerSoundsPending = true; // until correctSound and playMusic are loaded
    bool playAssetsPending = true;   // until LoadPlayAssets has run
    int bestScore = 0;               // stored best of the mode, as the results screen read it
    int resultsPage = 0;             // page of the results dialogue
    int lastPageTurn = 0;            // GetMilliseconds at the last accepted page turn
    double timeUpScale = 0.25;       // scale of the time-up picture
    bool whistlePending = true;      // true until the whistle sounded in this drill
    int whistleSound = -1;           // "source/サウンド/ホイッスル.mp3"
    int stopSound = -1;              // "source/サウンド/stop.mp3"
    int timeUpImage = -1;            // "source/画像/time up.png"
};
