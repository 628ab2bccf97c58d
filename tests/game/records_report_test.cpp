// R on the records page: the child's report written into the per-user folder and handed to the
// desktop's browser, or, where none opens, the page told where it is.
#include "app/records_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/players.h"
#include "common/saved_folders.h"
#include "support/headless_session.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;

// The moment is fixed, so nothing handed to the report depends on the day the test runs. The
// result of ParseMoment is dereferenced unchecked, so the text must stay one it can parse.
const history::Moment kNow = *history::ParseMoment("2026-12-17T20:00:00+09:00");

class RecordsReport : public testing_support::HeadlessSession {
protected:
    void SetUp() override {
        // The history lies in the first saved folder while Report() looks in the second, so a
        // report written beside its source would not be found.
        testing_support::WriteFile(folder.path() / "history.csv",
                                   "finished_at,drill,score,best_before\n2026-12-15T17:05:12+09:00,subtraction,23,21\n");
        SetSavedFolders({folder.path().string(), (folder.path() / "yume ユメ").string(), ""});
    }
    // The folders set in SetUp are kept outside the fixture and would otherwise still be in force
    // in the next test.
    void TearDown() override { ResetSavedFolders(); }

    fs::path Report() const { return folder.path() / "yume ユメ/yume-math-report.html"; }
};

TEST_F(RecordsReport, WritesThePageIntoThePerUserFolderAndOpensIt) {
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    EXPECT_EQ(OpenRecordsReport(roster, kNow), "レポートを ブラウザで ひらきます");
    ASSERT_EQ(headless::OpenedUrls().size(), 1u);
    EXPECT_EQ(headless::OpenedUrls()[0], FileUrl(Report().string()));
    // The check above takes its expected value from FileUrl itself, so this literal pins the
    // escaping: the space becomes %20 and ユ, in UTF-8 the bytes E3 83 A6, becomes %E3%83%A6.
    EXPECT_NE(headless::OpenedUrls()[0].find("/yume%20%E3%83%A6%E3%83%A1/yume-math-report.html"), std::string::npos);
    EXPECT_NE(testing_support::ReadFile(Report()).find("<h1>プレイヤー1</h1>"), std::string::npos);
}

TEST_F(RecordsReport, WithoutABrowserThePageSaysWhereTheFileIs) {
    headless::SetUrlsOpen(false);
    const players::Roster roster = players::ReadRoster(CurrentSavedFolders());
    EXPECT_EQ(OpenRecordsReport(roster, kNow), "レポート：" + Report().string());
    EXPECT_TRUE(fs::exists(Report()));
}

}  // namespace
