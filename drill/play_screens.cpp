#include "drill/play_screens.h"

#include "drill/answer_entry.h"
#include "drill/drill_state.h"
#include "drill/question_bank.h"
#include "platform/platform.h"
#include "results/results_screen.h"

namespace {

constexpr int drillLength = 60000;  // milliseconds of one drill
constexpr const char* blackboardFace = "こくばん";

// The kinds of question, numbered as drillState.mixedKind numbers them.
enum QuestionKind : int { MultiplicationKind = 1, AdditionKind = 2, SubtractionKind = 3 };

QuestionBank* BankOf(int kind) {
    switch (kind) {
        case MultiplicationKind: return multiplicationBank;
        case AdditionKind: return additionBank;
        default: return subtractionBank;
    }
}

const char* QuestionTextOf(int kind) {
    switch (kind) {
        case MultiplicationKind: return "%d×%d=";
        case AdditionKind: return "%d+%d=";
        default: return "%d-%d=";
    }
}

// What sets the four screens apart.
struct PlayRules {
    int kind;                    // fixed question kind; 0: drillState.mixedKind decides
    const ResultsScript& results;
    bool faceOnFirstFrame;       // selects the blackboard face when the drill starts
    bool faceEveryFrame;         // selects it at the start of every frame
    bool musicOnFirstFrameOnly;  // starts the music once instead of on every running frame
};

// Mixed: a new kind after each correct answer, each kind equally likely (may repeat).
int DrawMixedKind() {
    int kind = platform::RandomUpTo(3);
    while (kind == 0) kind = platform::RandomUpTo(3);
    return kind;
}

void RunPlayFrame(const PlayRules& rules, ModeRecord* modeRecord, unsigned char hiddenMode) {
    DrillState& drill = drillState;
    if (rules.faceEveryFrame) platform::SelectFont(blackboardFace, 0);
    if (drill.firstPlayFrame == 1) {
        drill.startTime = platform::GetMilliseconds();
        drill.firstPlayFrame = 0;
        if (rules.faceOnFirstFrame) platform::SelectFont(blackboardFace, 0);
        if (rules.musicOnFirstFrameOnly) StartPlayMusic();
    }
    const int elapsed = platform::MillisecondsSince(drill.startTime);
    platform::DrawImage(playPortrait->x, playPortrait->y,
                        hiddenMode == 1 ? playPortrait->altImage : playPortrait->smileImage, 1);
    if (elapsed >= drillLength) {
        // An answer the field accepted on the last running frame was already chimed for;
        // it counts, so the time-up page, the verdict and the stored best include it.
        if (drill.answeredCorrectly) {
            drill.score += 1;
            drill.answeredCorrectly = false;
        }
        ResultsScreen(rules.results, modeRecord);
        return;
    }

    const unsigned int white = platform::MakeColor(255, 255, 255);
    platform::SetDefaultFontSize(45);
    if (!rules.musicOnFirstFrameOnly) StartPlayMusic();
    platform::DrawText(100, 400, white, "のこり %d びょう", 60 - elapsed / 1000);
    platform::DrawText(100, 300, white, "きろく：%d", drill.score);

    // The kind the frame starts with picks this frame's question, also on the frame of an
    // advance: the new Mixed kind shows from the next frame on.
    const int kind = rules.kind != 0 ? rules.kind : drill.mixedKind;
    if (drill.answeredCorrectly) {
        drill.score += 1;
        if (rules.kind == 0) drill.mixedKind = DrawMixedKind();
        drill.answeredCorrectly = false;
    }
    platform::SetDefaultFontSize(100);
    const Question& question = BankOf(kind)->At(drill.score);
    platform::DrawText(100, 100, white, QuestionTextOf(kind), question.left, question.right);
    AnswerEntry(question.answer);

    if (platform::IsKeyDown(platform::KeySpace) == 1) {
        platform::StopSound(drill.playMusic);
        platform::PlaySound(drill.stopSound, 0, 1);
        modeRecord->mode = ReturnToMenu;
    }
}

}  // namespace

void LoadPlayAssets() {
    if (drillState.playAssetsPending != 1) return;
    playPortrait->mainImage = platform::LoadImage("source/画像/yume_w.png", 0);
    playPortrait->smileImage = platform::LoadImage("source/画像/yume_微笑.png", 0);
    playPortrait->altImage = platform::LoadImage("source/画像/seri.png", 0);
    drillState.stopSound = platform::LoadSound("source/サウンド/stop.mp3", 3, -1);
    drillState.timeUpImage = platform::LoadImage("source/画像/time up.png", 0);
    drillState.whistleSound = platform::LoadSound("source/サウンド/ホイッスル.mp3", 3, -1);
    drillState.playAssetsPending = 0;
}

void StartPlayMusic() {
    LoadAnswerSounds();
    if (platform::IsSoundPlaying(drillState.playMusic) == 0)
        platform::PlaySound(drillState.playMusic, 3, 1);
}

void SubtractionPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode) {
    RunPlayFrame({SubtractionKind, subtractionResults, true, false, false}, modeRecord,
                 hiddenMode);
}

void MultiplicationPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode) {
    RunPlayFrame({MultiplicationKind, multiplicationResults, false, false, true}, modeRecord,
                 hiddenMode);
}

void AdditionPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode) {
    RunPlayFrame({AdditionKind, additionResults, false, false, false}, modeRecord, hiddenMode);
}

void MixedPlayScreen(ModeRecord* modeRecord, unsigned char hiddenMode) {
    RunPlayFrame({0, mixedResults, false, true, false}, modeRecord, hiddenMode);
}
