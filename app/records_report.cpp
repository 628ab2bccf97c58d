#include "app/records_report.h"

#include <vector>

#include "app/user_folder.h"
#include "common/saved_folders.h"
#include "history/report_file.h"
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

std::string OpenRecordsReport(const players::Roster& roster, const history::Moment& now) {
    const std::string perUser = CurrentSavedFolders().perUser;
    const std::string folder = perUser.empty() ? HistoryFolder() : perUser;
    const std::vector<history::PlayerFolder> child = {{players::ShownName(*players::CurrentPlayer(roster)), HistoryFolder()}};
    std::vector<std::string> leftOut;
    const base::Result<std::string> written =
        history::WriteReport(child, {}, folder + "/" + history::kReportFileName, now, leftOut);
    for (const std::string& line : leftOut) platform::LogMessage("report: %s, left out", line.c_str());
    if (!written) {
        platform::LogMessage("report not written: %s", written.Reason().c_str());
        return "レポートを かけませんでした";
    }
    if (platform::OpenUrl(FileUrl(*written))) return "レポートを ブラウザで ひらきます";
    return "レポート：" + *written;
}
