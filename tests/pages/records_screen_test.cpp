// The records page: what it draws for each history, its reference pictures, and its keys.
#include "pages/records_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "common/game_types.h"
#include "progress/history_test_rows.h"
#include "platform/platform.h"
#include "screens/screen_fixture.h"
#include "support/reference_pictures.h"
#include "support/test_support.h"

namespace {

namespace headless = platform::headless;
using history::Trend;
using history_test::At;
using history_test::Row;
using screens_test::ImageCalls;
using screens_test::TextCall;

constexpr double kDifferingShareLimit = 0.005;
const history::Moment kNow = At("2026-12-17T20:00:00+09:00");  // a Thursday evening
const std::string kChild = "ゆい";

// Forty subtraction drills from Friday 11-27 to Thursday 12-17, up to three a day with days
// off between, slowly getting better; a few mixed drills in between that the page leaves out.
history::History ThreeWeeks() {
    history::History history;
    const history::Moment first = At("2026-11-27T07:30:00+09:00");
    for (int i = 0; i < 40; ++i) {
        const std::int64_t day = i * 21 / 40;
        const int hour = (i % 3) * 5;
        const int score = 18 + i * 14 / 39 + (i * 7) % 5 - 2;
        history.rows.push_back(
            history::HistoryRow{{first.unixSeconds + day * 86400 + hour * 3600, first.utcOffsetSeconds}, Subtraction,
                                score, 0});
        if (i % 9 == 4)
            history.rows.push_back(history::HistoryRow{{first.unixSeconds + day * 86400 + 600, first.utcOffsetSeconds},
                                                       Mixed, 50, 0});
    }
    return history;
}

class RecordsScreen : public screens_test::ScreenTest {
protected:
    // A visit, as the frame loop opens one, and then its frames.
    RecordsExit Open(const history::History& history, int drill) {
        page.Open(history, drill, kChild, kNow);
        return RunFrame();
    }

    RecordsExit RunFrame() {
        RecordsExit back = RecordsExit::Stay;
        Frame([&] {
            platform::DrawImage(0, 0, background, platform::Alpha::Used);
            back = page.RunFrame();
        });
        return back;
    }

    void Shoot(const history::History& history, int drill, const std::string& name) {
        Open(history, drill);
        headless::CaptureNextFrame();
        RunFrame();
        testing_support::CompareWithReference(
            testing_support::SourceTree() / "tests" / "pages" / "reference" / (name + ".png"), kDifferingShareLimit);
    }

    RecordsPage page;
    int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
};

TEST_F(RecordsScreen, ReferenceWithoutHistory) { Shoot(history::History{}, Multiplication, "records-empty"); }

TEST_F(RecordsScreen, ReferenceWithOneDrill) {
    Shoot(history::History{{Row("2026-12-17T19:30:00+09:00", Addition, 21, 0)}}, Addition, "records-one");
}

TEST_F(RecordsScreen, ReferenceWithFortyDrillsOverThreeWeeks) { Shoot(ThreeWeeks(), Subtraction, "records-weeks"); }

// A file holding a score of 99999 (and one of 1000) among six true drills, and a torn last line:
// the chart, its scale and her best show only the true drills.
TEST_F(RecordsScreen, ReferenceOfAFileWithImpossibleScores) {
    const std::filesystem::path fixture =
        testing_support::SourceTree() / "tests" / "fixtures" / "history" / "damaged-history.csv";
    const history::History history = history::ParseHistory(testing_support::ReadFile(fixture));
    Shoot(history, Subtraction, "records-damaged");
}

TEST_F(RecordsScreen, SheSaysTheLineOfTheTrend) {
    const struct {
        history::History history;
        Trend trend;
    } cases[] = {
        {{}, Trend::NoDrills},
        {{{Row("2026-12-17T19:30:00+09:00", Mixed, 21)}}, Trend::FirstDrill},
        {{{Row("2026-12-16T19:30:00+09:00", Mixed, 21), Row("2026-12-17T19:30:00+09:00", Mixed, 25)}}, Trend::Rising},
        {{{Row("2026-12-16T19:30:00+09:00", Mixed, 21), Row("2026-12-17T19:30:00+09:00", Mixed, 21)}}, Trend::Flat},
        {{{Row("2026-12-16T19:30:00+09:00", Mixed, 21), Row("2026-12-17T19:30:00+09:00", Mixed, 15)}}, Trend::Falling},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(history::TrendName(c.trend));
        Open(c.history, Mixed);
        for (const int line : {1, 2}) {
            const std::string text = RecordsLine(c.trend, line);
            ASSERT_FALSE(text.empty());
            const auto call = TextCall(text);
            ASSERT_TRUE(call);
            EXPECT_EQ(call->x, 120);
            EXPECT_EQ(call->y, 455 + 35 * (line - 1));
        }
        const auto texts = screens_test::TextCalls();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& call) { return call.text == "【ほしのユメ】"; }),
                  1);
    }
    const auto portrait = ImageCalls("yume_w.png");
    ASSERT_EQ(portrait.size(), 1u);
    EXPECT_EQ(portrait[0].x, 800);
    EXPECT_EQ(portrait[0].y, 25);
}

