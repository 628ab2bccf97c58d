// history.csv: moments, rows, appends, torn last lines, headers and bad rows.
#include "progress/history_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "progress/csv_fields.h"
#include "history_test_rows.h"
#include "support/test_support.h"

namespace {

using history::HistoryRow;
using history_test::At;
using history_test::Row;
namespace fs = std::filesystem;

// The three constants keep their line ends, so joining them gives the exact bytes of a file.
// ParseRow takes a line without its end, which is why tests that build a row from one of them drop
// the last character first.
const std::string kHeader = "finished_at,drill,score,best_before\n";
const std::string kFirst = "2026-12-15T17:05:12+09:00,subtraction,23,21\n";
const std::string kSecond = "2026-12-16T07:40:00+09:00,mixed,30,0\n";

// The cases cover a leap day, the epoch itself seen from another zone, and offsets that are not
// whole hours. The sign of an offset applies to its minutes too: -03:30 is -(3 * 3600 + 1800) =
// -12600 seconds, so 01:15 local is 04:45 UTC.
TEST(HistoryMoments, FormatAndParseAreExactInverses) {
    const struct {
        const char* text;
        std::int64_t unixSeconds;
        int offset;
    } cases[] = {
        {"2026-12-17T09:30:00+09:00", 1797467400, 9 * 3600},
        {"2024-02-29T23:59:59+14:00", 1709200799, 14 * 3600},
        {"1969-12-31T19:00:00-05:00", 0, -5 * 3600},
        {"2026-03-08T01:15:00-03:30", 1772945100, -(3 * 3600 + 1800)},
        {"2026-12-21T00:00:00+05:45", 1797790500, 5 * 3600 + 45 * 60},
    };
    for (const auto& c : cases) {
        const auto moment = history::ParseMoment(c.text);
        // Must stop the test on failure, since the lines below dereference the optional.
        ASSERT_TRUE(moment) << c.text;
        EXPECT_EQ(moment->unixSeconds, c.unixSeconds) << c.text;
        EXPECT_EQ(moment->utcOffsetSeconds, c.offset) << c.text;
        // Formats from the table's numbers, not from the parsed moment, so a parser and a
        // formatter that are wrong in matching ways cannot cancel each other out.
        EXPECT_EQ(history::FormatMoment(history::Moment{c.unixSeconds, c.offset}), c.text);
    }
}

TEST(HistoryMoments, AnythingButTheExactFormIsRefused) {
    // Beyond impossible dates and times, the list refuses other spellings of a valid moment: Z for
    // the offset, a space for the T, no colon in the offset, fractions of a second, a trailing
    // blank, a signed year. An offset of +15:00 is refused too, while the test above accepts
    // +14:00.
    for (const char* text : {
             "2026-02-29T09:30:00+09:00",   // not a leap year
             "2026-13-01T09:30:00+09:00", "2026-00-10T09:30:00+09:00", "2026-04-31T09:30:00+09:00",
             "2026-12-17T24:00:00+09:00", "2026-12-17T09:60:00+09:00", "2026-12-17T09:30:60+09:00",
             "2026-12-17T09:30:00Z", "2026-12-17 09:30:00+09:00", "2026-12-17T09:30:00+0900",
             "2026-12-17T09:30:00+15:00", "2026-12-17T09:30:00+09:60", "2026-12-17T09:30:00.5+09:00",
             "2026-12-17T09:30:0a+09:00", "2026-12-17T09:30:00+09:00 ", "", "+026-12-17T09:30:00+09:00"})
        EXPECT_FALSE(history::ParseMoment(text)) << text;
}

TEST(HistoryMoments, DaysAndWeeksFollowTheLocalCalendar) {
    // 2026-12-17 is a Thursday; 00:30 in Tokyo is still the 16th in UTC.
    const history::Moment tokyo = At("2026-12-17T00:30:00+09:00");
    // The same instant as the Tokyo moment, written with another offset. The two must agree in
    // seconds yet differ by one in LocalDay, because the day comes from the local time and not
    // from UTC.
    const history::Moment utc = At("2026-12-16T15:30:00+00:00");
    EXPECT_EQ(tokyo.unixSeconds, utc.unixSeconds);
    EXPECT_EQ(history::LocalDay(tokyo), history::LocalDay(utc) + 1);
    // Weeks start on Monday. The first second of Monday the 14th and the last second of Sunday the
    // 20th must both give this day, and the Sunday before must give the day seven earlier.
    const std::int64_t monday = history::LocalDay(At("2026-12-14T12:00:00+09:00"));
    for (const char* day : {"2026-12-14T00:00:00+09:00", "2026-12-17T09:30:00+09:00", "2026-12-20T23:59:59+09:00"})
        EXPECT_EQ(history::WeekStart(history::LocalDay(At(day))), monday) << day;
    EXPECT_EQ(history::WeekStart(history::LocalDay(At("2026-12-13T23:59:59+09:00"))), monday - 7);
    // This Monday lies three days before 1970-01-01. It must be its own week start, which catches
    // week arithmetic that rounds towards zero and so goes astray for days before the epoch.
    EXPECT_EQ(history::WeekStart(history::LocalDay(At("1969-12-29T00:00:00+00:00"))),
              history::LocalDay(At("1969-12-29T00:00:00+00:00")));
    int month = 0, dayOfMonth = 0;
    history::MonthAndDay(history::LocalDay(tokyo), month, dayOfMonth);
    // Packs both results into one number, 12 * 100 + 17 = 1217, so that a swapped month and day
    // fails as well.
    EXPECT_EQ(month * 100 + dayOfMonth, 1217);
}

// LocalNow takes its offset from the process's time zone; the zone is put back afterwards.
class LocalClock : public ::testing::Test {
protected:
    void SetUp() override {
        // Copies the text, because the pointer from getenv may no longer hold it once a test calls
        // setenv.
        if (const char* zone = std::getenv("TZ")) saved = zone;
    }
    // Runs after a failed assertion too, so a changed zone does not leak into later tests in the
    // same process.
    void TearDown() override {
        if (saved) {
            setenv("TZ", saved->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Makes the C library read TZ again; putting the variable back does not by itself promise
        // that its zone data follows.
        tzset();
    }
    // The zone found before the test. Empty means TZ was not set at all, and then TearDown removes
    // the variable instead of giving it a value.
    std::optional<std::string> saved;
};

TEST_F(LocalClock, LocalNowCarriesTheOffsetOfTheTimeZone) {
    // POSIX zone strings count hours west of Greenwich as positive, the reverse of the offsets in
    // the file: JST-9 is nine hours ahead, +09:00, and <-0330>3:30 is three and a half hours
    // behind, -03:30.
    const struct {
        const char* zone;
        int offset;
        const char* suffix;
    } cases[] = {{"JST-9", 9 * 3600, "+09:00"}, {"UTC0", 0, "+00:00"}, {"<-0330>3:30", -(3 * 3600 + 1800), "-03:30"}};
    for (const auto& c : cases) {
        setenv("TZ", c.zone, 1);
        // Needed after each setenv, so that the conversion to local time uses this case's zone and
        // not the one before it.
        tzset();
        const history::Moment now = history::LocalNow();
        EXPECT_EQ(now.utcOffsetSeconds, c.offset) << c.zone;
        // The time itself changes from run to run, so the check looks at the offset at the end of
        // the text.
        EXPECT_TRUE(history::FormatMoment(now).ends_with(c.suffix)) << history::FormatMoment(now);
    }
}

TEST(HistoryRows, GoodRowsReadAndWriteTheSameLine) {
    // The lines reach the edges of what a row may hold: scores of 0 and 999, a negative
    // best_before of seven digits, and a best_before below the score.
    for (const std::string line : {"2026-12-17T09:30:00+09:00,subtraction,23,21",
                                   "2026-12-17T09:30:00+09:00,multiplication,0,0",
                                   "2026-12-17T09:30:00-05:00,addition,999,-9999999",
                                   "2026-12-17T09:30:00+00:00,mixed,41,40"}) {
        const auto row = history::ParseRow(line);
        ASSERT_TRUE(row) << line;
        // FormatRow adds the line end that ParseRow does not take, hence the added line break in
        // the expected text.
        EXPECT_EQ(history::FormatRow(*row), line + "\n");
    }
}

// A child's name in a report's player column reads back as the same one field in a spreadsheet.
TEST(CsvField, QuotesATextOnlyWhenItsCommaQuoteOrLineBreakAsksForIt) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A comma, a quote or a line break puts the whole field in quotes and doubles the quotes
    // inside. A lone quote thus becomes four: one opens, two stand for the quote, one closes.
    // Other text, markup and non-Latin names included, passes through unchanged, and an empty name
    // stays an empty field.
    const Case cases[] = {
        {"ゆい", "ゆい"},
        {"", ""},
        {"<b>&amp;/..</b>", "<b>&amp;/..</b>"},
        {"مريم", "مريم"},
        {"🦊ユメ", "🦊ユメ"},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a,\"b\"", "\"a,\"\"b\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
    };
    for (const Case& c : cases) EXPECT_EQ(history::CsvField(c.text), c.field) << c.text;
}

// Parsing is strict, with no trimming or repair: a wrong number of fields, a drill name in another
// case, a negative score, an eight-digit score, an exponent, an empty number, a blank beside a
// number and a quoted moment all give no row. The header is no row either; skipping it is left to
// the code that reads whole files.
TEST(HistoryRows, BadRowsReadAsNothing) {
    for (const char* line : {
             "2026-12-17T09:30:00+09:00,subtraction,23", "2026-12-17T09:30:00+09:00,subtraction,23,21,5",
             "2026-12-17T09:30:00+09:00,Subtraction,23,21", "2026-12-17T09:30:00+09:00,division,23,21",
             "2026-12-17T09:30:00+09:00,subtraction,-1,21", "2026-12-17T09:30:00+09:00,subtraction,12345678,0",
             "2026-12-17T09:30:00+09:00,subtraction,1e3,0", "2026-12-17T09:30:00+09:00,subtraction,,0",
             "2026-12-17T09:30:00+09:00,subtraction,23,", "2026-12-17T09:30:00+09:00,subtraction, 23,21",
             "2026-12-17T09:30:00+09:00,subtraction,23,21 ", "2026-12-17T09:30:00,subtraction,23,21",
             "\"2026-12-17T09:30:00+09:00\",subtraction,23,21", "finished_at,drill,score,best_before",
             ""})
        EXPECT_FALSE(history::ParseRow(line)) << line;
    EXPECT_FALSE(history::ParseRow(std::string_view("2026-12-17T09:30:00+09:00,mixed,2\0,0", 37)));
}

// Gives each test a folder of its own, since GoogleTest builds a new fixture for every test. Write
// and Bytes go to the file directly, so tests can plant damaged contents and check the exact bytes
// that Load and Append work on.
class HistoryFile : public ::testing::Test {
protected:
    std::string Folder() const { return temp.path().string(); }
    fs::path File() const { return temp.path() / "history.csv"; }
    std::string Bytes() const { return testing_support::ReadFile(File()); }
    void Write(const std::string& bytes) const { testing_support::WriteFile(File(), bytes); }

