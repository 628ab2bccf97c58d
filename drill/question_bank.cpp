#include "drill/question_bank.h"

#include "common/operands.h"
#include "platform/platform.h"

// Each operand is drawn from rand until it lies in its range (RandInRange); every rejected
// draw still counts, which is what makes the banks of a given generator state reproducible.

void GenerateSubtraction(Question& question) {
    int left = platform::RandInRange(kSubtractionOperands.first, kSubtractionOperands.last);
    int right = platform::RandInRange(kSubtractionOperands.first, kSubtractionOperands.last);
    if (right > left) {
        const int larger = right;
        right = left;
        left = larger;
    }
    question = {left, right, left - right};
}

void GenerateMultiplication(Question& question) {
    const int left = platform::RandInRange(kMultiplicationOperands.first, kMultiplicationOperands.last);
    const int right = platform::RandInRange(kMultiplicationOperands.first, kMultiplicationOperands.last);
    question = {left, right, left * right};
}

void GenerateAddition(Question& question) {
    const int left = platform::RandInRange(kAdditionOperands.first, kAdditionOperands.last);
    const int right = platform::RandInRange(kAdditionOperands.first, kAdditionOperands.last);
    question = {left, right, left + right};
}

namespace {

// Fills a bank question by question with one generator, as start-up does.
void FillBank(QuestionBank& bank, void (*generate)(Question&)) {
    for (Question& question : bank.questions) generate(question);
}

}  // namespace

void QuestionBanks::BuildAtStartUp() {
    platform::srand(1);  // the generator's state when the program starts
    FillBank(addition, GenerateAddition);
    FillBank(multiplication, GenerateMultiplication);
    FillBank(subtraction, GenerateSubtraction);
}

void QuestionBanks::Regenerate() {
    for (int i = 0; i < QuestionBank::size; ++i) {
        GenerateSubtraction(subtraction.questions[i]);
        GenerateAddition(addition.questions[i]);
        GenerateMultiplication(multiplication.questions[i]);
    }
}
