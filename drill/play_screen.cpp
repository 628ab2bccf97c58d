// The four play screens, told apart by a few rules; the drill itself is the same in each.
#include "drill/play_screen.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "common/chalk_style.h"
#include "drill/answer_entry.h"
#include "drill/number_pad.h"
#include "platform/platform.h"

namespace {

constexpr int kDrillLengthMs = 60000;
constexpr int kMsPerSecond = 1000;
constexpr int kDrillSeconds = kDrillLengthMs / kMsPerSecond;
constexpr chalk::Point kQuestionPlace = {100, 100};  // the question's top-left corner
constexpr int kFieldX = 370;                         // where the answer field starts
constexpr chalk::Point kScorePlace = {100, 300};
constexpr chalk::Point kSecondsLeftPlace = {100, 400};
// The gap a one-digit question (240 px at size 100) leaves before the field. A wider question
// (6+10=, 10+10=) pushes the field right so that the same gap stays and a typed digit never
// touches the "="; every one-digit question keeps its layout to the pixel.
constexpr int kGapBeforeField = 30;

int AnswerFieldX(int questionWidth) { return std::max(kFieldX, kQuestionPlace.x + questionWidth + kGapBeforeField); }

const QuestionBank& BankOf(const QuestionBanks& banks, QuestionKind kind) {
    switch (kind) {
        case QuestionKind::Multiplication: return banks.multiplication;
        case QuestionKind::Addition: return banks.addition;
        case QuestionKind::Subtraction: break;
    }
    return banks.subtraction;
}

const char* QuestionTextOf(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::Multiplication: return "%d×%d=";
        case QuestionKind::Addition: return "%d+%d=";
        case QuestionKind::Subtraction: break;
    }
    return "%d-%d=";
}

// What sets the four screens apart.
struct PlayRules {
    DrillMode mode;                    // the drill these rules play
    std::optional<QuestionKind> kind;  // fixed question kind; none: DrillState::mixedKind decides
    bool faceOnFirstFrame;             // selects the blackboard face when the drill starts
    bool faceEveryFrame;               // selects it at the start of every frame
    bool musicOnFirstFrameOnly;        // starts the music once instead of on every running frame
};

// Mixed: a new kind after each correct answer, each kind equally likely (may repeat).
QuestionKind DrawMixedKind() {
    int kind = platform::RandomUpTo(3);
    while (kind == 0) kind = platform::RandomUpTo(3);
    return static_cast<QuestionKind>(kind);
}

constexpr PlayRules kPlayRules[] = {
    {Subtraction, QuestionKind::Subtraction, true, false, false},
    {Multiplication, QuestionKind::Multiplication, false, false, true},
    {Addition, QuestionKind::Addition, false, false, false},
    {Mixed, std::nullopt, false, true, false},
};

const PlayRules* RulesOf(DrillMode mode) {
    for (const PlayRules& rules : kPlayRules)
        if (rules.mode == mode) return &rules;
    return nullptr;
}

