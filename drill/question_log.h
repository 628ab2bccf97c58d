// What happened to each question of the current drill: when it showed, when its first digit
// was typed, how often a wrong number stood in the field, and when it was accepted.
//
// The play screen and the answer entry report these moments as they happen; the drill itself
// never writes a file and never knows who plays. Once the time is up, whoever keeps records
// (the frame loop) reads the log: one entry per question shown, in the order shown, the last
// one unanswered unless its answer was accepted on the drill's last frame.
//
//   NoteQuestionShown(log, drill.score, kind, question, now);   // every running frame
//   NoteTyping(log, fieldNumber, answer, enterPressed, now);      // every frame of the field
//   NoteAccepted(log, now);                                        // the accepting frame
//   NoteTimeUp(log, now);                                          // the time-up frame
#pragma once

#include <optional>
#include <vector>

#include "drill/question_bank.h"

// The kind of question a drill poses; RandomUpTo(3) draws a Mixed drill's next one by number.
enum class QuestionKind { Multiplication = 1, Addition = 2, Subtraction = 3 };

struct QuestionSeen {
    QuestionKind kind = QuestionKind::Subtraction;
    int left = 0;                       // the operands as shown
    int right = 0;
    int shownAt = 0;                    // GetMilliseconds on its first frame
    std::optional<int> firstDigitAt;    // the first frame its field held a number
    std::optional<int> acceptedAt;      // the frame its answer was accepted
    int wrong = 0;                      // wrong numbers of the answer's length, and Enter clears
    std::optional<int> lastWrong;       // the wrong number counted last, so one held number counts once
};

struct QuestionLog {
    std::vector<QuestionSeen> questions;  // in the order shown
    std::optional<int> endedAt;           // GetMilliseconds on the time-up frame
};

// The question at `index` (the drill's score) is on screen this frame; a new index is a new
// question, the same one may still change its kind while nothing has been typed (a mixed
// drill shows its next kind from the frame after an advance).
void NoteQuestionShown(QuestionLog& log, int index, QuestionKind kind, const Question& question, int now);
// The field reads `number` (-1 without digits) against `answer`; `cleared` when Enter emptied it.
void NoteTyping(QuestionLog& log, int number, int answer, bool cleared, int now);
void NoteAccepted(QuestionLog& log, int now);  // the current question's answer counted
void NoteTimeUp(QuestionLog& log, int now);    // the drill's time ran out