TEST_F(RecordsScreen, ShowsTheWeeksAndTheDrillAskedFor) {
    Open(ThreeWeeks(), Subtraction);
    EXPECT_TRUE(TextCall("ひきざんのきろく"));
    EXPECT_TRUE(TextCall("ぜんぶで 40かい"));
    EXPECT_TRUE(TextCall("今週の平均：30.4"));  // 213 over the 7 drills since Monday 12-14
    EXPECT_TRUE(TextCall("先週の平均：26.8"));  // 349 over the 13 drills of 12-07 to 12-13
    Open(ThreeWeeks(), Multiplication);
    EXPECT_TRUE(TextCall("かけざんのきろく"));
    EXPECT_TRUE(TextCall("今週の平均：ー"));
    EXPECT_TRUE(TextCall("まだ きろくが ありません"));
}

TEST_F(RecordsScreen, TheKeyThatOpenedThePageMustBeLetGoFirst) {
    HoldFor(platform::KeyTab, 600);  // held from the menu, well past the 200 ms gap
    ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
    for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(RunFrame(), RecordsExit::Stay) << frame;
    HoldFor(platform::KeyTab, 80);
    for (int frame = 0; frame < 4; ++frame) ASSERT_EQ(RunFrame(), RecordsExit::Stay) << "still held";
    int frames = 0;
    while (RunFrame() == RecordsExit::Stay) ASSERT_LT(++frames, 10);
    // The next visit starts afresh: the Tab that opens it again must be let go first once more.
    HoldFor(platform::KeyTab, 600);
    ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
    for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(RunFrame(), RecordsExit::Stay) << "the next visit, " << frame;
}

// Each key leaves on the frame it is let go, so the menu or fact map after it never sees it held.
TEST_F(RecordsScreen, EnterSpaceOrTabGoBackAndTheRightArrowOnWhenLetGo) {
    const struct {
        int key;
        RecordsExit exit;
    } cases[] = {{platform::KeyEnter, RecordsExit::Menu}, {platform::KeySpace, RecordsExit::Menu},
                 {platform::KeyTab, RecordsExit::Menu}, {platform::KeyRight, RecordsExit::FactMap},
                 {platform::KeyR, RecordsExit::Report}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
        HoldFor(c.key, 1000);
        const int pressed = Now();
        RecordsExit exit = RecordsExit::Stay;
        for (int frames = 0; exit == RecordsExit::Stay; ++frames) {
            ASSERT_LT(frames, 80);
            exit = RunFrame();
            if (exit == RecordsExit::Stay) continue;
            EXPECT_FALSE(platform::IsKeyDown(c.key) == platform::KeyState::Held);
            EXPECT_GE(Now() - pressed, 1000);
        }
        EXPECT_EQ(exit, c.exit);
        headless::Advance(1000);
    }
}

// The page after R, shown as the frame loop leaves it for a child's folder deep enough to wrap.
const ReportNotice kNoBrowser = {ReportNotice::Outcome::NotOpened,
                                 "/home/ほしの ゆめ/Documents/school computers/class 2-B/.local/share/yume-math",
                                 "yume-math-report-2-2026-12-17.html"};

