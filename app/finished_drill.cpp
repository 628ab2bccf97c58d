/*
 * Turns the question log of an ended drill into fact rows and appends them to the current player's
 * folder, with a history row as well when the drill was not practice. FactRowsOf only converts;
 * the two Record functions take the mode and log from the Game and do the writing. They must run
 * while the Game still holds that drill's log and results.
 */
#include "app/finished_drill.h"

#include <algorithm>

#include "app/game.h"
#include "app/user_folder.h"
#include "base/log.h"
#include "progress/fact_file.h"
#include "progress/history_file.h"
#include "platform/platform.h"

namespace {

int Between(int from, int to) {
    // Unsigned subtraction and the 31-bit mask keep the span right when the clock restarts at 0
    // after 0x7FFFFFFF: from 2147483600 to 100 gives 148.
    const int elapsed = static_cast<int>((static_cast<unsigned>(to) - static_cast<unsigned>(from)) & 0x7FFFFFFFu);
    return std::min(elapsed, history::kLongestShownMs);  // the record stays readable past an inactive window
}

int KindOf(QuestionKind kind) {
    switch (kind) {
        case QuestionKind::Multiplication: return Multiplication;
        case QuestionKind::Addition: return Addition;
        case QuestionKind::Subtraction: break;
    }
    return Subtraction;
}

// A refused write is logged once, naming the file, and marks the results pages to say so.
void NoteRefusal(Game& game, const char* file, const base::Result<>& written) {
    if (written) return;
    base::Log("%s not kept: %s", file, written.Reason().c_str());
    game.drill.results.notSaved = true;
}

}  // namespace

std::vector<history::FactRow> FactRowsOf(const QuestionLog& log, int drill, const history::Moment& finishedAt) {
    std::vector<history::FactRow> rows;
    for (const QuestionSeen& seen : log.questions) {
        // A question still open at time up is measured to the end of the drill.
        const std::optional<int> end = seen.acceptedAt ? seen.acceptedAt : log.endedAt;
        if (!end) continue;  // the drill did not end: nothing to say of it
        history::FactRow row;
        row.finishedAt = finishedAt;
        row.drill = drill;
        row.kind = KindOf(seen.kind);
        row.left = seen.left;
        row.right = seen.right;
        row.shownMs = Between(seen.shownAt, *end);
        // Stays 0 when no digit was typed; the cap keeps typing time from exceeding the time
        // shown.
        row.typedMs = seen.firstDigitAt ? std::min(Between(*seen.firstDigitAt, *end), row.shownMs) : 0;
        row.wrong = seen.wrong;
        row.answered = seen.acceptedAt.has_value();
        rows.push_back(row);
    }
    return rows;
}

void RecordFinishedDrill(Game& game) {
    const history::Moment finishedAt = history::LocalNow();
    const history::HistoryRow row{finishedAt, game.modeRecord.mode, game.drill.state.score, game.drill.results.bestScore};
    // A refusal here does not stop the facts below from being written.
    NoteRefusal(game, "history.csv", history::AppendHistoryRow(HistoryFolder(), row));
    NoteRefusal(game, "facts.csv",
                history::AppendFacts(HistoryFolder(), FactRowsOf(game.drill.state.log, game.modeRecord.mode, finishedAt)));
}

std::vector<history::FactRow> RecordPracticeDrill(Game& game) {
    std::vector<history::FactRow> rows = FactRowsOf(game.drill.state.log, game.modeRecord.mode, history::LocalNow());
    // Marked before the write, so the file and the returned rows agree.
    for (history::FactRow& row : rows) row.practice = true;
    NoteRefusal(game, "facts.csv", history::AppendFacts(HistoryFolder(), rows));
    return rows;
}
