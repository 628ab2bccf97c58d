/*
 * Folds per-frame reports into the log's entries, indexed by score. Typing and acceptance go to
 * the newest entry, so a question must be noted as shown first. Once endedAt is set, the log no
 * longer changes.
 */
#include "drill/question_log.h"

namespace {

int DigitCount(int number) {
    int digits = 1;
    // Zero keeps the initial count of one digit.
    for (number = number < 0 ? -number : number; number >= 10; number /= 10) ++digits;
    return digits;
}

}  // namespace

void NoteQuestionShown(QuestionLog& log, int index, QuestionKind kind, const Question& question, int now) {
    if (index < 0 || log.endedAt) return;
    if (static_cast<std::size_t>(index) >= log.questions.size()) {
        log.questions.resize(static_cast<std::size_t>(index) + 1);
        // Stamped only on growth, so later frames keep the first time.
        log.questions.back().shownAt = now;
    }
    QuestionSeen& seen = log.questions[static_cast<std::size_t>(index)];
    if (seen.acceptedAt) return;
    seen.kind = kind;
    seen.left = question.left;
    seen.right = question.right;
}

void NoteTyping(QuestionLog& log, int number, int answer, bool cleared, int now) {
    if (log.questions.empty() || log.endedAt) return;
    QuestionSeen& seen = log.questions.back();
    if (seen.acceptedAt) return;
    // Forgetting lastWrong lets a retyped number count again: against 15, 12, Enter, 12 makes
    // three.
    if (cleared) {
        ++seen.wrong;
        seen.lastWrong.reset();
    }
    if (number < 0) return;
    if (!seen.firstDigitAt) seen.firstDigitAt = now;
    // Against 15, a lone 1 may still become right, so only two-digit numbers count.
    const bool wrongOfItsLength = number != answer && DigitCount(number) == DigitCount(answer);
    if (wrongOfItsLength && seen.lastWrong != number) {
        ++seen.wrong;
        seen.lastWrong = number;
    }
}

void NoteAccepted(QuestionLog& log, int now) {
    if (log.questions.empty() || log.endedAt) return;
    QuestionSeen& seen = log.questions.back();
    if (!seen.acceptedAt) seen.acceptedAt = now;
    // An accepted entry thus has a first-digit time even if no typing was noted.
    if (!seen.firstDigitAt) seen.firstDigitAt = now;
}

void NoteTimeUp(QuestionLog& log, int now) {
    if (!log.endedAt) log.endedAt = now;
}