    history::History Load() const {
        // Not const, because TakeValue is called on it below.
        base::Result<history::History> loaded = history::LoadHistory(Folder());
        // A failed read is recorded with EXPECT, as ASSERT cannot be used in a function that
        // returns a value. The test then goes on with an empty history.
        EXPECT_TRUE(loaded.Ok()) << loaded.Reason();
        return loaded ? loaded.TakeValue() : history::History{};
    }

    void Append(const HistoryRow& row) const {
        const base::Result<> appended = history::AppendHistoryRow(Folder(), row);
        EXPECT_TRUE(appended.Ok()) << appended.Reason();
    }

    // Turns rows back into file lines, so they compare directly with constants such as kFirst and
    // a mismatch prints readable text. Each line includes its line end.
    static std::vector<std::string> Lines(const history::History& loaded) {
        std::vector<std::string> lines;
        for (const HistoryRow& row : loaded.rows) lines.push_back(history::FormatRow(row));
        return lines;
    }

    testing_support::TempFolder temp;
};

TEST_F(HistoryFile, AppendedRowsComeBackInOrder) {
    const std::vector<HistoryRow> rows = {
        Row("2026-12-15T17:05:12+09:00", Subtraction, 23, 21), Row("2026-12-16T07:40:00+09:00", Mixed, 30),
        Row("2026-12-16T07:42:10+09:00", Multiplication, 17, 19), Row("2026-12-17T09:30:00-05:00", Addition, 0, -3)};
    // Nothing has been written yet, so this also shows that reading a file that does not exist
    // succeeds.
    EXPECT_TRUE(Load().rows.empty()) << "a missing file is an empty history";
    for (const HistoryRow& row : rows) Append(row);

    // The first append creates the file with the header, and later ones add their row alone, so
    // the header appears once.
    std::string expected = kHeader;
    for (const HistoryRow& row : rows) expected += history::FormatRow(row);
    EXPECT_EQ(Bytes(), expected);
    const history::History loaded = Load();
    EXPECT_EQ(Lines(loaded), Lines(history::History{rows}));
    EXPECT_EQ(loaded.badRows, 0);
    EXPECT_FALSE(loaded.tornTail);
}

TEST_F(HistoryFile, ATornLastLineIsIgnoredAndCutByTheNextAppend) {
    // A line counts as written when its line end is there, however complete it looks. Without that
    // rule a best_before of 21 cut after its first digit would be read as 2.
    const std::string tails[] = {
        "2", "2026-12-16T07:4", "2026-12-16T07:40:00+09:00,mixed,30,",
        "2026-12-16T07:40:00+09:00,mixed,30,0",  // a whole row but for its line end: still torn
        std::string(12, '\0'),                   // what a power cut may leave of a row
    };
    for (const std::string& tail : tails) {
        // PrintToString escapes the zero bytes of the last case, which would be lost in a plain
        // message.
        SCOPED_TRACE(testing::PrintToString(tail));
        Write(kHeader + kFirst + tail);
        const history::History loaded = Load();
        EXPECT_EQ(Lines(loaded), std::vector<std::string>{kFirst});
        EXPECT_TRUE(loaded.tornTail);
        EXPECT_EQ(loaded.badRows, 0);

        Append(*history::ParseRow(kSecond.substr(0, kSecond.size() - 1)));
        // The append cuts back to just after the last line end, then writes. Had it kept the tail,
        // the new row would be glued to it and both would be lost as one bad line.
        EXPECT_EQ(Bytes(), kHeader + kFirst + kSecond);
    }
}

TEST_F(HistoryFile, AFileWithoutAnyLineEndStartsAgainWithTheHeader) {
    // The cases are no bytes, part of the header, and all 35 characters of the header without its
    // line end. With no line end anywhere the whole content is a torn line, so the append drops it
    // and writes the header again.
    for (const std::string& bytes : {std::string(), std::string("finished_at,dri"), std::string(kHeader, 0, 35)}) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        Write(bytes);
        EXPECT_TRUE(Load().rows.empty());
        Append(*history::ParseRow(kFirst.substr(0, kFirst.size() - 1)));
        EXPECT_EQ(Bytes(), kHeader + kFirst);
    }
}

TEST_F(HistoryFile, HeadersLineEndsAndByteOrderMarksAreTolerated) {
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> rows;
    } cases[] = {
        {"header only", kHeader, {}},
        {"no header", kFirst + kSecond, {kFirst, kSecond}},
        {"header repeated", kHeader + kFirst + kHeader + kSecond, {kFirst, kSecond}},
        {"carriage returns", "finished_at,drill,score,best_before\r\n2026-12-15T17:05:12+09:00,subtraction,23,21\r\n",
         {kFirst}},
        {"byte-order mark", "\xEF\xBB\xBF" + kHeader + kFirst, {kFirst}},
        {"empty lines", kHeader + "\n" + kFirst + "\n\n" + kSecond, {kFirst, kSecond}},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        const history::History loaded = Load();
        EXPECT_EQ(Lines(loaded), c.rows) << c.name;
        EXPECT_EQ(loaded.badRows, 0) << c.name;
    }
    // Starts from a file that has rows but no header; the append must go to the end and leave the
    // start alone.
    Write(kFirst);
    Append(*history::ParseRow(kSecond.substr(0, kSecond.size() - 1)));
    EXPECT_EQ(Bytes(), kFirst + kSecond) << "a file with rows gets no header later";
}

