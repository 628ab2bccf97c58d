#include "drill/question_bank.h"

#include "platform/platform.h"

namespace {

// Draws from rand until the value lies in [low, high]; every rejected draw still counts,
// which is what makes the banks of a given generator state reproducible.
int DrawOperand(int low, int high) {
    int value = platform::rand();
    while (value > high || value < low) value = platform::rand();
    return value;
}

}  // namespace

void GenerateSubtraction(Question& question) {
    int left = DrawOperand(0, 9);
    int right = DrawOperand(0, 9);
    if (right > left) {
        const int larger = right;
        right = left;
        left = larger;
    }
    question = {left, right, left - right};
}

void GenerateMultiplication(Question& question) {
    const int left = DrawOperand(1, 9);
    const int right = DrawOperand(1, 9);
    question = {left, right, left * right};
}

void GenerateAddition(Question& question) {
    const int left = DrawOperand(0, 10);
    const int right = DrawOperand(0, 10);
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
