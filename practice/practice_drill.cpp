// The practice drill from the fact map to its end page.
#include "practice/practice_drill.h"

#include <cstdint>

#include "platform/platform.h"
#include "practice/practice_questions.h"
#include "progress/local_time.h"
#include "results/results_screen.h"

void PracticeDrill::Start(Drill& drill, const history::Facts& facts, DrillMode operation) {
    // Its generator is its own, so the game's generator, which fills the banks, is never drawn from.
    const auto seed = static_cast<std::uint32_t>(platform::RandomUpTo(0x7FFFFFFF));
    PracticePlan plan = PlanPractice(facts, operation, history::LocalNow(), seed);
    drill.state.ownQuestions = std::move(plan.questions);
    active_ = true;
    warmUp_ = plan.warmUp;
    operation_ = operation;
}

void PracticeDrill::TimeUp(const history::Facts& before, const std::vector<history::FactRow>& drillRows, int score) {
    endPage_.Open(ComparePracticeDrill(before, drillRows, operation_, warmUp_, score));
}

// A practice drill ends as every drill does, on its time-up page; its own end page then stands
// where the verdict would. It has no other results page, so nothing of it reads or writes a best.
PracticeEndExit PracticeDrill::RunResults(Drill& drill, LetterPictures& letters, DrillMode mode) {
    if (drill.results.page == 0 && !PracticeTimeUpPage(drill, letters, mode)) {
        DrawNotSavedLine(drill.results);
        return PracticeEndExit::Stay;
    }
    const PracticeEndExit exit = endPage_.RunFrame(drill.portrait);
    DrawNotSavedLine(drill.results);
    return exit;
}

void PracticeDrill::End(Drill& drill) {
    ClearDrill(drill);
    active_ = false;
}
