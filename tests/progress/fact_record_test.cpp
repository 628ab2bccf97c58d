// facts.csv rows as the game writes and reads them, and the fact states a parent sees.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/game_types.h"
#include "progress/fact_file.h"
#include "report/fact_report.h"
#include "progress/fact_summary.h"
#include "support/test_support.h"

namespace {

using history::FactRow;
using history::FactState;

// The rows built by Asked all carry this one moment, so which attempt at a fact is the latest
// rests on their order in the vector. Add later attempts after earlier ones.
const history::Moment kFinished = *history::ParseMoment("2026-12-17T09:30:00+09:00");

// Times are in milliseconds from the question's appearance and from the first digit, so the wait
// before the first digit is shownMs − typedMs: 9000 and 400 give 8600. The kind is used for the
// drill as well; a test that wants a mixed or practice row changes that field afterwards.
FactRow Asked(int kind, int left, int right, int shownMs, int typedMs = 400, int wrong = 0, bool answered = true) {
    return FactRow{kFinished, kind, false, kind, left, right, shownMs, typedMs, wrong, answered};
}

// The two rows cover the forms of the drill field that differ from the plain operation name:
// mixed, where the operation stands only in the next field, and the practice- prefix. The second
// row also shows that 61000 ms, a little over a minute, is still accepted on reading.
TEST(FactFile, RowsReadBackAsWritten) {
    FactRow mixed = Asked(Multiplication, 7, 8, 5200, 900, 1);
    mixed.drill = Mixed;
    FactRow practice = Asked(Addition, 10, 10, 61000, 0, 0, false);
    practice.practice = true;
    EXPECT_EQ(history::FormatFactRow(mixed), "2026-12-17T09:30:00+09:00,mixed,multiplication,7,8,5200,900,1,1\n");
    EXPECT_EQ(history::FormatFactRow(practice), "2026-12-17T09:30:00+09:00,practice-addition,addition,10,10,61000,0,0,0\n");
    for (const FactRow& row : {mixed, practice}) {
        std::string line = history::FormatFactRow(row);
        // FormatFactRow ends the row with a newline, while ParseFactRow is given a line without
        // one.
        line.pop_back();
        const std::optional<FactRow> back = history::ParseFactRow(line);
        ASSERT_TRUE(back) << line;
        // Formatting the parsed row again compares all the written fields at once, so a field lost
        // or changed in reading shows up as different text.
        EXPECT_EQ(history::FormatFactRow(*back), history::FormatFactRow(row));
    }
}

TEST(FactFile, DamagedRowsAreSkippedAndCountedAndGoodRowsKept) {
    // The one row that must survive. It is repeated between the bad ones, so the count of rows
    // read tells whether each bad line cost only itself.
    const std::string good = "2026-12-17T09:30:00+09:00,subtraction,subtraction,9,3,2000,300,0,1";
    const char* bad[] = {
        "garbage",
        "",  // (an empty line is skipped, not counted)
        "2026-12-17T09:30:00+09:00,subtraction,subtraction,9,3,2000,300,0",        // a field short
        "2026-12-17T09:30:00+09:00,subtraction,subtraction,9,3,2000,300,0,1,1",    // a field more
        "2026-12-17T09:30:00+09:00,subtraction,subtraction,3,9,2000,300,0,1",      // 3-9 is never asked
        "2026-12-17T09:30:00+09:00,multiplication,multiplication,0,5,2000,300,0,1",  // nor 0x5
        "2026-12-17T09:30:00+09:00,addition,addition,11,1,2000,300,0,1",           // nor 11+1
        "2026-12-17T09:30:00+09:00,subtraction,addition,1,1,2000,300,0,1",         // another drill's kind
        "2026-12-17T09:30:00+09:00,practice-mixed,addition,1,1,2000,300,0,1",      // no such practice
        "2026-12-17T09:30:00+09:00,addition,addition,-1,1,2000,300,0,1",           // negative
        "2026-12-17T09:30:00+09:00,addition,addition,1,1,99999999,300,0,1",        // absurd
        "2026-12-17T09:30:00+09:00,addition,addition,1,1,900000,300,0,1",          // longer than a drill
        "2026-12-17T09:30:00+09:00,addition,addition,1,1,2000,3000,0,1",           // typed before shown
        "2026-12-17T09:30:00+09:00,addition,addition,1,1,2000,300,0,2",            // answered is 0 or 1
        "2026-12-31T25:00:00+09:00,addition,addition,1,1,2000,300,0,1",            // no such time
    };
    // A byte order mark before the header and a carriage return at a line's end, as some editors
    // and spreadsheets leave them, must not cost a row.
    std::string bytes = "\xEF\xBB\xBF" + std::string(history::kFactsHeader) + "\n" + good + "\r\n";
    for (const char* line : bad) bytes += std::string(line) + "\n" + good + "\n";
    // A header in the middle of the file is passed over without being counted as damaged.
    bytes += std::string(history::kFactsHeader) + "\n";     // a header again (two files joined)
    bytes += "2026-12-17T09:30:00+09:00,addition,addi";  // torn by a kill

    const history::Facts facts = history::ParseFacts(bytes);
    // One good row comes first and one follows each of the 15 bad lines, which makes 16. If a bad
    // line swallowed its neighbour, the count would fall short.
    EXPECT_EQ(facts.rows.size(), std::size(bad) + 1);
    EXPECT_EQ(facts.badRows, static_cast<int>(std::size(bad)) - 1);
    EXPECT_TRUE(facts.tornTail);
    // The kept rows must all be the good one. The expected text has a true minus sign, not the
    // hyphen of the keyboard.
    for (const FactRow& row : facts.rows) EXPECT_EQ(history::FactText(history::FactStanding{row.kind, row.left, row.right}), "9−3");
}

TEST(FactFile, GarbageOfAnySizeReadsAsNoRows) {
    std::string noise;
    // The bytes run through all values from 0 to 250 in a fixed order that repeats every 251
    // bytes, so zero bytes and newlines are among them and the noise falls into hundreds of lines.
    // The product stays below 1.6 billion and fits an int.
    for (int i = 0; i < 200000; ++i) noise += static_cast<char>((i * 7919) % 251);
    const history::Facts facts = history::ParseFacts(noise);
    EXPECT_TRUE(facts.rows.empty());
    EXPECT_GT(facts.badRows, 0);
}

// Eight facts whose attempts make every state, asked in subtraction and mixed drills alike.
history::Facts Family() {
    history::Facts facts;
    auto add = [&](FactRow row, int times) { for (int i = 0; i < times; ++i) facts.rows.push_back(row); };
    // These 27 quick rows hold the median down. With the five good 3×3 rows, 32 of the 42 answered
    // multiplication rows take 1400 ms, so the slow ones below stand out against it.
    for (int left = 1; left <= 9; ++left) add(Asked(Multiplication, left, 1, 1400), 3);  // n×1: quick, the median
    add(Asked(Multiplication, 7, 8, 3000, 400, 1), 2);                    // two wrong tries: shaky
    add(Asked(Multiplication, 6, 9, 9000, 400), 3);                        // answered, but slowly
    // The first digit comes after 9000 − 8000 = 1000 ms, so only the time to the whole answer can
    // make this fact slow. 6×9 above is the opposite case, with 8600 ms before the first digit.
    add(Asked(Multiplication, 8, 8, 9000, 8000), 3);                       // quick to start, slow to answer
    add(Asked(Multiplication, 4, 4, 20000, 400, 0, false), 1);             // stuck on until time up, its only time
    // The misses must be added before the good answers. Seven attempts are recorded and the last
    // five decide, so in the other order the misses would be among them.
    add(Asked(Multiplication, 3, 3, 2000, 400, 1), 2);                     // two misses long ago ...
    add(Asked(Multiplication, 3, 3, 1400), 5);                             // ... and five good since
    // The drill is mixed but the kind is subtraction, and the kind decides which operation's grid
    // the row counts in. It is the only subtraction in this record.
    FactRow mixed = Asked(Subtraction, 9, 3, 1400);
    mixed.drill = Mixed;
    add(mixed, 1);
    return facts;
}

TEST(FactSummary, EachFactStandsByItsLastFiveAttempts) {
    const history::FactSummary summary = history::SummarizeFacts(Family());
    const history::OperationFacts& times = summary.Of(Multiplication);
    auto state = [&](int left, int right) {
        // GridIndex gives -1 for a fact outside the drill's range, and the cast would turn that
        // into a huge index. Ask this helper only about facts in the grid.
        return times.facts[static_cast<std::size_t>(history::GridIndex(Multiplication, left, right))].state;
    };
    EXPECT_EQ(state(7, 8), FactState::Shaky);
    EXPECT_EQ(state(4, 4), FactState::Shaky);
    EXPECT_EQ(state(6, 9), FactState::Slow);
    EXPECT_EQ(state(8, 8), FactState::Slow);
    EXPECT_EQ(state(3, 3), FactState::Sure);
    EXPECT_EQ(state(2, 1), FactState::Sure);
    EXPECT_EQ(state(9, 9), FactState::NotAsked);
    EXPECT_EQ(summary.Of(Subtraction).Count(FactState::Sure), 1) << "a mixed drill's question counts for its operation";
    // No addition was recorded, so the whole 11 by 11 grid is still not asked.
    EXPECT_EQ(summary.Of(Addition).Count(FactState::NotAsked), 121);
}

// The question on screen when the bell rang is no attempt unless the child had been stuck on it
// longer than their slow answer time; then it is a miss. The map's summary and `--facts --csv`
// read the same file on disk alike.
TEST(FactSummary, TheQuestionTheBellCutOffIsNoAttemptUnlessTheChildWasStuckOnIt) {
    // The child's median is 1400 ms here. A wait of 1900 ms is longer than that but still not
    // stuck, while 20000 ms is. In the CSV row the figures are attempts, misses, time to the first
    // digit and time to the answer; the miss keeps both times at 0 because no answer was given.
    const struct {
        int shownMs;
        FactState state;
        const char* csvRow;
    } cases[] = {{120, FactState::NotAsked, "\nmultiplication,4,4,not asked,0,0,0,0\n"},
                 {1900, FactState::NotAsked, "\nmultiplication,4,4,not asked,0,0,0,0\n"},
                 {20000, FactState::Shaky, "\nmultiplication,4,4,shaky,1,1,0,0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownMs);
        history::Facts facts;
        for (int left = 1; left <= 9; ++left) facts.rows.push_back(Asked(Multiplication, left, 1, 1400));  // median 1.4 s
        // 4×4 is not among the n×1 facts above, so its state comes from this row alone.
        facts.rows.push_back(Asked(Multiplication, 4, 4, c.shownMs, 0, 0, false));
        const history::FactSummary summary = history::SummarizeFacts(facts);
        const history::FactStanding& fact =
            summary.Of(Multiplication).facts[static_cast<std::size_t>(history::GridIndex(Multiplication, 4, 4))];
        EXPECT_EQ(fact.state, c.state);

        testing_support::TempFolder temp;
        // The command reads from disk, so the rows summarized above are written out first. Without
        // the file the checks that follow would mean nothing, so a failure ends the test here.
        ASSERT_TRUE(history::AppendFacts(temp.path().string(), facts.rows));
        const testing_support::CommandOutput csv = testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return history::RunFactsCommand(temp.path().string(), true, out, err); });
        EXPECT_NE(csv.out.find(c.csvRow), std::string::npos) << csv.out;
        // Leaving the attempt out is a matter of reading only: the row stays in the file with its
        // time on screen, followed by 0 for typing, wrong tries and answered.
        EXPECT_NE(testing_support::ReadFile(temp.path() / "facts.csv").find(",multiplication,4,4," + std::to_string(c.shownMs) + ",0,0,0\n"),
                  std::string::npos)
            << "its row is kept as it was";
    }
}