TEST_F(HistoryFile, BadRowsAreCountedLeftOutAndKept) {
    // Both bad lines end in a line break, so they are whole lines and not a torn tail. One names
    // an unknown drill, the other has a fifth field, which gives the count of two below.
    const std::string bad = "2026-12-15T17:06:00+09:00,division,12,0\n";
    const std::string badLast = "2026-12-16T07:45:00+09:00,mixed,30,0,extra\n";
    Write(kHeader + kFirst + bad + kSecond + badLast);
    const history::History loaded = Load();
    EXPECT_EQ(Lines(loaded), (std::vector<std::string>{kFirst, kSecond}));
    EXPECT_EQ(loaded.badRows, 2);
    EXPECT_FALSE(loaded.tornTail);

    const std::string third = "2026-12-17T09:30:00+09:00,addition,11,0\n";
    Append(*history::ParseRow(third.substr(0, third.size() - 1)));
    EXPECT_EQ(Bytes(), kHeader + kFirst + bad + kSecond + badLast + third) << "a complete line is never cut";
}

TEST_F(HistoryFile, AMissingFolderIsMadeByTheFirstAppend) {
    // Two levels are missing, so the append has to create the parent folder as well.
    const fs::path folder = temp.path() / "missing" / "yume-math";
    const base::Result<> appended =
        history::AppendHistoryRow(folder.string(), *history::ParseRow(kFirst.substr(0, kFirst.size() - 1)));
    ASSERT_TRUE(appended.Ok()) << appended.Reason();
    EXPECT_EQ(testing_support::ReadFile(folder / "history.csv"), kHeader + kFirst);
}

