/*
 * Walks the text one UTF-8 character at a time and copies, escapes or replaces each.
 */
#include "report/html_text.h"

#include "base/utf8.h"

namespace history {
namespace {

constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD

}  // namespace

std::string HtmlText(std::string_view text) {
    std::string html;
    html.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(text, at);
        if (!character) {
            html += kReplacement;
            // Moves on by a single byte, so reading resumes at the next possible character and
            // each byte that starts none gets its own replacement.
            ++at;
            continue;
        }
        const std::size_t length = character->length;
        const char c = text[at];
        switch (c) {
            case '&': html += "&amp;"; break;
            case '<': html += "&lt;"; break;
            case '>': html += "&gt;"; break;
            case '"': html += "&quot;"; break;
            case '\'': html += "&#39;"; break;
            default:
                // Tab and newline pass through; other control characters, carriage return
                // included, are replaced. Longer characters are copied whole.
                if (length == 1 && ((c >= 0 && c < 0x20 && c != '\t' && c != '\n') || c == 0x7F))
                    html += kReplacement;
                else
                    html.append(text, at, length);
        }
        at += length;
    }
    return html;
}

}  // namespace history
