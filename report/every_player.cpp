/*
 * Collects the text of all the players in one string and prints it at the end, so a child whose
 * file fails costs only their own part and the status.
 */
#include "report/every_player.h"

#include "progress/csv_fields.h"

namespace history {

int PrintEveryPlayer(const std::vector<PlayerFolder>& players, bool csv, std::string_view csvHeader,
                     const ChildText& text, std::FILE* out) {
    int status = 0;
    std::string printed = csv ? "player," + std::string(csvHeader) + "\n" : "";
    for (const PlayerFolder& player : players) {
        const std::optional<std::string> child = text(player);
        if (!child) {
            status = 1;
            continue;
        }
        if (!csv) {
            // A blank line separates two children, with none before the first.
            printed += (printed.empty() ? "" : "\n") + ("== " + player.name + " ==\n") + *child;
            continue;
        }
        const std::string lead = CsvField(player.name) + ",";
        // Puts the name before each row; a last row without a line end gets one, and an empty text
        // adds no rows.
        for (std::size_t start = 0; start < child->size();) {
            const std::size_t end = child->find('\n', start);
            printed += lead + child->substr(start, end - start) + "\n";
            start = end == std::string::npos ? child->size() : end + 1;
        }
    }
    std::fputs(printed.c_str(), out);
    return status;
}

}  // namespace history