// After R, on the desktop and in a browser tab: where the report is, and what became of it.
// A tab has no folder a parent sees, so it shows none; a download says it is one.
TEST_F(RecordsScreen, ReferencesAfterR) {
    const std::string family = "/home/a/.local/share/yume-math";
    const struct {
        const char* picture;
        bool browserTab;
        ReportNotice report;
    } cases[] = {
        {"records-report-no-browser", false, kNoBrowser},
        {"records-report-opened", false, {ReportNotice::Outcome::Opened, family, "yume-math-report-1-2026-12-17.html"}},
        {"records-report-not-written", false, {ReportNotice::Outcome::NotWritten, "/media/usb/yume-math", "yume-math-report-1-2026-12-17.html"}},
        {"records-report-downloaded-in-a-tab", true,
         {ReportNotice::Outcome::SavedAsDownload, "/home/web_user/.local/share/yume-math", "yume-math-report-1-2026-12-17.html"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        if (c.browserTab) headless::ActLikeABrowserTab();
        Open(ThreeWeeks(), Subtraction);
        page.ShowReport(c.report);
        RunFrame();
        headless::CaptureNextFrame();
        RunFrame();
        testing_support::CompareWithReference(
            testing_support::SourceTree() / "tests" / "pages" / "reference" / (std::string(c.picture) + ".png"),
            kDifferingShareLimit);
    }
}

// In a browser tab the page names no folder: only the file, and a download as one, in her
// words too; an opened tab is told as the desktop's browser is.
TEST_F(RecordsScreen, ABrowserTabShowsNoFolder) {
    headless::ActLikeABrowserTab();
    const struct {
        ReportNotice::Outcome outcome;
        const char* label;
    } cases[] = {{ReportNotice::Outcome::Opened, "ファイル："},
                 {ReportNotice::Outcome::SavedAsDownload, "ダウンロードした ファイル："}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Open(ThreeWeeks(), Subtraction);
        page.ShowReport({c.outcome, "/home/web_user/.local/share/yume-math", "yume-math-report-1-2026-12-17.html"});
        RunFrame();
        std::string shown;
        for (const auto& call : screens_test::TextCalls())
            if (call.x == 100 && call.y >= 100 && call.y < 400) shown += call.text + "\n";
        EXPECT_EQ(shown, std::string(c.label) + "\nyume-math-report-1-2026-12-17.html\n");
        EXPECT_TRUE(TextCall(ReportLine(c.outcome, 1)));
    }
    EXPECT_EQ(std::string(ReportLine(ReportNotice::Outcome::SavedAsDownload, 1)), "レポートを ダウンロードに ほぞんしました！");
    EXPECT_EQ(std::string(ReportLine(ReportNotice::Outcome::Opened, 1)), "レポートを ブラウザで ひらきました！");
}

// The place is written in the chalk face, whose Latin letters read plainly: the letter's
// thickened fixed-pitch face blurs every small "m" of a path into a blob. A path with a
// character the chalk face lacks keeps the letter's face, which draws it.
TEST_F(RecordsScreen, ThePathIsWrittenInAFaceWhoseLettersRead) {
    const struct {
        std::string folder;
        const char* face;
    } cases[] = {{kNoBrowser.folder, chalk::kBoardFace}, {"/home/髙橋/.local/share/yume-math", chalk::kDialogueFace}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        Open(ThreeWeeks(), Subtraction);
        page.ShowReport({ReportNotice::Outcome::Opened, c.folder, "yume-math-report-1-2026-12-17.html"});
        RunFrame();
        int lines = 0;
        for (const auto& call : screens_test::TextCalls()) {
            if (call.x != 100 || call.y < 100 || call.y >= 400) continue;
            ++lines;
            EXPECT_EQ(call.face, c.face) << call.text;
        }
        EXPECT_GE(lines, 4) << "two labels, the folder and the file";
        EXPECT_TRUE(platform::RegisteredFaceDraws(c.face, (c.folder + "/yume-math-report-1-2026-12-17.html").c_str()));
    }
}

// Whose records they are: the child's name over the count of drills, drawn as the text it is.
TEST_F(RecordsScreen, TheChildsNameStandsOverTheCount) {
    for (const std::string name : {"ゆい", "%s%n<b>ゆ"}) {
        SCOPED_TRACE(name);
        page.Open({}, Subtraction, name, kNow);
        RunFrame();
        const auto call = TextCall(name + " さん");
        ASSERT_TRUE(call);
        EXPECT_EQ(call->x, 520);
        EXPECT_EQ(call->y, 15);
    }
}

// After R the page shows the folder and the file name, every character of them, wrapped within
// the board and above the letter, whatever their length; she says what came of it; the next
// visit shows the chart again.
TEST_F(RecordsScreen, AfterRThePlaceOfTheReportIsShownWholeUntilTheNextVisit) {
    const std::string deep = "/" + std::string(30, 'd') + "/" + std::string(200, 'x') + "/かぞく/" +
                             std::string(40, 'y') + "/ほしの ゆめ/.local/share/yume-math";
    const ReportNotice cases[] = {
        {ReportNotice::Outcome::Opened, "/home/a/.local/share/yume-math", "yume-math-report.html"},
        kNoBrowser,
        {ReportNotice::Outcome::NotWritten, "/media/usb/yume-math", "yume-math-report.html"},
        {ReportNotice::Outcome::NotOpened, deep, "yume-math-report.html"},
        {ReportNotice::Outcome::NotOpened, deep + deep + deep, "yume-math-report.html"},
    };
    for (const ReportNotice& c : cases) {
        SCOPED_TRACE(c.folder);
        Open(ThreeWeeks(), Subtraction);
        page.ShowReport(c);
        RunFrame();
        EXPECT_FALSE(TextCall("今週の平均：30.4")) << "the place stands where the chart and weeks were";
        std::string folder, file, *into = nullptr;
        for (const auto& call : screens_test::TextCalls()) {
            if (call.y >= 400 || call.x >= 800) continue;  // her lines on the letter, or none
            if (call.text == "フォルダ：") into = &folder;
            else if (call.text == "ファイル：") into = &file;
            else if (into != nullptr) *into += call.text;
            else continue;
            EXPECT_EQ(call.x, 100);
            EXPECT_GE(call.y, 95) << "under the heading";
            platform::SelectFont(call.face.c_str(), platform::Charset::SystemDefault);
            platform::SetDefaultFontSize(call.size);
            EXPECT_LE(call.x + platform::GetTextWidth(call.text.c_str()), 790) << call.text;
            EXPECT_LE(call.y + call.size, 395) << call.text;
        }
        EXPECT_EQ(folder, c.folder + "/");
        EXPECT_EQ(file, c.file);
        for (const int line : {1, 2}) {
            const auto said = TextCall(ReportLine(c.outcome, line));
            ASSERT_TRUE(said) << line;
            EXPECT_EQ(said->y, 455 + 35 * (line - 1));
        }
        EXPECT_TRUE(TextCall("→：おぼえぐあい　R：レポート　スペース・タブ：メニュー"));
    }
    Open(ThreeWeeks(), Subtraction);
    EXPECT_TRUE(TextCall("今週の平均：30.4"));
    EXPECT_FALSE(TextCall("フォルダ："));
}

TEST_F(RecordsScreen, AKeyPressedWithinTheGapDoesNothing) {
    ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
    HoldFor(platform::KeyEnter, 100);
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame(), RecordsExit::Stay) << frame;
}

TEST_F(RecordsScreen, OtherKeysDoNothing) {
    ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
    for (const int key : {platform::KeyEscape, platform::KeyLeft, platform::KeyZ, platform::Key1}) {
        HoldFor(key, 400);
        for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame(), RecordsExit::Stay) << key;
    }
}

