// R on the records page: the child's report written into the per-user folder and handed to the
// desktop's browser; the page is told where it is, and whether a browser opened it.
#include "app/records_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/log.h"
#include "common/common_state.h"
#include "players/players.h"
#include "common/saved_folders.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/game_frames.h"
#include "support/headless_session.h"
#include "support/scene_session.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using testing_support::DrawCall;

const history::Moment kNow = *history::ParseMoment("2026-12-17T20:00:00+09:00");

class RecordsReport : public testing_support::HeadlessSession {
protected:
    void SetUp() override {
        testing_support::WriteFile(folder.path() / "history.csv",
                                   "finished_at,drill,score,best_before\n2026-12-15T17:05:12+09:00,subtraction,23,21\n");
        SetSavedFolders({folder.path().string(), (folder.path() / "yume ユメ").string(), ""});
    }
    void TearDown() override { ResetCommon(); }

    fs::path Report() const { return folder.path() / "yume ユメ/yume-math-report.html"; }
};

TEST_F(RecordsReport, WritesThePageIntoThePerUserFolderAndOpensIt) {
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::Opened);
    EXPECT_EQ(notice.folder, Report().parent_path().string());
    EXPECT_EQ(notice.file, "yume-math-report.html");
    ASSERT_EQ(headless::OpenedUrls().size(), 1u);
    EXPECT_EQ(headless::OpenedUrls()[0], FileUrl(Report().string()));
    EXPECT_NE(headless::OpenedUrls()[0].find("/yume%20%E3%83%A6%E3%83%A1/yume-math-report.html"), std::string::npos);
    EXPECT_NE(testing_support::ReadFile(Report()).find("<h1>プレイヤー1</h1>"), std::string::npos);
}

TEST_F(RecordsReport, WithoutABrowserThePageIsToldWhereTheFileIs) {
    headless::SetUrlsOpen(false);
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::NotOpened);
    EXPECT_EQ(notice.folder, Report().parent_path().string());
    EXPECT_EQ(notice.file, "yume-math-report.html");
    EXPECT_TRUE(fs::exists(Report()));
    ASSERT_FALSE(base::LoggedLines().empty());
    EXPECT_EQ(base::LoggedLines().back(), "cannot open " + FileUrl(Report().string()) + ": no browser (the test said so)")
        << "--verbose says why";
}

// A portable run folder keeps the child's files under a relative name: the page still shows
// the folder from the root, as a parent would type it to find the file.
TEST_F(RecordsReport, TheFolderShownIsAbsolute) {
    SetSavedFolders({"source/file", "", ""});
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::Opened);
    EXPECT_EQ(notice.folder, fs::current_path() / "source/file");
    EXPECT_TRUE(fs::exists(fs::path(notice.folder) / notice.file));
}

TEST_F(RecordsReport, AFolderThatRefusesTheFileIsStillNamed) {
    SetSavedFolders({folder.path().string(), "/dev/null/yume-math", ""});
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::NotWritten);
    EXPECT_EQ(notice.folder, "/dev/null/yume-math");
    EXPECT_TRUE(headless::OpenedUrls().empty());
}

// R on the records page through the game's own scene table: where the file is, in place of
// the chart, her word on the browser, and not a character more on the terminal.
class RecordsPageR : public testing_support::SceneSession {
protected:
    RecordsPageR() {
        testing_support::WriteFile(folder.path() / "history.csv",
                                   "finished_at,drill,score,best_before\n2026-12-15T17:05:12+09:00,subtraction,23,21\n");
        SetSavedFolders({folder.path().string(), (folder.path() / "yume ユメ").string(), ""});
    }
    ~RecordsPageR() override { ResetCommon(); }

    void PressR() {
        game.scene = GameScene::Menu;
        SceneFrame();
        headless::Advance(300);
        HoldFor(platform::KeyTab, 20);
        SceneFrame();
        ASSERT_EQ(game.scene, GameScene::Records);
        for (int frame = 0; frame < 20; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
        HoldFor(platform::KeyR, 50);
        for (int frame = 0; frame < 8; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
        ASSERT_EQ(game.scene, GameScene::Records);
    }
};

TEST_F(RecordsPageR, ShowsWhereTheReportIsAndWhetherABrowserOpenedIt) {
    const struct {
        bool opens;
        ReportNotice::Outcome outcome;
    } cases[] = {{true, ReportNotice::Outcome::Opened}, {false, ReportNotice::Outcome::NotOpened}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens ? "a browser opens" : "no browser");
        headless::SetUrlsOpen(c.opens);
        testing::internal::CaptureStderr();
        ASSERT_NO_FATAL_FAILURE(PressR());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "quiet without --verbose";
        EXPECT_EQ(testing_support::TextAt(120, 455), ReportLine(c.outcome, 1));
        EXPECT_EQ(testing_support::TextAt(120, 490), ReportLine(c.outcome, 2));
        EXPECT_FALSE(testing_support::TextAt(100, 345)) << "the weeks make room for the place";
        std::string shown;
        for (const DrawCall& call : testing_support::TextCalls())
            if (call.x == 100 && call.y >= 100 && call.y < 400) shown += call.text + "\n";
        EXPECT_EQ(shown, "フォルダ：\n" + (folder.path() / "yume ユメ").string() + "/\nファイル：\nyume-math-report.html\n");
        HoldFor(platform::KeyTab, 50);
        for (int frame = 0; frame < 8; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
        ASSERT_EQ(game.scene, GameScene::Menu);
    }
}

}  // namespace
