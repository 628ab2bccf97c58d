// Summaries of one drill as of a fixed moment, the trend rule, and the --history text.
#include "progress/history_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "report/history_report.h"
#include "history_test_rows.h"
#include "support/test_support.h"

namespace {

using history::Trend;
using history_test::At;
using history_test::Row;

// Thursday evening in Tokyo: this week runs from Monday 12-14, the last seven days from 12-11.
const history::Moment kNow = At("2026-12-17T20:00:00+09:00");

// The rows that the summary and report tests share. Subtraction scores rise by two from 10 to 22,
// so a row put in the wrong span shifts an average. The addition row is the oldest but stands
// last, so the rows are not in order of time.
history::History Fixture() {
    return history::History{{
        Row("2026-12-07T10:00:00+09:00", Subtraction, 10),  // Monday last week
        Row("2026-12-10T23:59:59+09:00", Subtraction, 12),  // seven days ago: not in the last seven
        Row("2026-12-11T00:00:00+09:00", Subtraction, 14),  // six days ago
        Row("2026-12-13T23:00:00+09:00", Subtraction, 16),  // Sunday, last week
        Row("2026-12-13T16:30:00+00:00", Subtraction, 18),  // Monday in Tokyo, but its own day is Sunday
        Row("2026-12-14T00:30:00+09:00", Subtraction, 20, 18),
        Row("2026-12-17T19:00:00+09:00", Mixed, 50),
        Row("2026-12-17T19:05:00+09:00", Subtraction, 22, 20),
        Row("2026-11-01T09:00:00+09:00", Addition, 9),
    }};
}

// Scores run oldest first. At most the last ten count, split into an older and a newer half whose
// averages are compared. An average gain of 0.8 is still flat, while 1.0 is a rise: 20, 20, 20,
// 21, 24 average 21 against 20.
TEST(HistoryTrend, ComparesTheLatestDrillsWithTheOnesBefore) {
    const struct {
        std::vector<int> scores;
        Trend expected;
    } cases[] = {
        {{}, Trend::NoDrills},
        {{20}, Trend::FirstDrill},
        {{20, 21}, Trend::Rising},  // one correct answer more is a rise
        {{20, 20}, Trend::Flat},
        {{21, 20}, Trend::Falling},
        {{20, 21, 20, 21}, Trend::Flat},
        {{99, 20, 21}, Trend::Rising},  // odd count: the oldest is left out
        {{10, 10, 10, 10, 10, 20, 20, 20, 20, 20, 30, 30, 30, 30, 30}, Trend::Rising},  // only the last ten
        {{30, 30, 30, 30, 30, 25, 26, 27, 28, 29}, Trend::Falling},
        {{20, 20, 20, 20, 20, 20, 20, 20, 20, 24}, Trend::Flat},  // 0.8 more on average
        {{20, 20, 20, 20, 20, 20, 20, 20, 21, 24}, Trend::Rising},
        {{40, 40, 40, 40, 40, 40, 20, 20, 20, 20, 20}, Trend::Falling},
    };
    for (const auto& c : cases)
        EXPECT_EQ(history::TrendOf(c.scores), c.expected) << testing::PrintToString(c.scores);
}

TEST(HistorySummary, CountsBestsDaysAndWeeksPerDrill) {
    const history::History fixture = Fixture();
    // For subtraction, the last seven days hold 14, 16, 18, 20 and 22, average 18; this week holds
    // 20 and 22, average 21; last week holds 10 to 18, average 14. The trend drops the oldest of
    // the seven scores and compares 12, 14, 16 with 18, 20, 22.
    const struct {
        const char* name;
        int drill, count;
        std::optional<int> best;
        // Empty when no drill falls in the span, which is different from an average of zero.
        std::optional<double> lastSevenDays, thisWeek, lastWeek;
        Trend trend;
    } cases[] = {
        {"subtraction", Subtraction, 7, 22, 18.0, 21.0, 14.0, Trend::Rising},
        {"mixed", Mixed, 1, 50, 50.0, 50.0, std::nullopt, Trend::FirstDrill},
        {"addition, long ago", Addition, 1, 9, std::nullopt, std::nullopt, std::nullopt, Trend::FirstDrill},
        {"multiplication, never", Multiplication, 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         Trend::NoDrills},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const history::DrillSummary summary = history::SummarizeDrill(fixture, c.drill, kNow);
        EXPECT_EQ(summary.count, c.count);
        EXPECT_EQ(summary.best, c.best);
        // Exact comparison of doubles works here because the expected averages are whole numbers.
        EXPECT_EQ(summary.lastSevenDays, c.lastSevenDays);
        EXPECT_EQ(summary.thisWeek, c.thisWeek);
        EXPECT_EQ(summary.lastWeek, c.lastWeek);
        EXPECT_EQ(summary.trend, c.trend);
        // Holds because no drill in the fixture has more than thirty rows; the next test covers
        // the limit.
        EXPECT_EQ(static_cast<int>(summary.recent.size()), c.count);
    }
}

TEST(HistorySummary, KeepsTheLastThirtyOfTheDrillOldestFirst) {
    history::History many;
    history::Moment moment = At("2026-11-20T08:00:00+09:00");
    // Two drills alternate, an hour apart per pair. The mixed scores start at 100, so one that
    // slipped into the addition summary would show at once in the scores or the best.
    for (int i = 0; i < 45; ++i, moment.unixSeconds += 3600) {
        many.rows.push_back(history::HistoryRow{moment, Addition, i});
        many.rows.push_back(history::HistoryRow{moment, Mixed, 100 + i});
    }
    const history::DrillSummary summary = history::SummarizeDrill(many, Addition, kNow);
    ASSERT_EQ(summary.recent.size(), 30u);
    // Of the scores 0 to 44 the last thirty are 15 to 44, so the first one kept is 15 and the
    // order stays oldest first.
    for (int i = 0; i < 30; ++i) EXPECT_EQ(summary.recent[static_cast<std::size_t>(i)].score, 15 + i);
    // The limit applies to the recent list alone: the count still covers all 45 addition rows.
    EXPECT_EQ(summary.count, 45);
    EXPECT_EQ(summary.best, 44);
}

// Compares the whole text, so column widths and the order of drills are fixed here. Drills without
// rows still get a line, with a dash where there is no value. Addition shows a best of 9 but no
// average, as its one row is older than seven days.
TEST(HistoryReport, OneLinePerDrillWithCountBestSevenDaysAndTrend) {
    EXPECT_EQ(history::HistoryReport(Fixture(), kNow),
              "drill          drills  best 7-day average  trend\n"
              "subtraction         7    22          18.0  rising\n"
              "multiplication      0     -             -  no drills\n"
              "addition            1     9             -  first drill\n"
              "mixed               1    50          50.0  first drill\n");
}

// Runs the command on a folder and returns what it printed and its exit code.
testing_support::CommandOutput RunCommand(const std::string& folder, bool csv) {
    // Passes the fixed kNow instead of the clock, so the seven-day averages do not depend on the
    // day the tests run.
    return testing_support::CaptureCommand(
        [&](std::FILE* out, std::FILE* err) { return history::RunHistoryCommand(folder, csv, kNow, out, err); });
}

TEST(HistoryReport, CsvPrintsTheCompleteRowsAsStored) {
    testing_support::TempFolder temp;
    const std::string rows = "2026-12-15T17:05:12+09:00,subtraction,23,21\n2026-12-16T07:40:00+09:00,mixed,30,0\n";
    // The file mixes a header ending in a carriage return, a bad line and a torn last line. The
    // CSV output must have a plain header and the two good rows, and neither kind of damage turns
    // the exit code into an error.
    testing_support::WriteFile(temp.path() / "history.csv",
                               "finished_at,drill,score,best_before\r\n2026-12-15T17:05:12+09:00,subtraction,23,21\n"
                               "not a row\n2026-12-16T07:40:00+09:00,mixed,30,0\n2026-12-16T07:4");
    const testing_support::CommandOutput csv = RunCommand(temp.path().string(), true);
    EXPECT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out, "finished_at,drill,score,best_before\n" + rows);
    const testing_support::CommandOutput table = RunCommand(temp.path().string(), false);
    EXPECT_EQ(table.code, 0);
    // The row of 15 December lies within the seven days up to kNow, so its score is also the
    // average.
    EXPECT_NE(table.out.find("subtraction         1    23          23.0  first drill\n"), std::string::npos)
        << table.out;
}

