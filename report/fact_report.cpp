#include "report/fact_report.h"

#include <algorithm>
#include <optional>

#include "progress/csv_fields.h"
#include "progress/history_file.h"

namespace history {
namespace {

// Tenths of a second: "4.2".
std::string Seconds(int ms) {
    const int tenths = (ms + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// "7×8  shaky: 2 of the last 5 missed" (", the latest among them" when it was), "6×9  slow: 4.2 s before the first digit" or, for a
// quick start to a slow answer, "8×8  slow: 9.0 s to the answer".
std::string PracticeLine(const FactStanding& fact, const OperationFacts& operation) {
    std::string line = "    " + FactText(fact) + "  ";
    if (fact.state == FactState::Shaky) {
        const int looked = std::min(fact.attempts, kRecentAttempts);
        line += "shaky: " + std::to_string(fact.recentMisses) + " of the last " + std::to_string(looked) + " missed";
        if (fact.latestMissed) line += ", the latest among them";
    } else if (IsSlow(fact.thinkingMs, operation.medianThinkingMs)) {
        line += "slow: " + Seconds(fact.thinkingMs) + " s before the first digit";
    } else {
        line += "slow: " + Seconds(fact.answerMs) + " s to the answer";
    }
    return line + "\n";
}

// A row per fact of every grid, each with its line end, under no header.
std::string FactCsvRows(const FactSummary& summary) {
    std::string text;
    for (const OperationFacts& operation : summary.operations) {
        for (const FactStanding& fact : operation.facts) {
            text += std::string(DrillName(fact.kind)) + "," + std::to_string(fact.left) + "," + std::to_string(fact.right) +
                    "," + FactStateName(fact.state) + "," + std::to_string(fact.attempts) + "," +
                    std::to_string(fact.recentMisses) + "," + std::to_string(fact.thinkingMs) + "," +
                    std::to_string(fact.answerMs) + "\n";
        }
    }
    return text;
}

// The summary of the folder's facts.csv, saying on `err` (led by whose it is) how many
// damaged rows were skipped; nothing, after a line saying why, when the file cannot be read.
std::optional<FactSummary> ReadSummary(const std::string& folder, const std::string& whose, std::FILE* err) {
    const base::Result<Facts> facts = LoadFacts(folder);
    if (!facts) {
        std::fprintf(err, "yume-math: %s%s\n", whose.c_str(), facts.Reason().c_str());
        return std::nullopt;
    }
    SaySkippedRows(err, whose, facts->badRows, facts->tornTail, kFactsFileName);
    return SummarizeFacts(*facts);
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
        if (operation.needPractice.empty()) continue;
        text += "  most practice needed:\n";
        for (const FactStanding& fact : operation.needPractice) text += PracticeLine(fact, operation);
    }
    return text;
}

std::string FactsCsv(const FactSummary& summary) {
    return std::string(kFactsCsvHeader) + "\n" + FactCsvRows(summary);
}

int RunFactsCommand(const std::string& folder, bool csv, std::FILE* out, std::FILE* err) {
    const std::optional<FactSummary> summary = ReadSummary(folder, "", err);
    if (!summary) return 1;
    const std::string text = csv ? FactsCsv(*summary) : FactsReport(*summary);
    std::fputs(text.c_str(), out);
    return 0;
}

int RunFactsCommand(const std::vector<PlayerFolder>& players, bool csv, std::FILE* out, std::FILE* err) {
    return PrintEveryPlayer(players, csv, kFactsCsvHeader, [&](const PlayerFolder& player) -> std::optional<std::string> {
        const std::optional<FactSummary> summary = ReadSummary(player.folder, player.name + ": ", err);
        if (!summary) return std::nullopt;
        return csv ? FactCsvRows(*summary) : FactsReport(*summary);
    }, out);
}

}  // namespace history
