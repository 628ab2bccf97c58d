// Text from a child's files made safe to stand in a web page: the one escaping helper of the
// report.
//
//   html += "<h1>" + history::HtmlText(player.name) + "</h1>";
//
// A name or a line from a file is data: HtmlText turns every character that could open a tag,
// an entity or an attribute into its entity, and replaces anything that is not well-formed
// UTF-8 (and the control characters a page may not hold) with U+FFFD, so whatever a file holds,
// the page shows it as text and never as markup.
#pragma once

#include <string>
#include <string_view>

namespace history {

std::string HtmlText(std::string_view text);  // escaped for element text and quoted attributes

}  // namespace history
