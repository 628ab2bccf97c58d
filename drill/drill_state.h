// What the play, answer and results screens keep for a drill, grouped by how long each
// lives.
//
// The run's Drill (drill.h) holds one of each. DrillState and ResultsPage belong to one
// drill: ResetDrill replaces them with fresh values between drills. PlayAssets are loaded
// once per run, and AnswerField stays across drills so that each field it replaces is
// released. The results screens read the finished drill's DrillState once its time is up.
#pragma once

#include <optional>

#include "common/taps.h"
#include "drill/number_pad.h"
#include "drill/question_log.h"

// The current sixty-second drill.
struct DrillState {
    int score = 0;                   // correct answers; also the index of the current question
    int startTime = 0;               // GetMilliseconds on the drill's first play frame
    bool firstPlayFrame = true;      // true until the first play frame stored startTime
    QuestionKind mixedKind = QuestionKind::Subtraction;  // Mixed drill: the current question's kind
    bool answeredCorrectly = false;  // set by the answer entry, consumed by the play screen
    bool needNewField = true;        // the answer entry makes a fresh field on its next call;
                                     // so digits left in the field never answer a new drill
    QuestionLog log;                 // what happened to each question, for the record after time up
    std::optional<QuestionBank> ownQuestions;  // a practice drill's questions, asked instead of the banks'
    NumberPad pad;                   // taps on the number pad and the leave button
};

// The answer field of the current question, kept across drills.
struct AnswerField {
    int handle = -1;     // the platform's field
    bool made = false;   // handle names a field of ours, released when replaced
};

// The sounds and picture of the play and results screens, loaded on first use.
struct PlayAssets {
    int correctSound = -1;           // "source/サウンド/正解.mp3"
    int playMusic = -1;              // "source/サウンド/mixup.mp3"
    bool answerSoundsPending = true; // until correctSound and playMusic are loaded
    bool playAssetsPending = true;   // until LoadPlayAssets has run
    int whistleSound = -1;           // "source/サウンド/ホイッスル.mp3"
    int stopSound = -1;              // "source/サウンド/stop.mp3"
    int timeUpImage = -1;            // "source/画像/time up.png"
};

// Where the results of the finished drill stand.
struct ResultsPage {
    int page = 0;                    // page of the results dialogue
    int lastPageTurn = 0;            // GetMilliseconds at the last accepted page turn
    double timeUpScale = 0.25;       // scale of the time-up picture
    bool whistlePending = true;      // true until the whistle sounded in this drill
    bool bestReadPending = true;     // true until the time-up page read the stored best, on its first frame
    int bestScore = 0;               // stored best of the mode, as the time-up page read it
    bool newBestPending = false;     // the time-up page found a new best, not yet written
    bool notSaved = false;           // a write of this drill's best, history or facts was refused
    Taps taps;                       // a tap turns a page as Enter does; on the closing page, goes back as Space
};