// A mixed drill can end on the first subtraction of a child who has answered only
// multiplication so far: with no subtraction to compare with, the child's other answers say
// whether the question had them stuck.
TEST(FactSummary, TheBellsQuestionOfAnOperationNeverAnsweredIsJudgedByTheOtherOperations) {
    // The limits are the same as within one operation: 1900 ms is let go and 20000 ms is a miss,
    // both measured against multiplication answers of 1400 ms.
    const struct {
        int shownMs;
        FactState state;
    } cases[] = {{500, FactState::NotAsked}, {1900, FactState::NotAsked}, {20000, FactState::Shaky}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownMs);
        history::Facts facts;
        for (int left = 1; left <= 9; ++left) facts.rows.push_back(Asked(Multiplication, left, 1, 1400));
        // The only subtraction in the record, and unanswered, so subtraction itself offers no
        // answer time to compare with.
        facts.rows.push_back(Asked(Subtraction, 4, 4, c.shownMs, 0, 0, false));
        const history::FactSummary summary = history::SummarizeFacts(facts);
        EXPECT_EQ(summary.Of(Subtraction).facts[static_cast<std::size_t>(history::GridIndex(Subtraction, 4, 4))].state,
                  c.state);
    }
}

// The marks say what happened: a wrong try at the latest attempt is never sure, and a slow
// answer counts as slow even after a quick first digit.
TEST(FactSummary, TheLatestWrongTryIsNeverSureAndASlowAnswerIsSlow) {
    // The first two cases each hold one miss in five attempts and differ in its place: as the
    // latest it makes the fact shaky, while with four quick answers after it the fact is sure. In
    // the third the first digit comes after 9000 − 8600 = 400 ms, yet the answer takes 9 s. The
    // last shows that a single quick attempt is enough to be sure.
    const struct {
        const char* what;
        std::vector<FactRow> rows;  // of 9−7, after a quick record of the other facts
        FactState state;
    } cases[] = {
        {"stuck 36 s with a wrong number typed, after four quick ones",
         {Asked(Subtraction, 9, 7, 1200), Asked(Subtraction, 9, 7, 1200), Asked(Subtraction, 9, 7, 1200),
          Asked(Subtraction, 9, 7, 1200), Asked(Subtraction, 9, 7, 36000, 35000, 1)},
         FactState::Shaky},
        {"a wrong try, then four quick ones", 
         {Asked(Subtraction, 9, 7, 1200, 400, 1), Asked(Subtraction, 9, 7, 1200), Asked(Subtraction, 9, 7, 1200),
          Asked(Subtraction, 9, 7, 1200), Asked(Subtraction, 9, 7, 1200)},
         FactState::Sure},
        {"a quick first digit, then 9 s to the answer",
         {Asked(Subtraction, 9, 7, 9000, 8600), Asked(Subtraction, 9, 7, 9000, 8600)},
         FactState::Slow},
        {"quick to start and to answer", {Asked(Subtraction, 9, 7, 1300, 400)}, FactState::Sure},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        history::Facts facts;
        // Thirty quick answers to other facts keep the median at 1200 ms, whatever the at most
        // five rows of 9−7 add. None of them is 9−7 itself, so they cannot change its last five
        // attempts.
        for (int left = 0; left <= 9; ++left)
            for (int time = 0; time < 3; ++time) facts.rows.push_back(Asked(Subtraction, left, 0, 1200));
        // The case's rows go in last and in their own order, which makes its final row the latest
        // attempt.
        facts.rows.insert(facts.rows.end(), c.rows.begin(), c.rows.end());
        const history::FactSummary summary = history::SummarizeFacts(facts);
        EXPECT_EQ(summary.Of(Subtraction).facts[static_cast<std::size_t>(history::GridIndex(Subtraction, 9, 7))].state,
                  c.state);
    }
}

