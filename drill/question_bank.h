// The three banks of one hundred questions that the drills pose, and their generators.
//
// The banks are built at start-up (BuildAtStartUp) from the game's own generator in its
// start state, so the first drill of every run shows the same questions; ResetDrill
// rebuilds them with Regenerate after every drill. A play screen reads the question for
// its score with bank.At(score), which wraps past the hundredth question.
#pragma once

struct Question {
    int left = 0;    // shown first
    int right = 0;   // shown second
    int answer = 0;  // what the player must type
};

struct QuestionBank {
    static constexpr int size = 100;
    Question questions[size];

    // The question for a score: a drill past the hundredth answer starts over at index 0.
    const Question& At(int score) const { return questions[score % size]; }
};

// Each from its operation's operands (common/operands.h).
void GenerateSubtraction(Question& question);     // the right no more than the left
void GenerateMultiplication(Question& question);
void GenerateAddition(Question& question);

// The three banks of the drill.
struct QuestionBanks {
    QuestionBank addition;
    QuestionBank multiplication;
    QuestionBank subtraction;

    // Start-up: from the generator's start state, fills the addition, multiplication and then
    // the subtraction bank, each question by question; 1978774 draws in all.
    void BuildAtStartUp();
    // Refills the three banks in place, interleaved per index: subtraction, addition,
    // multiplication.
    void Regenerate();
};
