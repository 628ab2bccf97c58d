#include "drill/question_bank.h"

#include "platform/platform.h"

// Each operand is drawn from rand until it lies in its range (RandInRange); every rejected
// draw still counts, which is what makes the banks of a given generator state reproducible.

void GenerateSubtraction(Question& question) {
    int left = platform::RandInRange(0, 9);
    int right = platform::RandInRange(0, 9);
    if (right > left) {
        const int larger = right;
        right = left;
        left = larger;
    }
    question = {left, right, left - right};
}

void GenerateMultiplication(Question& question) {
    const int left = platform::RandInRange(1, 9);
    const int right = platform::RandInRange(1, 9);
    question = {left, right, left * right};
}

void GenerateAddition(Question& question) {
    const int left = platform::RandInRange(0, 10);
    const int right = platform::RandInRange(0, 10);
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