TEST(FactSummary, GridsHoldEveryFactTheDrillsCanAsk) {
    // Subtraction takes left from 0 to 9 and right no larger than left, so the grid has 1 + 2 + …
    // + 10 = 55 facts. Multiplication has 9 × 9 without zero, and addition 11 × 11 from 0 to 10.
    EXPECT_EQ(history::GridOf(Subtraction).size(), 55u);
    EXPECT_EQ(history::GridOf(Multiplication).size(), 81u);
    EXPECT_EQ(history::GridOf(Addition).size(), 121u);
    // A fact the drill never asks has no place in the grid and gets -1, which callers must not use
    // as an index. The last addition fact, 10+10, has index 120 of 121.
    EXPECT_EQ(history::GridIndex(Subtraction, 3, 9), -1);
    EXPECT_EQ(history::GridIndex(Addition, 10, 10), 120);
}

TEST(FactReport, NamesTheCountsAndTheHardestFactsFirst) {
    const history::FactSummary summary = history::SummarizeFacts(Family());
    const std::string text = history::FactsReport(summary);
    // Sure are the nine n×1 facts and 3×3, slow are 6×9 and 8×8, shaky are 7×8 and 4×4. That
    // leaves 81 − 14 = 67 not asked.
    EXPECT_NE(text.find("multiplication: 81 facts, 10 sure, 2 slow, 2 shaky, 67 not asked yet"), std::string::npos) << text;
    const std::size_t shaky = text.find("7×8  shaky: 2 of the last 2 missed");
    const std::size_t slow = text.find("6×9  slow: 8.6 s before the first digit");
    EXPECT_NE(shaky, std::string::npos) << text;
    // Shaky facts are listed before slow ones, so a parent meets the missed facts first.
    EXPECT_LT(shaky, slow) << text;
    // 8×8 started within a second, so the report gives the time to the answer as its reason, where
    // 6×9 gets the time before the first digit.
    EXPECT_NE(text.find("8×8  slow: 9.0 s to the answer"), std::string::npos) << text;

    const std::string csv = history::FactsCsv(summary);
    // One header line and one line for each fact of the three grids, 258 in all: facts not asked
    // are listed too.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 55 + 81 + 121);
    EXPECT_NE(csv.find("\nmultiplication,6,9,slow,3,0,8600,9000\n"), std::string::npos) << csv;
}

