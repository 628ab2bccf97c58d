// Rows that cannot have come from a sixty-second drill: skipped, counted, said, never rewritten.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "progress/fact_file.h"
#include "report/fact_report.h"
#include "progress/history_file.h"
#include "report/history_report.h"
#include "history_test_rows.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Passed as the present time to the history command, so a report that depends on today's date
// gives the same figures on each run. The facts command takes no time.
const history::Moment kNow = history_test::At("2026-12-17T20:00:00+09:00");

// Tests copy a fixture into a temporary folder before any command reads it, so the file in the
// source tree is not the one at risk.
fs::path Fixture(const char* name) { return testing_support::SourceTree() / "tests" / "fixtures" / "history" / name; }

TEST(DamagedRows, ScoresNoDrillCanReachAreDamaged) {
    struct Case {
        const char* line;
        bool read;
    };
    // The limit lies between 999 and 1000 and applies to the third field, the drill's score. The
    // fourth field, the best score, has no such limit: 99999 there still reads.
    const Case cases[] = {
        {"2026-12-17T09:30:00+09:00,subtraction,999,21", true},  // the answer field's three digits
        {"2026-12-17T09:30:00+09:00,subtraction,1000,21", false},
        {"2026-12-17T09:30:00+09:00,subtraction,99999,21", false},
        {"2026-12-17T09:30:00+09:00,subtraction,9999999,21", false},
        {"2026-12-17T09:30:00+09:00,mixed,23,99999", true},  // a best-score file may hold anything
    };
    for (const Case& c : cases) EXPECT_EQ(history::ParseRow(c.line).has_value(), c.read) << c.line;
}

TEST(DamagedRows, AScoreNoDrillCanReachIsNotWritten) {
    testing_support::TempFolder temp;
    const base::Result<> appended =
        history::AppendHistoryRow(temp.path().string(), history_test::Row("2026-12-17T09:30:00+09:00", Addition, 1000));
    EXPECT_FALSE(appended);
    EXPECT_FALSE(fs::exists(temp.path() / history::kHistoryFileName));
}

TEST(DamagedRows, TheFixtureReadsAsItsTrueRows) {
    testing_support::TempFolder temp;
    fs::copy_file(Fixture("damaged-history.csv"), temp.path() / history::kHistoryFileName);
    const history::History history = *history::LoadHistory(temp.path().string());
    EXPECT_EQ(history.rows.size(), 6u);
    // The torn last line is reported by tornTail and is not part of badRows. The commands below
    // add the two, so the same fixture gives 2 + 1 = 3 skipped rows on stderr.
    EXPECT_EQ(history.badRows, 2) << "99999 and 1000";
    EXPECT_TRUE(history.tornTail);
    for (const history::HistoryRow& row : history.rows) EXPECT_LE(row.score, 26);
}

// What a parent sees at the terminal, for either file: the true rows' figures, and one line on
// stderr counting what was left out, the torn last line too; the file stays byte for byte.
TEST(DamagedRows, TheCommandsSayHowManyRowsTheySkippedAndRewriteNothing) {
    struct Case {
        const char* fixture;
        const char* file;
        bool csv;
        // The history command needs the present time and the facts command does not. The two
        // lambdas below hide that difference, so one loop can run both.
        std::function<int(const std::string&, bool, std::FILE*, std::FILE*)> run;
        const char* shown;
        const char* err;
    };
    const auto historyCommand = [](const std::string& folder, bool csv, std::FILE* out, std::FILE* err) {
        return history::RunHistoryCommand(folder, csv, kNow, out, err);
    };
    const auto factsCommand = [](const std::string& folder, bool csv, std::FILE* out, std::FILE* err) {
        return history::RunFactsCommand(folder, csv, out, err);
    };
    // The shown text is searched for as one piece. In the CSV case the rows of 12 and 14 December
    // must therefore follow each other directly, with nothing printed between them.
    const Case cases[] = {
        {"damaged-history.csv", history::kHistoryFileName, false, historyCommand,
         "subtraction         6    26          22.8  rising\n", "yume-math: skipped 3 damaged rows of history.csv\n"},
        {"damaged-history.csv", history::kHistoryFileName, true, historyCommand,
         "2026-12-12T09:30:00+09:00,subtraction,20,21\n2026-12-14T17:05:00+09:00,subtraction,23,21\n",
         "yume-math: skipped 3 damaged rows of history.csv\n"},
        {"damaged-facts.csv", history::kFactsFileName, false, factsCommand,
         "subtraction: 55 facts, 1 sure, 0 slow, 2 shaky, 52 not asked yet\n",
         "yume-math: skipped 3 damaged rows of facts.csv\n"},
    };
    for (const Case& c : cases) {
        testing_support::TempFolder temp;
        // The copy takes the name the command looks for, since the fixture's own name would not be
        // found in the folder.
        fs::copy_file(Fixture(c.fixture), temp.path() / c.file);
        const std::string before = testing_support::ReadFile(temp.path() / c.file);
        const testing_support::CommandOutput printed = testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return c.run(temp.path().string(), c.csv, out, err); });
        // Skipped rows are a notice and not a failure, so the exit code stays 0.
        EXPECT_EQ(printed.code, 0) << c.fixture;
        EXPECT_NE(printed.out.find(c.shown), std::string::npos) << printed.out;
        EXPECT_EQ(printed.out.find("99999"), std::string::npos) << printed.out;
        // Comparing the whole of stderr also proves that nothing else is said there, such as one
        // line per damaged row.
        EXPECT_EQ(printed.err, c.err) << c.fixture;
        EXPECT_EQ(testing_support::ReadFile(temp.path() / c.file), before) << "reading never rewrites " << c.fixture;
    }
}

TEST(DamagedRows, EveryPlayersTablesCountTheirOwnDamagedRows) {
    testing_support::TempFolder temp;
    fs::create_directories(temp.path() / "second");
    fs::copy_file(Fixture("damaged-history.csv"), temp.path() / "second" / history::kHistoryFileName);
    // The first player's folder holds no history.csv. That is no error and adds no line, so stderr
    // carries only the second player's count, with the name in front.
    const std::vector<history::PlayerFolder> children = {{"プレイヤー1", temp.path().string()},
                                                         {"ゆい", (temp.path() / "second").string()}};
    const testing_support::CommandOutput printed = testing_support::CaptureCommand(
        [&](std::FILE* out, std::FILE* err) { return history::RunHistoryCommand(children, false, kNow, out, err); });
    EXPECT_EQ(printed.code, 0);
    EXPECT_EQ(printed.err, "yume-math: ゆい: skipped 3 damaged rows of history.csv\n");
}

}  // namespace