void RunPlayFrame(const PlayRules& rules, Drill& run, ModeRecord* modeRecord, bool hiddenMode,
                  GameScene* scene) {
    DrillState& drill = run.state;
    if (rules.faceEveryFrame) platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
    if (drill.firstPlayFrame) {
        drill.startTime = platform::GetMilliseconds();
        drill.firstPlayFrame = false;
        if (rules.faceOnFirstFrame) platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
        if (rules.musicOnFirstFrameOnly) StartPlayMusic(run.assets);
    }
    const int elapsed = platform::MillisecondsSince(drill.startTime);
    DrawPlayPortrait(run, hiddenMode);
    if (elapsed >= kDrillLengthMs) {
        // An answer the field accepted on the last running frame was already chimed for;
        // it counts, so the time-up page, the verdict and the stored best include it.
        if (drill.answeredCorrectly) {
            drill.score += 1;
            drill.answeredCorrectly = false;
        }
        NoteTimeUp(drill.log, platform::GetMilliseconds());
        *scene = GameScene::Results;
        return;
    }

    const unsigned int white = chalk::Colour(chalk::kWhite);
    platform::SetDefaultFontSize(chalk::kClockSize);
    if (!rules.musicOnFirstFrameOnly) StartPlayMusic(run.assets);
    platform::DrawText(kSecondsLeftPlace.x, kSecondsLeftPlace.y, white, "のこり %d びょう",
                       kDrillSeconds - elapsed / kMsPerSecond);
    platform::DrawText(kScorePlace.x, kScorePlace.y, white, "きろく：%d", drill.score);

    // The kind the frame starts with picks this frame's question, also on the frame of an
    // advance: the new Mixed kind shows from the next frame on.
    const QuestionKind kind = rules.kind.value_or(drill.mixedKind);
    if (drill.answeredCorrectly) {
        drill.score += 1;
        if (!rules.kind) drill.mixedKind = DrawMixedKind();
        drill.answeredCorrectly = false;
    }
    platform::SetDefaultFontSize(chalk::kQuestionSize);
    // A practice drill brings its own questions; the banks stay as they are for the next drill.
    const Question& question = (drill.ownQuestions ? *drill.ownQuestions : BankOf(run.banks, kind)).At(drill.score);
    NoteQuestionShown(drill.log, drill.score, kind, question, platform::GetMilliseconds());
    char shown[32];
    std::snprintf(shown, sizeof shown, QuestionTextOf(kind), question.left, question.right);
    platform::DrawText(kQuestionPlace.x, kQuestionPlace.y, white, "%s", shown);
    RunNumberPad(drill.pad);
    platform::SetDefaultFontSize(chalk::kQuestionSize);  // the pad's keys wrote in sizes of their own
    AnswerEntry(run, question.answer, {AnswerFieldX(platform::GetTextWidth(shown)), kQuestionPlace.y});

    if (LeaveButtonHeld(drill.pad) || platform::IsKeyDown(platform::KeySpace) == platform::KeyState::Held) {
        platform::StopSound(run.assets.playMusic);
        platform::PlaySound(run.assets.stopSound, platform::PlayMode::WaitToEnd, platform::PlayFrom::Start);
        modeRecord->mode = ReturnToMenu;
    }
}

}  // namespace

void LoadPlayAssets(Drill& drill) {
    PlayAssets& assets = drill.assets;
    if (!assets.playAssetsPending) return;
    drill.portrait.mainImage = platform::LoadImage("source/画像/yume_w.png", platform::ImageKind::Whole);
    drill.portrait.smileImage = platform::LoadImage("source/画像/yume_微笑.png", platform::ImageKind::Whole);
    drill.portrait.altImage = platform::LoadImage("source/画像/seri.png", platform::ImageKind::Whole);
    assets.stopSound = platform::LoadSound("source/サウンド/stop.mp3", 3, platform::kUnusedSoundOption);
    assets.timeUpImage = platform::LoadImage("source/画像/time up.png", platform::ImageKind::Whole);
    assets.whistleSound = platform::LoadSound("source/サウンド/ホイッスル.mp3", 3, platform::kUnusedSoundOption);
    assets.playAssetsPending = false;
}

void StartPlayMusic(PlayAssets& assets) {
    LoadAnswerSounds(assets);
    if (platform::IsSoundPlaying(assets.playMusic) == 0) platform::PlaySound(assets.playMusic, platform::PlayMode::Loop, platform::PlayFrom::Start);
}

void DrawPlayPortrait(const Drill& drill, bool hiddenMode) {
    const Portrait& portrait = drill.portrait;
    platform::DrawImage(portrait.x, portrait.y, hiddenMode ? portrait.altImage : portrait.smileImage, platform::Alpha::Used);
}

void RunPlayScreen(Drill& drill, ModeRecord* modeRecord, bool hiddenMode, GameScene* scene) {
    if (const PlayRules* rules = RulesOf(modeRecord->mode))
        RunPlayFrame(*rules, drill, modeRecord, hiddenMode, scene);
}
