// The question banks: the start-up banks every run begins with, the reset's regeneration,
// and the operand ranges over many generator states.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "drill/question_bank.h"
#include "platform/platform.h"

namespace {

std::string Text(const Question& q, char op) {
    return std::to_string(q.left) + op + std::to_string(q.right) + '=' + std::to_string(q.answer);
}

// One step of the game's generator, as its fixed definition gives it.
std::uint32_t Step(std::uint32_t state) { return state * 214013u + 2531011u; }
int Output(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFF); }

TEST(StartUpBanks, BeginWithTheSameQuestionsOnEveryRun) {
    platform::srand(4242);  // whatever an earlier run left in the generator
    QuestionBanks banks;
    banks.BuildAtStartUp();
    EXPECT_EQ(Text(banks.addition.questions[0], '+'), "8+3=11");
    EXPECT_EQ(Text(banks.addition.questions[1], '+'), "9+4=13");
    EXPECT_EQ(Text(banks.addition.questions[2], '+'), "1+6=7");
    EXPECT_EQ(Text(banks.addition.questions[3], '+'), "6+0=6");
    EXPECT_EQ(Text(banks.multiplication.questions[0], 'x'), "6x5=30");
    EXPECT_EQ(Text(banks.multiplication.questions[1], 'x'), "7x2=14");
    EXPECT_EQ(Text(banks.multiplication.questions[2], 'x'), "1x8=8");
    EXPECT_EQ(Text(banks.subtraction.questions[0], '-'), "4-1=3");
    EXPECT_EQ(Text(banks.subtraction.questions[1], '-'), "7-7=0");
    EXPECT_EQ(Text(banks.subtraction.questions[2], '-'), "9-7=2");
    // A bank may repeat a question.
    EXPECT_EQ(Text(banks.multiplication.questions[6], 'x'), "4x8=32");
    EXPECT_EQ(Text(banks.multiplication.questions[9], 'x'), "4x8=32");
}

TEST(StartUpBanks, ConsumeExactly1978774DrawsFromTheStartState) {
    // The generator's next outputs are those of the start state moved on by exactly that
    // many steps.
    platform::srand(4242);
    QuestionBanks banks;
    banks.BuildAtStartUp();
    std::uint32_t state = 1;
    for (int i = 0; i < 1978774; ++i) state = Step(state);
    for (int i = 0; i < 4; ++i) {
        state = Step(state);
        EXPECT_EQ(platform::rand(), Output(state)) << "draw " << i << " after the banks";
    }
}

TEST(RegeneratedBanks, InterleaveTheKindsPerIndex) {
    platform::srand(1);
    QuestionBanks banks;
    banks.Regenerate();
    EXPECT_EQ(Text(banks.subtraction.questions[0], '-'), "8-3=5");
    EXPECT_EQ(Text(banks.addition.questions[0], '+'), "9+4=13");
    EXPECT_EQ(Text(banks.multiplication.questions[0], 'x'), "1x6=6");
}

TEST(QuestionBank, ScoresPastTheLastQuestionStartOverAtTheFirst) {
    const QuestionBank bank;
    EXPECT_EQ(&bank.At(0), &bank.questions[0]);
    EXPECT_EQ(&bank.At(99), &bank.questions[99]);
    EXPECT_EQ(&bank.At(100), &bank.questions[0]);
    EXPECT_EQ(&bank.At(257), &bank.questions[57]);
}

// Every operand stays in its range, every value of the range turns up, and the answer is
// the operation's result.
struct Range {
    const char* name;
    QuestionBank QuestionBanks::*bank;
    int lowest, highest;  // of each operand
    int (*result)(int, int);
};

TEST(RegeneratedBanks, StayInTheirRangesOverManySeeds) {
    const std::vector<Range> ranges = {
        {"subtraction", &QuestionBanks::subtraction, 0, 9, [](int l, int r) { return l - r; }},
        {"multiplication", &QuestionBanks::multiplication, 1, 9, [](int l, int r) { return l * r; }},
        {"addition", &QuestionBanks::addition, 0, 10, [](int l, int r) { return l + r; }},
    };
    std::vector<std::vector<bool>> seen(ranges.size(), std::vector<bool>(11, false));
    QuestionBanks banks;
    for (unsigned int i = 0; i < 16; ++i) {
        const unsigned int seed = i * 2654435761u;  // spread over the whole seed range
        platform::srand(seed);
        banks.Regenerate();
        for (std::size_t k = 0; k < ranges.size(); ++k) {
            const Range& range = ranges[k];
            for (const Question& q : (banks.*range.bank).questions) {
                SCOPED_TRACE(std::string(range.name) + " seed " + std::to_string(seed));
                ASSERT_GE(q.left, range.lowest);
                ASSERT_LE(q.left, range.highest);
                ASSERT_GE(q.right, range.lowest);
                ASSERT_LE(q.right, range.highest);
                ASSERT_EQ(q.answer, range.result(q.left, q.right));
                if (range.bank == &QuestionBanks::subtraction) {
                    ASSERT_LE(q.right, q.left);
                }
                seen[k][q.left] = seen[k][q.right] = true;
            }
        }
    }
    for (std::size_t k = 0; k < ranges.size(); ++k)
        for (int v = ranges[k].lowest; v <= ranges[k].highest; ++v)
            EXPECT_TRUE(seen[k][v]) << ranges[k].name << " never used " << v;
}

}  // namespace
