/*
 * Turns a summary of the facts into text, either a report for reading or CSV for other programs,
 * and runs the command that prints one of them. RunFactsCommand loads the rows, summarizes them
 * once and hands that summary to the chosen formatter. Results go to `out` and complaints to
 * `err`, so redirected CSV holds no warnings.
 */
#include "history/fact_report.h"

#include <algorithm>

#include "history/history_file.h"

namespace history {
namespace {

// "7×8 (shaky: 2 of the last 5 missed)" or "6×9 (slow: 4.2 s to start)".
std::string PracticeLine(const FactStanding& fact) {
    std::string line = "    " + FactText(fact) + "  ";
    if (fact.state == FactState::Shaky) {
        // A fact asked fewer times than the window is measured against its own attempts: one miss
        // in three reads "1 of the last 3".
        const int looked = std::min(fact.attempts, kRecentAttempts);
        line += "shaky: " + std::to_string(fact.recentMisses) + " of the last " + std::to_string(looked) + " missed";
    } else {
        // Rounding to whole tenths before splitting carries into the seconds: 4249 ms gives 42 and
        // "4.2", 9960 ms gives 100 and "10.0". Rounding the fraction alone could print "9.10".
        const int tenths = (fact.thinkingMs + 50) / 100;
        line += "slow: " + std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s before the first digit";
    }
    return line + "\n";
}

}  // namespace

std::string FactsReport(const FactSummary& summary) {
    std::string text;
    for (const OperationFacts& operation : summary.operations) {
        text += std::string(DrillName(operation.kind)) + ": " + std::to_string(operation.facts.size()) + " facts, " +
                std::to_string(operation.Count(FactState::Sure)) + " sure, " +
                std::to_string(operation.Count(FactState::Slow)) + " slow, " +
                std::to_string(operation.Count(FactState::Shaky)) + " shaky, " +
                std::to_string(operation.Count(FactState::NotAsked)) + " not asked yet\n";
        // Without this an operation with nothing to practise would show a heading over an empty
        // list.
        if (operation.needPractice.empty()) continue;
        text += "  most practice needed:\n";
        for (const FactStanding& fact : operation.needPractice) text += PracticeLine(fact);
    }
    return text;
}

std::string FactsCsv(const FactSummary& summary) {
    std::string text = std::string(kFactsCsvHeader) + "\n";
    for (const OperationFacts& operation : summary.operations) {
        for (const FactStanding& fact : operation.facts) {
            // The fields must stay in the order of kFactsCsvHeader's columns. Times stay in whole
            // milliseconds here, unlike the report's rounded seconds.
            text += std::string(DrillName(fact.kind)) + "," + std::to_string(fact.left) + "," + std::to_string(fact.right) +
                    "," + FactStateName(fact.state) + "," + std::to_string(fact.attempts) + "," +
                    std::to_string(fact.recentMisses) + "," + std::to_string(fact.thinkingMs) + "," +
                    std::to_string(fact.answerMs) + "\n";
        }
    }
    return text;
}

int RunFactsCommand(const std::string& folder, bool csv, std::FILE* out, std::FILE* err) {
    const base::Result<Facts> facts = LoadFacts(folder);
    if (!facts) {
        std::fprintf(err, "yume-math: %s\n", facts.Reason().c_str());
        return 1;
    }
    // A torn last line counts as one more damaged row: two bad rows and a torn tail give 3. Damage
    // is only warned about, and the command still returns 0.
    const int skipped = facts->badRows + (facts->tornTail ? 1 : 0);
    if (skipped > 0) std::fprintf(err, "yume-math: skipped %d damaged %s of %s\n", skipped, skipped == 1 ? "row" : "rows", kFactsFileName);
    const FactSummary summary = SummarizeFacts(*facts);
    const std::string text = csv ? FactsCsv(summary) : FactsReport(summary);
    std::fputs(text.c_str(), out);
    return 0;
}

}  // namespace history
