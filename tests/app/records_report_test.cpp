// R on the records page and on the players page: the child's report, or the family's, written beside
// the family's scores and handed to the browser; the page is told where it is, and what became of it.
#include "app/records_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "base/log.h"
#include "common/common_state.h"
#include "players/players.h"
#include "players/players_screen.h"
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

    // The first child's report of kNow, beside the scores of this portable run folder.
    fs::path Report() const { return folder.path() / "yume-math-report-1-2026-12-17.html"; }
};

// Where R writes: beside the family's scores, a portable run folder's own or the per-user
// folder of an installed game, never the per-user folder a portable run only shares.
TEST_F(RecordsReport, WritesThePageBesideTheFamilysScoresAndOpensIt) {
    const fs::path run = folder.path() / "run ユメ/source/file", home = folder.path() / "home/yume-math";
    const struct {
        const char* name;
        SavedFolders folders;
        fs::path written;
    } cases[] = {
        {"installed", {home.string(), home.string(), home.string()}, home},
        {"a portable run folder", {run.string(), home.string(), run.string()}, run},
        {"a portable run folder's first child, no first named", {run.string(), home.string(), ""}, run},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directories(c.folders.player);
        SetSavedFolders(c.folders);
        const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
        const ReportNotice notice = OpenRecordsReport(roster, kNow);
        const fs::path written = c.written / "yume-math-report-1-2026-12-17.html";
        EXPECT_EQ(notice.outcome, ReportNotice::Outcome::Opened);
        EXPECT_EQ(notice.folder, c.written.string());
        EXPECT_EQ(notice.file, "yume-math-report-1-2026-12-17.html");
        ASSERT_FALSE(headless::OpenedUrls().empty());
        EXPECT_EQ(headless::OpenedUrls().back(), FileUrl(written.string()));
        EXPECT_NE(testing_support::ReadFile(written).find("<h1>プレイヤー1</h1>"), std::string::npos);
    }
    EXPECT_NE(headless::OpenedUrls()[1].find("/run%20%E3%83%A6%E3%83%A1/source/file/yume-math-report-1-2026-12-17.html"),
              std::string::npos);
}

// Each child's R writes a file of their own, named by their number and the day, never by
// the name typed; the family's report of the players page names them all.
TEST_F(RecordsReport, EachChildsReportAndTheFamilysHaveFilesOfTheirOwn) {
    SetSavedFolders({folder.path().string(), folder.path().string(), folder.path().string()});
    players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const base::Result<int> second = players::AddPlayer(roster, "ゆい");
    ASSERT_TRUE(second) << second.Reason();
    const ReportNotice first = OpenRecordsReport(roster, kNow);
    ASSERT_TRUE(players::PutInUse(roster, *second));
    const ReportNotice other = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(first.file, "yume-math-report-1-2026-12-17.html");
    EXPECT_EQ(other.file, "yume-math-report-2-2026-12-17.html");
    EXPECT_EQ(other.folder, folder.path().string()) << "beside the first child's, not in the child's own folder";
    EXPECT_NE(testing_support::ReadFile(folder.path() / first.file).find("<h1>プレイヤー1</h1>"), std::string::npos);
    EXPECT_NE(testing_support::ReadFile(folder.path() / other.file).find("<h1>ゆい</h1>"), std::string::npos);
    const ReportNotice family = OpenFamilyReport(roster, kNow);
    EXPECT_EQ(family.outcome, ReportNotice::Outcome::Opened);
    EXPECT_EQ(family.file, "yume-math-report-all-2026-12-17.html");
    const std::string page = testing_support::ReadFile(folder.path() / family.file);
    EXPECT_NE(page.find("<h1>プレイヤー1</h1>"), std::string::npos);
    EXPECT_NE(page.find("<h1>ゆい</h1>"), std::string::npos);
    EXPECT_EQ(headless::OpenedUrls().size(), 3u);
}