// From the first tap on, the keys' hints are buttons on the letter's third line; a tap between
// them does nothing, and the page before the first tap still writes the hints.
TEST_F(RecordsScreen, ItsButtonsAppearWithTheFirstTapAndEachLeadsWhereItsKeyDoes) {
    ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
    EXPECT_TRUE(TextCall("→：おぼえぐあい　R：レポート　スペース・タブ：メニュー"));
    EXPECT_FALSE(TextCall("レポート"));
    const struct {
        chalk::Point at;
        RecordsExit exit;
    } cases[] = {{{220, 535}, RecordsExit::FactMap}, {{411, 535}, RecordsExit::Report}, {{577, 535}, RecordsExit::Menu},
                 {{328, 535}, RecordsExit::Stay},    {{500, 200}, RecordsExit::Stay},   {{700, 535}, RecordsExit::Stay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        ASSERT_EQ(Open({}, Subtraction), RecordsExit::Stay);
        headless::Tap(headless::Now() + 17, c.at.x, c.at.y, platform::PointerDevice::Finger);
        RecordsExit exit = RecordsExit::Stay;
        for (int frame = 0; frame < 10 && exit == RecordsExit::Stay; ++frame) exit = RunFrame();
        EXPECT_EQ(exit, c.exit);
        EXPECT_FALSE(TextCall("→：おぼえぐあい　R：レポート　スペース・タブ：メニュー"));
        EXPECT_TRUE(TextCall("レポート"));
    }
}

}  // namespace
