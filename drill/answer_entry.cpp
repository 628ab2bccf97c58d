#include "drill/answer_entry.h"

#include <cstdint>

#include "drill/drill_state.h"
#include "platform/platform.h"

namespace {

// A field colour as the platform takes it: the colour in the low half, 0 in the high half.
std::int64_t FieldColour(int r, int g, int b) {
    return static_cast<std::int64_t>(platform::MakeColor(r, g, b));
}

void SetAnswerFieldColours() {
    const std::int64_t white = FieldColour(255, 255, 255);
    const std::int64_t pink = FieldColour(239, 117, 188);
    const std::int64_t platformDefault = -1;
    platform::SetInputFieldColours(pink, white, white, white, white, white, white, 0, 0, 0,
                                   platformDefault, platformDefault, platformDefault,
                                   platformDefault, platformDefault);
}

// Makes the field for the next answer. The one it replaces is released, so that a long run
// never uses up the platform's fields; it is never read again.
void MakeAnswerField(DrillState& drill) {
    const int replaced = drill.inputField;
    const bool hadField = drill.fieldMade;
    drill.inputField = platform::MakeInputField(3, 0, 1, 1);
    drill.fieldMade = true;
    platform::ActivateInputField(drill.inputField);
    SetAnswerFieldColours();
    drill.needNewField = false;
    if (hadField) platform::ReleaseInputField(replaced);
}

}  // namespace

void LoadAnswerSounds(DrillState& drill) {
    if (!drill.answerSoundsPending) return;
    drill.correctSound = platform::LoadSound("source/サウンド/正解.mp3", 3, -1);
    drill.playMusic = platform::LoadSound("source/サウンド/mixup.mp3", 3, -1);
    drill.answerSoundsPending = false;
}

void AnswerEntry(DrillState& drill, int answer) {
    if (drill.needNewField) MakeAnswerField(drill);
    if (platform::CheckInputField(drill.inputField) == 1) drill.needNewField = true;
    platform::DrawInputField(370, 100, drill.inputField);
    if (platform::GetInputFieldNumber(drill.inputField) != answer) return;

    LoadAnswerSounds(drill);
    platform::PlaySound(drill.correctSound, 1, 1);
    drill.answeredCorrectly = true;
    drill.needNewField = true;
}
