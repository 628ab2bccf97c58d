// The questions of a practice drill (にがて練習): one operation's drill, asked mostly from the
// facts the child's own record says need it.
//
// When the fact map starts practice, the frame loop calls PlanPractice once with the record
// as the map read it and the platform's random as seed. The plan's bank replaces the usual
// bank for that one drill only; the play screen reads it exactly as it reads a bank. Its draws
// come from its own generator, so the drills' own banks and the game's generator are untouched.
//
//   const PracticePlan plan = PlanPractice(facts, Multiplication, history::LocalNow(), seed);
//   if (plan.warmUp) ...   // too little record: the drill's usual mix, and the page says so
#pragma once

#include <cstdint>
#include <vector>

#include "drill/question_bank.h"
#include "progress/fact_file.h"
#include "progress/local_time.h"

constexpr int kPracticeWarmUpAttempts = 5;     // fewer attempts (as the fact summary counts them): the usual mix
constexpr int kPracticeHardInTen = 6;          // of ten questions, about this many need practice
constexpr int kPracticeDueInTen = 2;           // and about this many are due again
constexpr int kPracticeDueDays[] = {1, 3, 7, 14};  // days until a fact sure 1, 2, 3, 4+ times is asked again

// A fact of one operation, as the grid names it.
struct PracticeFact {
    int left = 0;
    int right = 0;
    bool operator==(const PracticeFact& other) const = default;
};

struct PracticePlan {
    QuestionBank questions;                 // asked in order, as a bank is
    bool warmUp = false;                    // too few attempts: the drill's usual mix
    std::vector<PracticeFact> hard;         // the facts needing the most practice, hardest first
    std::vector<PracticeFact> due;          // the facts due again at the plan's moment
};

// The facts of `kind` that were sure at their last attempt and whose wait since then has run out:
// sure in n separate drills in a row, a fact comes back after kPracticeDueDays[n - 1] days.
// Attempts are the fact summary's (history::CountedAttempts), so a question the bell cut off
// neither breaks a run nor adds to it.
std::vector<PracticeFact> DueFacts(const history::Facts& facts, int kind, const history::Moment& now);
// The practice drill of operation `kind` (Subtraction, Multiplication or Addition).
PracticePlan PlanPractice(const history::Facts& facts, int kind, const history::Moment& now, std::uint32_t seed);