TEST(HistoryReport, NoFileIsAnEmptyHistoryAndAnUnreadableOneAnError) {
    testing_support::TempFolder temp;
    const testing_support::CommandOutput empty = RunCommand(temp.path().string(), true);
    EXPECT_EQ(empty.code, 0);
    // With nothing stored the header is still printed, so the output stays a valid CSV.
    EXPECT_EQ(empty.out, "finished_at,drill,score,best_before\n");
    EXPECT_NE(RunCommand(temp.path().string(), false).out.find("mixed               0     -             -  no drills"),
              std::string::npos);

    // A directory in the file's place makes the read fail, where a missing file would count as an
    // empty history.
    std::filesystem::create_directory(temp.path() / "history.csv");
    const testing_support::CommandOutput failed = RunCommand(temp.path().string(), false);
    EXPECT_EQ(failed.code, 1);
    // On failure nothing goes to standard output; the message, which names the file, goes to the
    // error stream.
    EXPECT_TRUE(failed.out.empty());
    EXPECT_NE(failed.err.find("history.csv"), std::string::npos) << failed.err;
}

// Every child's history for a parent: each table under the child's name, or one CSV whose first
// column says whose row it is; a child whose file cannot be read is named, the others printed.
TEST(HistoryReport, EveryPlayerUnderTheirNameAndInTheFirstColumn) {
    testing_support::TempFolder temp;
    const std::filesystem::path first = temp.path() / "first", second = temp.path() / "second";
    std::filesystem::create_directories(first);
    testing_support::WriteFile(first / "history.csv",
                               "finished_at,drill,score,best_before\n2026-12-15T17:05:12+09:00,subtraction,23,21\n");
    std::filesystem::create_directories(second);
    // This file has no header on purpose: its row must still be read, and the combined CSV gets
    // its one header from the command.
    testing_support::WriteFile(second / "history.csv", "2026-12-16T07:40:00+09:00,mixed,30,0\n");
    // The second name holds a comma and quotes, so it needs quoting in the CSV but must appear as
    // it is in the table's heading.
    const std::vector<history::PlayerFolder> children = {{"プレイヤー1", first.string()},
                                                         {"a,\"b\"", second.string()}};
    // Reads the folders anew on each call, so the last part of the test can change a file and run
    // the same command again.
    const auto run = [&](bool csv) {
        return testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return history::RunHistoryCommand(children, csv, kNow, out, err); });
    };

    const testing_support::CommandOutput csv = run(true);
    EXPECT_EQ(csv.code, 0);
    EXPECT_EQ(csv.out, "player,finished_at,drill,score,best_before\n"
                       "プレイヤー1,2026-12-15T17:05:12+09:00,subtraction,23,21\n"
                       "\"a,\"\"b\"\"\",2026-12-16T07:40:00+09:00,mixed,30,0\n");
    EXPECT_TRUE(csv.err.empty()) << csv.err;

    const testing_support::CommandOutput table = run(false);
    EXPECT_EQ(table.code, 0);
    const std::size_t firstHeading = table.out.find("== プレイヤー1 ==\ndrill ");
    // The two line breaks in front require an empty line between one child's table and the next
    // heading.
    const std::size_t secondHeading = table.out.find("\n\n== a,\"b\" ==\ndrill ");
    // Position 0 means nothing is printed before the first child's heading.
    ASSERT_EQ(firstHeading, 0u) << table.out;
    ASSERT_NE(secondHeading, std::string::npos) << table.out;
    EXPECT_NE(table.out.find("subtraction         1    23          23.0  first drill\n"), std::string::npos);
    EXPECT_GT(table.out.find("mixed               1    30"), secondHeading) << "her drill is in her section";

    // The file has to go first, because a directory cannot be created over it.
    std::filesystem::remove(first / "history.csv");
    std::filesystem::create_directory(first / "history.csv");
    const testing_support::CommandOutput failed = run(true);
    // One unreadable child is enough for exit code 1, even though the other child's rows are
    // printed.
    EXPECT_EQ(failed.code, 1);
    // rfind with start position 0 can match at the very beginning and nowhere else, so this checks
    // that the message starts with the program's and the child's name.
    EXPECT_EQ(failed.err.rfind("yume-math: プレイヤー1: ", 0), 0u) << failed.err;
    // A single line break means one message: the child whose file could be read causes none.
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << failed.err;
    EXPECT_EQ(failed.out, "player,finished_at,drill,score,best_before\n"
                          "\"a,\"\"b\"\"\",2026-12-16T07:40:00+09:00,mixed,30,0\n");
}

}  // namespace
