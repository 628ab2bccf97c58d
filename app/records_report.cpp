#include "app/records_report.h"

#include <filesystem>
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

}  // namespace

ReportNotice OpenRecordsReport(const players::Roster& roster, const history::Moment& now) {
    const std::string perUser = CurrentSavedFolders().perUser;
    const std::string target = (perUser.empty() ? HistoryFolder() : perUser) + "/" + history::kReportFileName;
    const std::vector<history::PlayerFolder> child = {{players::ShownName(*players::CurrentPlayer(roster)), HistoryFolder()}};
    std::vector<std::string> leftOut;
    const base::Result<std::string> written =
        history::WriteReport(child, {}, target, now, leftOut);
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
    const base::Result<> opened = platform::OpenUrl(url);
    if (!opened) base::Log("cannot open %s: %s", url.c_str(), opened.Reason().c_str());
    notice.outcome = opened ? ReportNotice::Outcome::Opened : ReportNotice::Outcome::NotOpened;
    return notice;
}
