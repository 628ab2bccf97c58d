// Practice asks what the record says is hard, what is due again, and now and then anything.
#include "practice/practice_questions.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <random>

#include "common/game_types.h"
#include "common/operands.h"
#include "progress/fact_summary.h"

namespace {

constexpr int kRedrawsAgainstRepeat = 3;  // a fact just asked is drawn again this often at most

int Uniform(std::mt19937& generator, int low, int high) { return std::uniform_int_distribution<int>(low, high)(generator); }
int Operand(std::mt19937& generator, OperandRange operands) { return Uniform(generator, operands.first, operands.last); }

Question QuestionOf(int kind, int left, int right) {
    switch (kind) {
        case Multiplication: return {left, right, left * right};
        case Addition: return {left, right, left + right};
        default: return {left, right, left - right};
    }
}

// The operands as the drill itself draws them: two numbers of its range, and for
// subtraction the larger first, so a practice drill without a record plays like that drill.
Question UsualMixQuestion(int kind, std::mt19937& generator) {
    switch (kind) {
        case Multiplication:
            return QuestionOf(kind, Operand(generator, kMultiplicationOperands), Operand(generator, kMultiplicationOperands));
        case Addition: return QuestionOf(kind, Operand(generator, kAdditionOperands), Operand(generator, kAdditionOperands));
        default: {
            const int a = Operand(generator, kSubtractionOperands), b = Operand(generator, kSubtractionOperands);
            return QuestionOf(kind, std::max(a, b), std::min(a, b));
        }
    }
}

Question PickFrom(int kind, const std::vector<PracticeFact>& facts, std::mt19937& generator) {
    const PracticeFact& fact = facts[static_cast<std::size_t>(Uniform(generator, 0, static_cast<int>(facts.size()) - 1))];
    return QuestionOf(kind, fact.left, fact.right);
}

// One question: hard, due or any, by the shares of ten; an empty list gives its share to any.
Question DrawPracticeQuestion(const PracticePlan& plan, int kind, std::mt19937& generator) {
    const int tenth = Uniform(generator, 0, 9);
    if (tenth < kPracticeHardInTen && !plan.hard.empty()) return PickFrom(kind, plan.hard, generator);
    if (tenth >= kPracticeHardInTen && tenth < kPracticeHardInTen + kPracticeDueInTen && !plan.due.empty())
        return PickFrom(kind, plan.due, generator);
    return UsualMixQuestion(kind, generator);
}

bool SameFact(const Question& a, const Question& b) { return a.left == b.left && a.right == b.right; }

}  // namespace

std::vector<PracticeFact> DueFacts(const history::Facts& facts, int kind, const history::Moment& now) {
    // Per fact: how many drills in a row ended with it sure, and when the last of them ended.
    struct SureRun {
        int drills = 0;
        std::int64_t lastAt = 0;
    };
    std::map<int, SureRun> runs;
    for (const history::FactAttempt& attempt : history::CountedAttempts(facts)) {
        const history::FactRow& row = *attempt.row;
        if (row.kind != kind) continue;
        SureRun& run = runs[history::GridIndex(row.kind, row.left, row.right)];
        if (attempt.missed) {
            run = SureRun{};
        } else if (run.drills == 0 || run.lastAt != row.finishedAt.unixSeconds) {
            run.drills += 1;  // twice sure in one drill is one step, not two
            run.lastAt = row.finishedAt.unixSeconds;
        }
    }
    std::vector<PracticeFact> due;
    for (const history::FactStanding& fact : history::GridOf(kind)) {
        const auto found = runs.find(history::GridIndex(kind, fact.left, fact.right));
        if (found == runs.end() || found->second.drills == 0) continue;
        const int step = std::min(found->second.drills, static_cast<int>(std::size(kPracticeDueDays)));
        if (now.unixSeconds - found->second.lastAt >= kPracticeDueDays[step - 1] * history::kSecondsPerDay)
            due.push_back({fact.left, fact.right});
    }
    return due;
}

PracticePlan PlanPractice(const history::Facts& facts, int kind, const history::Moment& now, std::uint32_t seed) {
    PracticePlan plan;
    const history::FactSummary summary = history::SummarizeFacts(facts);
    plan.warmUp = summary.Of(kind).attempts < kPracticeWarmUpAttempts;
    if (!plan.warmUp) {
        for (const history::FactStanding& fact : history::NeedPractice(summary, kind, history::kPracticeListLength))
            plan.hard.push_back({fact.left, fact.right});
        plan.due = DueFacts(facts, kind, now);
    }
    std::mt19937 generator(seed);
    for (int i = 0; i < QuestionBank::size; ++i) {
        Question& question = plan.questions.questions[i];
        question = plan.warmUp ? UsualMixQuestion(kind, generator) : DrawPracticeQuestion(plan, kind, generator);
        // The same fact twice running reads as a stuck screen; a few redraws make that rare.
        for (int redraw = 0; !plan.warmUp && redraw < kRedrawsAgainstRepeat && i > 0 && SameFact(question, plan.questions.questions[i - 1]);
             ++redraw)
            question = DrawPracticeQuestion(plan, kind, generator);
    }
    return plan;
}
