// A first pass over the rows finds each operation's median times, which say whether a
// question left at time up was an attempt; a second keeps each fact's last few attempts. The
// states and the practice list follow from those.
#include "progress/fact_summary.h"

#include <algorithm>

#include "common/game_types.h"

namespace history {
namespace {

int OperationIndex(int kind) { return kind == Subtraction ? 0 : kind == Multiplication ? 1 : 2; }

struct Attempt {
    int thinkingMs = 0;
    int shownMs = 0;
    bool missed = false;
    bool answered = false;
};

// The last kRecentAttempts attempts of one fact, oldest overwritten first.
struct RecentAttempts {
    std::array<Attempt, kRecentAttempts> ring{};
    int total = 0;
    void Add(const Attempt& attempt) { ring[static_cast<std::size_t>(total++ % kRecentAttempts)] = attempt; }
    int Kept() const { return std::min(total, kRecentAttempts); }
    const Attempt& Latest() const { return ring[static_cast<std::size_t>((total - 1) % kRecentAttempts)]; }
};

int Median(std::vector<int> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

int ThinkingMs(const FactRow& row) { return row.shownMs - row.typedMs; }

// The median thinking and answer times of each operation, over its answered questions, and
// the answer time a question left at time up must pass to count as one the child was stuck on.
struct Medians {
    int thinkingMs = 0;
    int answerMs = 0;
    int stuckAnswerMs = 0;  // answerMs; for an operation never answered, the median over all of them
};

std::array<Medians, kOperationCount> MediansOf(const Facts& facts) {
    std::array<std::vector<int>, kOperationCount> thinking, answer;
    std::vector<int> everyAnswer;
    for (const FactRow& row : facts.rows) {
        if (!row.answered || GridIndex(row.kind, row.left, row.right) < 0) continue;
        const std::size_t operation = static_cast<std::size_t>(OperationIndex(row.kind));
        thinking[operation].push_back(ThinkingMs(row));
        answer[operation].push_back(row.shownMs);
        everyAnswer.push_back(row.shownMs);
    }
    // A mixed drill can end on the first question of an operation the child has not answered
    // yet; half a second of it must not count as stuck just because there is nothing to compare.
    const int overallAnswerMs = Median(std::move(everyAnswer));
    std::array<Medians, kOperationCount> medians;
    for (std::size_t op = 0; op < medians.size(); ++op) {
        const bool answered = !answer[op].empty();
        medians[op] = {Median(std::move(thinking[op])), Median(std::move(answer[op])), 0};
        medians[op].stuckAnswerMs = answered ? medians[op].answerMs : overallAnswerMs;
    }
    return medians;
}

// Every row of the grids that counts, given the operations' medians.
std::vector<FactAttempt> AttemptsGiven(const Facts& facts, const std::array<Medians, kOperationCount>& medians) {
    std::vector<FactAttempt> attempts;
    for (const FactRow& row : facts.rows) {
        if (GridIndex(row.kind, row.left, row.right) < 0) continue;  // ParseFactRow lets none through; rows made in code might
        const Medians& operation = medians[static_cast<std::size_t>(OperationIndex(row.kind))];
        if (!row.answered && !IsSlow(row.shownMs, operation.stuckAnswerMs)) continue;  // the bell cut it off
        attempts.push_back({&row, !row.answered || row.wrong > 0});
    }
    return attempts;
}

FactStanding Stand(FactStanding fact, const RecentAttempts& recent, const Medians& medians) {
    fact.attempts = recent.total;
    if (recent.total == 0) return fact;
    std::vector<int> thinking, shown;
    for (int i = 0; i < recent.Kept(); ++i) {
        const Attempt& attempt = recent.ring[static_cast<std::size_t>(i)];
        if (attempt.missed) ++fact.recentMisses;
        if (attempt.answered) {
            thinking.push_back(attempt.thinkingMs);
            shown.push_back(attempt.shownMs);
        }
    }
    fact.thinkingMs = Median(thinking);
    fact.answerMs = Median(shown);
    fact.latestMissed = recent.Latest().missed;
    if (fact.recentMisses >= kShakyMisses || fact.latestMissed) {
        fact.state = FactState::Shaky;
    } else if (IsSlow(fact.thinkingMs, medians.thinkingMs) || IsSlow(fact.answerMs, medians.answerMs)) {
        fact.state = FactState::Slow;
    } else {
        fact.state = FactState::Sure;
    }
    return fact;
}

// Shaky before slow; among the shaky the most misses, then the slowest; among the slow, the slowest.
bool NeedsMorePractice(const FactStanding& a, const FactStanding& b) {
    if (a.state != b.state) return a.state == FactState::Shaky;
    if (a.recentMisses != b.recentMisses) return a.recentMisses > b.recentMisses;
    return a.thinkingMs > b.thinkingMs;
}

}  // namespace

int GridIndex(int kind, int left, int right) {
    if (!IsFactInRange(kind, left, right)) return -1;
    const OperandRange operands = OperandsOf(kind);
    const int row = left - operands.first, column = right - operands.first;
    if (kind == Subtraction) return row * (row + 1) / 2 + column;  // a triangle: each row one fact longer
    return row * operands.Count() + column;
}

std::vector<FactStanding> GridOf(int kind) {
    std::vector<FactStanding> grid;
    const OperandRange operands = OperandsOf(kind);
    for (int left = operands.first; left <= operands.last; ++left) {
        for (int right = operands.first; right <= operands.last; ++right) {
            if (IsFactInRange(kind, left, right)) grid.push_back(FactStanding{kind, left, right});
        }
    }
    return grid;
}

const OperationFacts& FactSummary::Of(int kind) const { return operations[static_cast<std::size_t>(OperationIndex(kind))]; }

bool IsSlow(int ms, int medianMs) { return ms > medianMs * kSlowFactor && ms > medianMs + kSlowMarginMs; }

std::vector<FactAttempt> CountedAttempts(const Facts& facts) { return AttemptsGiven(facts, MediansOf(facts)); }

FactSummary SummarizeFacts(const Facts& facts) {
    FactSummary summary;
    summary.rows = static_cast<int>(facts.rows.size());
    const std::array<Medians, kOperationCount> medians = MediansOf(facts);
    std::array<std::vector<RecentAttempts>, kOperationCount> recent;
    for (const int kind : kOperations) {
        OperationFacts& operation = summary.operations[static_cast<std::size_t>(OperationIndex(kind))];
        operation.kind = kind;
        operation.facts = GridOf(kind);
        recent[static_cast<std::size_t>(OperationIndex(kind))].resize(operation.facts.size());
    }
    for (const FactAttempt& attempt : AttemptsGiven(facts, medians)) {
        const FactRow& row = *attempt.row;
        const std::size_t operation = static_cast<std::size_t>(OperationIndex(row.kind));
        recent[operation][static_cast<std::size_t>(GridIndex(row.kind, row.left, row.right))].Add(
            Attempt{ThinkingMs(row), row.shownMs, attempt.missed, row.answered});
        ++summary.operations[operation].attempts;
    }
    for (std::size_t op = 0; op < summary.operations.size(); ++op) {
        OperationFacts& operation = summary.operations[op];
        operation.medianThinkingMs = medians[op].thinkingMs;
        operation.medianAnswerMs = medians[op].answerMs;
        for (std::size_t i = 0; i < operation.facts.size(); ++i) {
            FactStanding& fact = operation.facts[i];
            fact = Stand(fact, recent[op][i], medians[op]);
            ++operation.counts[static_cast<std::size_t>(fact.state)];
            if (fact.state == FactState::Shaky || fact.state == FactState::Slow) operation.needPractice.push_back(fact);
        }
        std::stable_sort(operation.needPractice.begin(), operation.needPractice.end(), NeedsMorePractice);
        if (operation.needPractice.size() > kPracticeListLength) operation.needPractice.resize(kPracticeListLength);
    }
    return summary;
}

std::vector<FactStanding> NeedPractice(const FactSummary& summary, int drill, std::size_t count) {
    std::vector<FactStanding> facts;
    for (const OperationFacts& operation : summary.operations) {
        if (drill == Mixed || drill == operation.kind)
            facts.insert(facts.end(), operation.needPractice.begin(), operation.needPractice.end());
    }
    std::stable_sort(facts.begin(), facts.end(), NeedsMorePractice);
    if (facts.size() > count) facts.resize(count);
    return facts;
}

const char* FactStateName(FactState state) {
    switch (state) {
        case FactState::Sure: return "sure";
        case FactState::Slow: return "slow";
        case FactState::Shaky: return "shaky";
        default: return "not asked";
    }
}

std::string FactText(const FactStanding& fact) {
    const char* sign = fact.kind == Subtraction ? "−" : fact.kind == Multiplication ? "×" : "+";
    return std::to_string(fact.left) + sign + std::to_string(fact.right);
}

}  // namespace history
