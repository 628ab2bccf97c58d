// The typed answer: a three-character numeric field beside the question, checked every frame.
//
// A play screen calls AnswerEntry(drill, answer, place) once per running frame after drawing
// the question at chalk::kQuestionSize; the field starts at x 370 on the question's row,
// further right beside a wide question. An answer counts as soon as the field's number equals it (no
// Enter); AnswerEntry then plays the correct sound, sets answeredCorrectly and asks for a
// fresh field. Enter finishes the field, which throws the typed digits away. Each frame it
// tells the drill's QuestionLog what the field holds, and the frame an answer counts.
#pragma once

#include "common/chalk_style.h"
#include "drill/drill.h"

void AnswerEntry(Drill& drill, int answer, chalk::Point place);  // one frame of the field, drawn at `place`
void LoadAnswerSounds(PlayAssets& assets);   // correctSound and playMusic, once per run
