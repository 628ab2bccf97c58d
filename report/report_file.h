// Writing the printable report (report_page.h) for `yume-math --report` and the records
// page's R key.
//
//   std::vector<history::PlayerFolder> children = {{"ゆい", folder}};
//   std::vector<std::string> leftOut;
//   base::Result<std::string> written = history::WriteReport(children, {}, path, now, leftOut);
//
// Each child's history.csv and facts.csv are read, never rewritten. A file that cannot be read
// is named in `leftOut` and left out, as are damaged rows (counted); with `namesMissing` (folders
// copied from other computers) a missing file is named too, where at home it only means no
// drills yet. A child with nothing readable at all is left out. The page is written whole and
// renamed into place (saved::ReplaceFile), so a report is never half-written.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "report/every_player.h"
#include "progress/local_time.h"

namespace history {

constexpr const char* kReportFileName = "yume-math-report.html";  // beside the caller's choice of folder

struct ReportOptions {
    bool classPage = false;     // a first sheet summing up the class
    bool namesMissing = false;  // a missing history.csv or facts.csv is named in `leftOut`
};

// Writes the report of `children` to `path`; the absolute path written, or why not. Adds a
// line to `leftOut` for each file or rows left out ("ゆい: /stick/a/facts.csv is missing").
base::Result<std::string> WriteReport(const std::vector<PlayerFolder>& children, const ReportOptions& options,
                                      const std::string& path, const Moment& now, std::vector<std::string>& leftOut);

}  // namespace history