testing_support::CommandOutput RunFactsCommand(const std::string& folder, bool csv) {
    return testing_support::CaptureCommand(
        [&](std::FILE* out, std::FILE* err) { return history::RunFactsCommand(folder, csv, out, err); });
}

TEST(FactReport, TheCommandSaysHowManyRowsItSkippedAndReadsTheRest) {
    testing_support::TempFolder temp;
    // Two good rows stand around two damaged ones, and the last line is torn. The message counts 2
    // + 1 = 3, and the two wrong tries at 7×8 make the one shaky fact.
    const std::string original = std::string(history::kFactsHeader) + "\n" +
                                 "2026-12-17T09:30:00+09:00,multiplication,multiplication,7,8,3000,400,1,1\n"
                                 "nonsense,,,\n"
                                 "2026-12-17T09:30:00+09:00,multiplication,multiplication,7,8,-5,400,1,1\n"
                                 "2026-12-17T09:30:00+09:00,multiplication,multiplication,7,8,3000,400,1,1\n"
                                 "2026-12-17T09:30:00+09:00,multi";
    testing_support::WriteFile(temp.path() / "facts.csv", original);
    const testing_support::CommandOutput table = RunFactsCommand(temp.path().string(), false);
    EXPECT_EQ(table.code, 0);
    EXPECT_EQ(table.err, "yume-math: skipped 3 damaged rows of facts.csv\n");
    EXPECT_NE(table.out.find("multiplication: 81 facts, 0 sure, 0 slow, 1 shaky, 80 not asked yet"), std::string::npos)
        << table.out;
    EXPECT_EQ(testing_support::ReadFile(temp.path() / "facts.csv"), original) << "reading never rewrites";

    // A child who has not played yet has no facts.csv. That is no error: the command prints the
    // full table with zeros and says nothing on stderr.
    std::filesystem::remove(temp.path() / "facts.csv");
    const testing_support::CommandOutput none = RunFactsCommand(temp.path().string(), true);
    EXPECT_EQ(none.code, 0);
    EXPECT_TRUE(none.err.empty());
    EXPECT_NE(none.out.find("\naddition,10,10,not asked,0,0,0,0\n"), std::string::npos);

    // A folder under the file's name is there but cannot be read as a file. Unlike a missing file
    // this must fail with exit code 1 and name the file, so that unreadable facts are not shown as
    // facts never asked. The file has to be removed first for the name to be free.
    std::filesystem::create_directory(temp.path() / "facts.csv");
    const testing_support::CommandOutput failed = RunFactsCommand(temp.path().string(), false);
    EXPECT_EQ(failed.code, 1);
    EXPECT_NE(failed.err.find("facts.csv"), std::string::npos) << failed.err;
}

