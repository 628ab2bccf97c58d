// The question a drill poses, as the player sees it: the text the play screen draws at
// (100, 100) and the number that answers it, worked out from the run's banks.
//
// For the tests that type answers: CurrentQuestion(drill, mode).answer is what to type now;
// QuestionOf names one question of a kind, e.g. the one a Mixed drill starts with.
#pragma once

#include <string>

#include "common/game_types.h"
#include "drill/drill.h"

namespace testing_support {

struct ShownQuestion {
    std::string text;  // "7-3=", "7×3=" or "7+3="
    int answer = 0;    // what the player must type
};

// The question of `kind` at `score`: a drill past its hundredth answer starts the bank over.
inline ShownQuestion QuestionOf(const QuestionBanks& banks, QuestionKind kind, int score) {
    const auto shown = [score](const QuestionBank& bank, const char* sign) {
        const Question& q = bank.At(score);
        return ShownQuestion{std::to_string(q.left) + sign + std::to_string(q.right) + "=", q.answer};
    };
    switch (kind) {
        case QuestionKind::Multiplication: return shown(banks.multiplication, "×");
        case QuestionKind::Addition: return shown(banks.addition, "+");
        case QuestionKind::Subtraction: break;
    }
    return shown(banks.subtraction, "-");
}

// The kind a drill of `mode` asks now: its own, or for Mixed the kind it drew last.
inline QuestionKind KindAsked(const Drill& drill, DrillMode mode) {
    switch (mode) {
        case Multiplication: return QuestionKind::Multiplication;
        case Addition: return QuestionKind::Addition;
        case Mixed: return drill.state.mixedKind;
        default: return QuestionKind::Subtraction;
    }
}

// The question a drill of `mode` poses at its current score.
inline ShownQuestion CurrentQuestion(const Drill& drill, DrillMode mode) {
    return QuestionOf(drill.banks, KindAsked(drill, mode), drill.state.score);
}

}  // namespace testing_support
