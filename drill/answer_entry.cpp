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
void MakeAnswerField() {
    const int replaced = drillState.inputField;
    const bool hadField = drillState.fieldMade;
    drillState.inputField = platform::MakeInputField(3, 0, 1, 1);
    drillState.fieldMade = true;
    platform::ActivateInputField(drillState.inputField);
    SetAnswerFieldColours();
    drillState.needNewField = 0;
    if (hadField) platform::ReleaseInputField(replaced);
}

}  // namespace

void LoadAnswerSounds() {
    if (drillState.answerSoundsPending != 1) return;
    drillState.correctSound = platform::LoadSound("source/サウンド/正解.mp3", 3, -1);
    drillState.playMusic = platform::LoadSound("source/サウンド/mixup.mp3", 3, -1);
    drillState.answerSoundsPending = 0;
}

void AnswerEntry(int answer) {
    if (drillState.needNewField == 1) MakeAnswerField();
    if (platform::CheckInputField(drillState.inputField) == 1) drillState.needNewField = 1;
    platform::DrawInputField(370, 100, drillState.inputField);
    if (platform::GetInputFieldNumber(drillState.inputField) != answer) return;

    LoadAnswerSounds();
    platform::PlaySound(drillState.correctSound, 1, 1);
    drillState.answeredCorrectly = true;
    drillState.needNewField = 1;
}
