// The numbers each operation's questions are made of, named once: the drill's banks and
// practice draw from them, facts.csv accepts only them, and the fact map's grids span them.
//
//   const int left = platform::RandInRange(kAdditionOperands.first, kAdditionOperands.last);
//   for (int left = OperandsOf(kind).first; left <= OperandsOf(kind).last; ++left) ...
//
// Subtraction's right operand is never more than its left, so no answer is below zero.
#pragma once

#include <iterator>

#include "common/game_types.h"

// The three operations a fact belongs to, in the order the fact map, the report and the
// summary of the facts show them (a mixed drill asks all three).
constexpr int kOperations[] = {Subtraction, Multiplication, Addition};
constexpr int kOperationCount = static_cast<int>(std::size(kOperations));

// Every number from `first` to `last`, both asked.
struct OperandRange {
    int first;
    int last;
    constexpr bool Holds(int number) const { return number >= first && number <= last; }
    constexpr int Count() const { return last - first + 1; }
};

constexpr OperandRange kSubtractionOperands{0, 9};     // the left; the right from 0 to the left
constexpr OperandRange kMultiplicationOperands{1, 9};  // both
constexpr OperandRange kAdditionOperands{0, 10};       // both

// The range of an operation's operands (its left one, for subtraction).
constexpr OperandRange OperandsOf(int kind) {
    switch (kind) {
        case Multiplication: return kMultiplicationOperands;
        case Addition: return kAdditionOperands;
        default: return kSubtractionOperands;
    }
}
