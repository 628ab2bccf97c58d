#include "drill/answer_entry.h"

#include "platform/platform.h"

namespace {

constexpr int kAnswerLength = 3;  // characters the field takes: every answer has at most three digits

// A field colour as the platform takes it: the colour in the low half, 0 in the high half.
platform::FieldColour FieldColour(chalk::Rgb rgb) { return static_cast<platform::FieldColour>(chalk::Colour(rgb)); }

// Pink digits with a white cursor; the composition colours (unused by a numbers-only field)
// white, the edges black, and the selection colours left to the platform.
void SetAnswerFieldColours() {
    const platform::FieldColour white = FieldColour(chalk::kWhite);
    const platform::FieldColour black = FieldColour(chalk::kBlack);
    const platform::FieldColour pink = FieldColour(chalk::kAnswerPink);
    const platform::FieldColour keep = platform::kKeepFieldColour;
    platform::SetInputFieldColours(pink, white, white, white, white, white, white, black, black, black,
                                   keep, keep, keep, keep, keep);
}

// Makes the field for the next answer. The one it replaces is released, so that a long run
// never uses up the platform's fields; it is never read again.
void MakeAnswerField(AnswerField& field, DrillState& drill) {
    const int replaced = field.handle;
    const bool hadField = field.made;
    field.handle = platform::MakeInputField(kAnswerLength, platform::FieldCancel::NotAllowed, platform::FieldBytes::SingleOnly, platform::FieldChars::NumbersOnly);
    field.made = true;
    platform::ActivateInputField(field.handle);
    SetAnswerFieldColours();
    drill.needNewField = false;
    if (hadField) platform::ReleaseInputField(replaced);
}

}  // namespace

void LoadAnswerSounds(PlayAssets& assets) {
    if (!assets.answerSoundsPending) return;
    assets.correctSound = platform::LoadSound("source/サウンド/正解.mp3", 3, platform::kUnusedSoundOption);
    assets.playMusic = platform::LoadSound("source/サウンド/mixup.mp3", 3, platform::kUnusedSoundOption);
    platform::SetSoundKind(assets.playMusic, platform::SoundKind::Music);
    assets.answerSoundsPending = false;
}

void AnswerEntry(Drill& run, int answer, chalk::Point place) {
    DrillState& drill = run.state;
    AnswerField& field = run.field;
    if (drill.needNewField) MakeAnswerField(field, drill);
    const bool cleared = platform::CheckInputField(field.handle) == platform::FieldStatus::Finished;
    if (cleared) drill.needNewField = true;
    platform::DrawInputField(place.x, place.y, field.handle);
    const int number = platform::GetInputFieldNumber(field.handle);
    const int now = platform::GetMilliseconds();
    NoteTyping(drill.log, number, answer, cleared, now);
    if (number != answer) return;

    NoteAccepted(drill.log, now);
    LoadAnswerSounds(run.assets);
    platform::PlaySound(run.assets.correctSound, platform::PlayMode::Background, platform::PlayFrom::Start);
    drill.answeredCorrectly = true;
    drill.needNewField = true;
}
