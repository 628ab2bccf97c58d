/*
 * Turns the record files of a list of children into one HTML page on disk. For each child in the
 * order given, a template helper runs the history loader and then the facts loader, giving back
 * rows or nothing; the page builder then gets the whole list at once. Trouble with reading only
 * adds lines to leftOut, while a bad path or a refused write ends the call with a failure.
 */
#include "report/report_file.h"

#include <filesystem>

#include "base/saved_file.h"
#include "progress/fact_file.h"
#include "progress/fact_summary.h"
#include "progress/history_file.h"
#include "report/report_page.h"

namespace history {
namespace {

// One file of the child's, read by `load` from the child's folder: its rows, or none after a
// line in `leftOut` naming it and why.
template <typename Records>
std::optional<Records> ReadFile(const PlayerFolder& child, const std::string& path,
                                base::Result<Records> (*load)(const std::string&), const ReportOptions& options,
                                std::vector<std::string>& leftOut) {
    // Without namesMissing this test is skipped and the loader decides what a missing file gives.
    // The loader takes the folder, so the caller must pair it with the path of the file it reads.
    if (options.namesMissing && !std::filesystem::is_regular_file(path)) {
        leftOut.push_back(child.name + ": " + path + " is missing");
        return std::nullopt;
    }
    base::Result<Records> loaded = load(child.folder);
    if (!loaded) {
        leftOut.push_back(child.name + ": " + loaded.Reason());
        return std::nullopt;
    }
    if (loaded->badRows > 0)
        leftOut.push_back(child.name + ": " + std::to_string(loaded->badRows) + " damaged rows of " + path);
    return loaded.TakeValue();
}

}  // namespace

base::Result<std::string> WriteReport(const std::vector<PlayerFolder>& children, const ReportOptions& options,
                                      const std::string& path, const Moment& now, std::vector<std::string>& leftOut) {
    std::vector<ChildRecords> records;
    for (const PlayerFolder& child : children) {
        std::optional<History> history = ReadFile<History>(child, HistoryPath(child.folder), &LoadHistory, options, leftOut);
        std::optional<Facts> facts = ReadFile<Facts>(child, FactsPath(child.folder), &LoadFacts, options, leftOut);
        // One readable file is enough: with facts alone the history stays empty, and the sheet
        // prints まだ記録がありません.
        if (!history && !facts) continue;
        // Summarised at once, so only one child's rows of questions are held at a time.
        records.push_back({child.name, history ? std::move(*history) : History{}, facts ? SummarizeFacts(*facts) : SummarizeFacts(Facts{})});
    }
    std::error_code failed;
    // The error_code form returns a failure where the plain one would throw. Normalising folds
    // dots by text alone, so /a/b/../r.html becomes /a/r.html.
    const std::string absolute = std::filesystem::absolute(path, failed).lexically_normal().string();
    if (failed) return base::Failure{path + ": " + failed.message()};
    if (base::Result<> kept = saved::ReplaceFile(absolute, ReportHtml(records, now, options.classPage)); !kept)
        return base::Failure{kept.Reason()};
    return absolute;
}

}  // namespace history
