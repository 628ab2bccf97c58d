#include "app/records_report.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/user_folder.h"
#include "base/log.h"
#include "common/saved_folders.h"
#include "report/report_file.h"
#include "platform/desktop.h"
#include "platform/platform.h"

std::string FileUrl(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            url += c;
        } else {
            url += '%';
            url += kHex[byte >> 4];
            url += kHex[byte & 15];
        }
    }
    return url;
}

namespace {

// The folder and the file name of the report, the folder absolute, as a parent types it to find it.
void SetPlace(ReportNotice& notice, const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    const std::filesystem::path shown = error ? std::filesystem::path(path) : absolute.lexically_normal();
    notice.folder = shown.parent_path().string();
    notice.file = shown.filename().string();
}

// Where R's reports go: the folder of the family's files (the first player's), so a portable run
// folder keeps them in its own source/file/ beside the scores, and an installed game in the
// per-user folder; each under a name of its own, so no child's report replaces another's.
std::string ReportFolder() {
    const SavedFolders& folders = CurrentSavedFolders();
    return folders.first.empty() ? folders.player : folders.first;
}

// Writes the report of `children` under `name` in the report folder and opens it; what the page should tell.
ReportNotice WriteAndOpen(const std::vector<history::PlayerFolder>& children, const history::ReportOptions& options,
                          const std::string& name, const history::Moment& now) {
    const std::string target = ReportFolder() + "/" + name;
    std::vector<std::string> leftOut;
    const base::Result<std::string> written = history::WriteReport(children, options, target, now, leftOut);
    for (const std::string& line : leftOut) base::Log("report: %s, left out", line.c_str());
    ReportNotice notice;
    if (!written) {
        base::Log("report not written: %s", written.Reason().c_str());
        SetPlace(notice, target);
        notice.outcome = ReportNotice::Outcome::NotWritten;
        return notice;
    }
    SetPlace(notice, *written);
    const std::string url = FileUrl(*written);
    const base::Result<platform::OpenedPage> opened = platform::OpenUrl(url);
    if (!opened) {
        base::Log("cannot open %s: %s", url.c_str(), opened.Reason().c_str());
        notice.outcome = ReportNotice::Outcome::NotOpened;
    } else if (opened->way == platform::OpenedPage::Way::AsADownload) {
        notice.outcome = ReportNotice::Outcome::SavedAsDownload;
        notice.file = opened->downloadName;
    } else {
        notice.outcome = ReportNotice::Outcome::Opened;
    }
    return notice;
}

// "YYYY-MM-DD", the local day of `now`.
std::string Day(const history::Moment& now) { return history::FormatMoment(now).substr(0, 10); }

}  // namespace

std::string ChildReportName(int player, const history::Moment& now) {
    return "yume-math-report-" + std::to_string(player) + "-" + Day(now) + ".html";
}

std::string FamilyReportName(const history::Moment& now) { return "yume-math-report-all-" + Day(now) + ".html"; }

ReportNotice OpenRecordsReport(const players::Roster& roster, const history::Moment& now) {
    const players::Player& child = *players::CurrentPlayer(roster);
    return WriteAndOpen({{players::ShownName(child), HistoryFolder()}}, {}, ChildReportName(child.number, now), now);
}

ReportNotice OpenFamilyReport(const players::Roster& roster, const history::Moment& now) {
    std::vector<history::PlayerFolder> children;
    for (const players::Player& player : roster.players) children.push_back({players::ShownName(player), player.folder});
    return WriteAndOpen(children, {.classPage = true}, FamilyReportName(now), now);
}
