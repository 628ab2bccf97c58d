// The practice drill's questions: the child's hard facts often, facts due again now and then,
// always within the drill's ranges, and the drill's usual mix while the record is short.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/game_types.h"
#include "progress/fact_summary.h"
#include "practice/practice_questions.h"
#include "practice/practice_record.h"

namespace {

using practice_test::Asked;
using practice_test::Before;
using practice_test::kDay;
using practice_test::kHour;
using practice_test::kLastDrill;

constexpr int kFirstTwenty = 20;

int TimesAsked(const PracticePlan& plan, int left, int right, int count) {
    return static_cast<int>(std::count_if(plan.questions.questions, plan.questions.questions + count,
                                          [&](const Question& q) { return q.left == left && q.right == right; }));
}

TEST(PracticeQuestions, ShakyFactsComeSeveralTimesInTheFirstTwenty) {
    for (const std::uint32_t seed : {1u, 7u, 20261217u}) {
        const PracticePlan plan = PlanPractice(practice_test::ShakyRecord(), Multiplication, kLastDrill, seed);
        EXPECT_FALSE(plan.warmUp);
        EXPECT_GE(TimesAsked(plan, 7, 8, kFirstTwenty), 3) << seed;
        EXPECT_GE(TimesAsked(plan, 6, 9, kFirstTwenty), 3) << seed;
        for (const Question& question : plan.questions.questions) {
            EXPECT_TRUE(history::IsFactInRange(Multiplication, question.left, question.right));
            EXPECT_EQ(question.answer, question.left * question.right);
        }
    }
}

TEST(PracticeQuestions, TheSameSeedPlansTheSameDrill) {
    const PracticePlan first = PlanPractice(practice_test::ShakyRecord(), Multiplication, kLastDrill, 42);
    const PracticePlan again = PlanPractice(practice_test::ShakyRecord(), Multiplication, kLastDrill, 42);
    for (int i = 0; i < QuestionBank::size; ++i) {
        EXPECT_EQ(first.questions.At(i).left, again.questions.At(i).left);
        EXPECT_EQ(first.questions.At(i).right, again.questions.At(i).right);
    }
}

// 3×4 was sure four days ago, 2×5 an hour ago, 4×4 sure in three drills a day apart, the last
// two days ago (its wait is seven days by then), 5×5 sure long ago but missed since.
TEST(PracticeQuestions, AFactSureDaysAgoIsDueAgainAndOneSureAnHourAgoIsNot) {
    history::Facts facts;
    facts.rows = {Asked(Before(4 * kDay), Multiplication, 3, 4, true), Asked(Before(kHour), Multiplication, 2, 5, true),
                  Asked(Before(4 * kDay), Multiplication, 4, 4, true), Asked(Before(3 * kDay), Multiplication, 4, 4, true),
                  Asked(Before(2 * kDay), Multiplication, 4, 4, true), Asked(Before(30 * kDay), Multiplication, 5, 5, true),
                  Asked(Before(20 * kDay), Multiplication, 5, 5, false)};
    EXPECT_EQ(DueFacts(facts, Multiplication, kLastDrill), (std::vector<PracticeFact>{{3, 4}}));
    EXPECT_TRUE(DueFacts(facts, Addition, kLastDrill).empty());

    // Played with enough record, the due fact comes up in the drill's hundred questions.
    for (int i = 0; i < 5; ++i) facts.rows.push_back(Asked(Before(kHour), Multiplication, 9, 9, true));
    const PracticePlan plan = PlanPractice(facts, Multiplication, kLastDrill, 3);
    EXPECT_EQ(plan.due, (std::vector<PracticeFact>{{3, 4}}));
    EXPECT_GE(TimesAsked(plan, 3, 4, QuestionBank::size), 5);
}

TEST(PracticeQuestions, ShortRecordGetsTheUsualMixInRange) {
    const struct {
        int kind;
        int recorded;
        bool warmUp;
    } cases[] = {{Subtraction, 0, true}, {Addition, 4, true}, {Multiplication, 4, true}, {Multiplication, 5, false}};
    for (const auto& c : cases) {
        history::Facts facts;
        for (int i = 0; i < c.recorded; ++i) facts.rows.push_back(Asked(Before(kHour), c.kind, 2, 1, false));
        const PracticePlan plan = PlanPractice(facts, c.kind, kLastDrill, 5);
        EXPECT_EQ(plan.warmUp, c.warmUp) << c.kind << " " << c.recorded;
        if (plan.warmUp) {
            EXPECT_TRUE(plan.hard.empty());
            EXPECT_LT(TimesAsked(plan, 2, 1, QuestionBank::size), 20);
        }
        for (const Question& question : plan.questions.questions)
            EXPECT_TRUE(history::IsFactInRange(c.kind, question.left, question.right)) << question.left << " " << question.right;
    }
}

}  // namespace

namespace {

history::FactRow LeftAtTimeUp(const history::Moment& at, int kind, int left, int right, int shownMs) {
    return history::FactRow{at, kind, false, kind, left, right, shownMs, 0, 0, false};
}

// The plan reads attempts as the fact map does: the question the bell cut off is none, neither
// towards the five attempts practice needs nor as a break in a fact's run of sure drills; one
// the child was stuck on until time up is a miss.
TEST(PracticeQuestions, TheQuestionTheBellCutOffIsNoAttemptForThePlan) {
    const struct {
        int shownMs;
        bool warmUp;
        bool threeFourDue;
    } cases[] = {{120, true, true}, {20000, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownMs);
        history::Facts facts;
        facts.rows = {Asked(Before(4 * kDay), Multiplication, 3, 4, true), Asked(Before(kHour), Multiplication, 2, 5, true),
                      Asked(Before(kHour), Multiplication, 2, 6, true), Asked(Before(kHour), Multiplication, 2, 7, true),
                      LeftAtTimeUp(Before(kHour), Multiplication, 3, 4, c.shownMs)};
        const PracticePlan plan = PlanPractice(facts, Multiplication, kLastDrill, 9);
        EXPECT_EQ(plan.warmUp, c.warmUp);
        const std::vector<PracticeFact> threeFour = {{3, 4}};
        EXPECT_EQ(DueFacts(facts, Multiplication, kLastDrill) == threeFour, c.threeFourDue);
    }
}

}  // namespace
