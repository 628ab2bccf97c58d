// libFuzzer harness: the report's one escaping helper. Whatever a child's file holds, its
// escaped text is well-formed UTF-8 holding no '<', '>', '"' or '\'', every '&' opens one of
// the entities HtmlText writes, and no control character but a tab or a line feed is left.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "report/html_text.h"
#include "fuzz/fuzz_require.h"

namespace {

constexpr std::string_view kEntities[] = {"&amp;", "&lt;", "&gt;", "&quot;", "&#39;"};

bool OpensAnEntity(std::string_view rest) {
    for (const std::string_view entity : kEntities)
        if (rest.starts_with(entity)) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string html = history::HtmlText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view text = html;
    for (std::size_t at = 0; at < text.size();) {
        const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(text, at);
        fuzz::Require(character.has_value());
        const char32_t point = character->point;
        fuzz::Require(point != '<' && point != '>' && point != '"' && point != '\'');
        fuzz::Require(point >= 0x20 ? point != 0x7F : point == '\t' || point == '\n');
        if (point == '&') fuzz::Require(OpensAnEntity(text.substr(at)));
        at += character->length;
    }
    return 0;
}