TEST_F(HistoryFile, FailuresComeBackWithAReason) {
    // A file stands where the folder would be made.
    Write("");
    // The folder's path runs through a regular file, so it cannot be created.
    const base::Result<> blocked =
        history::AppendHistoryRow((File() / "yume-math").string(), Row("2026-12-15T17:05:12+09:00", Mixed, 1));
    EXPECT_FALSE(blocked.Ok());
    EXPECT_NE(blocked.Reason().find("history.csv"), std::string::npos) << blocked.Reason();
    // Clears the way for the next check, which expects that no file exists after the refused row.
    fs::remove(File());

    const base::Result<> notADrill =
        history::AppendHistoryRow(Folder(), Row("2026-12-15T17:05:12+09:00", ReturnToMenu, 1));
    EXPECT_FALSE(notADrill.Ok());
    EXPECT_FALSE(notADrill.Reason().empty());
    EXPECT_FALSE(fs::exists(File())) << "nothing written for a row that is not a drill";

    // A directory with the file's name exists but cannot be read as a file. Unlike a missing file,
    // this must be an error for both reading and appending.
    fs::create_directory(File());
    const base::Result<history::History> loaded = history::LoadHistory(Folder());
    EXPECT_FALSE(loaded.Ok());
    EXPECT_NE(loaded.Reason().find("history.csv"), std::string::npos) << loaded.Reason();
    EXPECT_FALSE(history::AppendHistoryRow(Folder(), Row("2026-12-15T17:05:12+09:00", Mixed, 1)).Ok());
}

TEST_F(HistoryFile, AWriteProtectedFileIsLeftAsItWas) {
    // The torn tail matters here: an append would normally cut it first, and a refused one must
    // not have done even that.
    Write(kHeader + kFirst + "2026-12-16T07:4");
    fs::permissions(File(), fs::perms::owner_read);
    const base::Result<> appended = history::AppendHistoryRow(Folder(), Row("2026-12-17T09:30:00+09:00", Mixed, 1));
    EXPECT_FALSE(appended.Ok());
    EXPECT_FALSE(appended.Reason().empty());
    EXPECT_EQ(Bytes(), kHeader + kFirst + "2026-12-16T07:4");
    // Reading still works without write permission, and it ignores the torn tail without changing
    // the file.
    EXPECT_EQ(Lines(Load()), std::vector<std::string>{kFirst});
}

}  // namespace