// Every child's facts for a parent: the damaged rows are counted for the child they belong to,
// and every CSV row starts with whose fact it is.
TEST(FactReport, EveryPlayerUnderTheirNameAndInTheFirstColumn) {
    testing_support::TempFolder temp;
    const std::filesystem::path first = temp.path() / "first", second = temp.path() / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    // This file starts without a header, and its first line still counts as a row. The damaged
    // line ends with a newline, so it is a bad row and not a torn tail.
    testing_support::WriteFile(second / "facts.csv",
                               "2026-12-17T09:30:00+09:00,multiplication,multiplication,7,8,3000,400,1,1\nnonsense\n");
    // The first folder is left without a facts.csv. The second name contains quotation marks to
    // test the CSV quoting below.
    const std::vector<history::PlayerFolder> children = {{"プレイヤー1", first.string()}, {"\"ゆい\"", second.string()}};
    const auto run = [&](bool csv) {
        return testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return history::RunFactsCommand(children, csv, out, err); });
    };

    const testing_support::CommandOutput csv = run(true);
    EXPECT_EQ(csv.code, 0);
    // The name is printed as it is on stderr, and a single damaged row is worded in the singular.
    EXPECT_EQ(csv.err, "yume-math: \"ゆい\": skipped 1 damaged row of facts.csv\n");
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the output begins with the header.
    EXPECT_EQ(csv.out.rfind(std::string("player,") + history::kFactsCsvHeader + "\n", 0), 0u);
    // The header appears once for both children: 1 + 2 × 257 = 515 lines.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 2 * (55 + 81 + 121));
    EXPECT_NE(csv.out.find("\nプレイヤー1,multiplication,7,8,not asked,0,0,0,0\n"), std::string::npos);
    // CSV doubles each quotation mark inside a field and puts the field in quotation marks, so one
    // mark on either side of the name becomes three.
    EXPECT_NE(csv.out.find("\n\"\"\"ゆい\"\"\",multiplication,7,8,shaky,1,1,"), std::string::npos) << csv.out;

    const testing_support::CommandOutput table = run(false);
    EXPECT_EQ(table.code, 0);
    // A blank line separates the second child's table from the first, while the first heading
    // stands at the very top of the output.
    const std::size_t hers = table.out.find("\n\n== \"ゆい\" ==\nsubtraction: 55 facts");
    ASSERT_EQ(table.out.rfind("== プレイヤー1 ==\nsubtraction: 55 facts", 0), 0u) << table.out;
    ASSERT_NE(hers, std::string::npos) << table.out;
    // The search returns the first match, so a position after her heading also proves that the
    // shaky fact was not put in the first child's table.
    EXPECT_GT(table.out.find("multiplication: 81 facts, 0 sure, 0 slow, 1 shaky"), hers) << table.out;
}

}  // namespace