// A browser tab that opens no new tab saves the report as a download: the page is told so,
// with the name the download has, and never that a browser opened it.
TEST_F(RecordsReport, ADownloadIsToldAsOne) {
    headless::ActLikeABrowserTab();
    headless::SaveUrlsAsDownloads();
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::SavedAsDownload);
    EXPECT_EQ(notice.file, "yume-math-report-1-2026-12-17.html");
    EXPECT_TRUE(fs::exists(Report()));
}

TEST_F(RecordsReport, WithoutABrowserThePageIsToldWhereTheFileIs) {
    headless::SetUrlsOpen(false);
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    const ReportNotice notice = OpenRecordsReport(roster, kNow);
    EXPECT_EQ(notice.outcome, ReportNotice::Outcome::NotOpened);
    EXPECT_EQ(notice.folder, Report().parent_path().string());
    EXPECT_EQ(notice.file, Report().filename().string());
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
    SetSavedFolders({"/dev/null/yume-math", folder.path().string(), ""});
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
        const std::string file = "yume-math-report-1-" + history::FormatMoment(history::LocalNow()).substr(0, 10) + ".html";
        EXPECT_EQ(shown, "フォルダ：\n" + folder.path().string() + "/\nファイル：\n" + file + "\n");
        EXPECT_EQ(testing_support::TextAt(520, 15), "プレイヤー1 さん") << "whose records they are";
        HoldFor(platform::KeyTab, 50);
        for (int frame = 0; frame < 8; ++frame) {
            SceneFrame();
            headless::Advance(16);
        }
        ASSERT_EQ(game.scene, GameScene::Menu);
    }
}

// R on the players page, and from the first tap its button: one report of every child of the
// family, beside their scores; her first line says what came of it, and the page stays.
class FamilyReportR : public testing_support::SceneSession {
protected:
    FamilyReportR() {
        SetSavedFolders({folder.path().string(), folder.path().string(), folder.path().string()});
        game.roster = players::ReadRoster(CurrentSavedFolders());
        EXPECT_TRUE(players::AddPlayer(game.roster, "ゆい"));
        game.scene = GameScene::Menu;
        Frames(15);
        headless::PressKey(platform::KeyP, headless::Now() + 17);
        Frames(15);
        EXPECT_EQ(game.scene, GameScene::Players);
    }
    ~FamilyReportR() override { ResetCommon(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) SceneFrame();
    }
    std::string FamilyFile() const {
        return "yume-math-report-all-" + history::FormatMoment(history::LocalNow()).substr(0, 10) + ".html";
    }
};

TEST_F(FamilyReportR, TheKeyOrItsButtonWritesEveryChildsReport) {
    EXPECT_EQ(testing_support::TextAt(kFamilyReportBox.x, 45), "R：みんなの レポート");
    const struct {
        const char* name;
        bool tap;
        bool opens;
    } cases[] = {{"R", false, true}, {"its button, no browser", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::SetUrlsOpen(c.opens);
        fs::remove(folder.path() / FamilyFile());
        if (c.tap) {
            headless::Tap(headless::Now() + 17, kFamilyReportBox.x + 20, kFamilyReportBox.y + 20,
                          platform::PointerDevice::Finger);
        } else {
            headless::PressKey(platform::KeyR, headless::Now() + 17);
        }
        Frames(15);
        ASSERT_EQ(game.scene, GameScene::Players);
        const std::string page = testing_support::ReadFile(folder.path() / FamilyFile());
        EXPECT_NE(page.find("<h1>プレイヤー1</h1>"), std::string::npos);
        EXPECT_NE(page.find("<h1>ゆい</h1>"), std::string::npos);
        const auto outcome = c.opens ? ReportNotice::Outcome::Opened : ReportNotice::Outcome::NotOpened;
        EXPECT_EQ(testing_support::TextAt(120, 455), ReportLine(outcome, 1));
    }
    const auto texts = testing_support::TextCalls();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const DrawCall& call) { return call.text == "みんなの レポート"; }))
        << "a button from the first tap on";
    EXPECT_FALSE(testing_support::TextAt(kFamilyReportBox.x, 45)) << "in place of the key's hint";
    EXPECT_EQ(headless::OpenedUrls().size(), 2u);
}

}  // namespace
