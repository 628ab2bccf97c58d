// How a child stands on each arithmetic fact, from the questions facts.csv remembers.
//
// SummarizeFacts reads every row once and gives, per operation, each fact of its grid with a
// state, the figures behind it, and the facts that need the most practice. The fact map, the
// `--facts` text and the report all read this one summary, so they never disagree.
//
//   const history::FactSummary summary = history::SummarizeFacts(facts);
//   for (const history::FactStanding& fact : summary.Of(Multiplication).facts) ...
//
// A fact counts wherever it was asked: in its own drill, in a mixed drill, or in practice.
// An attempt is every answered question, and the question left on screen at time up only when
// its shown_ms is slow (IsSlow) against the operation's median answer time (or, for an
// operation with no answer yet, the median over every operation): the child was stuck on it.
// One the bell merely cut off is kept in facts.csv but is no attempt, for the map, `--facts`,
// the report and practice alike (CountedAttempts).
// A fact's state comes from its last kRecentAttempts attempts; an attempt is a miss when it
// is such a stuck question or had a wrong number typed (or Enter pressed) before the right one:
// - NotAsked: no attempt yet;
// - Shaky: at least kShakyMisses of them are misses, or the latest is;
// - Slow: otherwise, when over its recent answered attempts the median thinking time
//   (shown_ms - typed_ms, the wait before the first digit) or the median answer time
//   (shown_ms, from the question appearing to the accepted answer) is well above the child's
//   median of that same time over every answered question of the operation: more than
//   kSlowFactor times it and kSlowMarginMs over it (IsSlow);
// - Sure: the rest, answered surely and quickly the last time and nearly every time before.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/operands.h"
#include "progress/fact_file.h"

namespace history {

constexpr int kRecentAttempts = 5;       // attempts a fact's state looks at
constexpr int kShakyMisses = 2;          // misses among them that make it shaky
constexpr double kSlowFactor = 1.5;      // thinking time against the operation's median
constexpr int kSlowMarginMs = 300;       // and at least this much over it
constexpr int kPracticeListLength = 10;  // facts listed as needing the most practice

enum class FactState { NotAsked, Sure, Slow, Shaky };

struct FactStanding {
    int kind = 0;                // Subtraction, Multiplication or Addition
    int left = 0;
    int right = 0;
    FactState state = FactState::NotAsked;
    int attempts = 0;            // every attempt (CountedAttempts)
    int recentMisses = 0;        // among the last kRecentAttempts
    bool latestMissed = false;   // the latest attempt was a miss
    int thinkingMs = 0;          // median wait before the first digit over its recent answered attempts
    int answerMs = 0;            // median shown_ms over its recent answered attempts
};

struct OperationFacts {
    int kind = 0;
    std::vector<FactStanding> facts;          // the whole grid, row by row (left, then right)
    int medianThinkingMs = 0;                 // over every answered attempt of the operation
    int medianAnswerMs = 0;                   // shown_ms, over every answered attempt of the operation
    int attempts = 0;                         // attempts of all its facts
    std::array<int, 4> counts{};              // facts per FactState, indexed by the state
    std::vector<FactStanding> needPractice;   // shaky then slow, the hardest first, at most kPracticeListLength
    int Count(FactState state) const { return counts[static_cast<int>(state)]; }
};

struct FactSummary {
    std::array<OperationFacts, kOperationCount> operations;  // in the order of kOperations
    int rows = 0;                              // rows read
    const OperationFacts& Of(int kind) const;  // by Subtraction, Multiplication or Addition
};

// One row of the record that counts as an attempt.
struct FactAttempt {
    const FactRow* row = nullptr;  // into the Facts it was taken from
    bool missed = false;           // stuck on at time up, or a wrong number typed before the right one
};

FactSummary SummarizeFacts(const Facts& facts);
// The rows of `facts` that count as attempts, in the record's order (see above).
std::vector<FactAttempt> CountedAttempts(const Facts& facts);
// A time well above the operation's median: more than kSlowFactor times it and kSlowMarginMs over it.
bool IsSlow(int ms, int medianMs);
// The facts of a drill that need the most practice, the hardest first: an operation's own
// list, or for a mixed drill the three merged; at most `count`.
std::vector<FactStanding> NeedPractice(const FactSummary& summary, int drill, std::size_t count);
std::vector<FactStanding> GridOf(int kind);   // every fact of the operation, not asked, in grid order
int GridIndex(int kind, int left, int right); // the fact's place in GridOf; -1 outside the grid
const char* FactStateName(FactState state);  // "sure", "slow", "shaky", "not asked"
std::string FactText(const FactStanding& fact);  // "7×8", "9−3", "6+10"

}  // namespace history
