/*
 * Trims and judges names as raw UTF-8 bytes. NameFromFile strips line ends, trims, then asks
 * NameShape, and copies what passes, because TrimName returns a view into its caller's bytes.
 * NameShape does not trim: a single space passes it, so callers trim first.
 */
#include "players/player_names.h"

#include "base/utf8.h"

namespace players {
namespace {

constexpr std::string_view kSpaces[] = {" ", "\u3000"};  // trimmed from both ends of a name
constexpr std::string_view kLineEnds = "\r\n";         // as echo and editors end a name file

// Control characters, and the two separators that break a line as they do.
bool IsControl(char32_t point) {
    return point < 0x20 || (point >= 0x7F && point <= 0x9F) || point == 0x2028 || point == 0x2029;
}

}  // namespace

NameProblem NameShape(std::string_view name) {
    if (name.empty()) return NameProblem::Empty;
    bool control = false;
    int characters = 0;
    // `at` moves by bytes while `characters` counts code points: "ゆい" takes `at` through 0, 3 and
    // 6 and counts 2.
    for (std::size_t at = 0; at < name.size(); ++characters) {
        const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(name, at);
        if (!character) return NameProblem::NotText;
        control = control || IsControl(character->point);
        at += character->length;
    }
    // Held back until the whole name has decoded, so broken bytes after a control character still
    // give NotText.
    if (control) return NameProblem::Control;
    return characters > kLongestName ? NameProblem::TooLong : NameProblem::None;
}

std::string_view TrimName(std::string_view typed) {
    // Passes repeat until one removes nothing, as taking off a U+3000 can uncover an ASCII space
    // that this pass has already looked for.
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (std::string_view space : kSpaces) {
            for (; typed.size() >= space.size() && typed.substr(0, space.size()) == space; trimmed = true)
                typed.remove_prefix(space.size());
            // The size test comes first: with fewer bytes than the space has, the subtraction
            // would wrap and substr would throw.
            for (; typed.size() >= space.size() && typed.substr(typed.size() - space.size()) == space; trimmed = true)
                typed.remove_suffix(space.size());
        }
    }
    return typed;
}

std::optional<std::string> NameFromFile(std::string_view bytes) {
    while (!bytes.empty() && kLineEnds.find(bytes.back()) != std::string_view::npos) bytes.remove_suffix(1);
    // Trimming must follow the line ends, which would otherwise shield a space before them, as in
    // "ゆい \n".
    const std::string_view name = TrimName(bytes);
    if (NameShape(name) != NameProblem::None) return std::nullopt;
    return std::string(name);
}

const char* NameProblemReason(NameProblem problem) {
    switch (problem) {
        case NameProblem::None: return "";
        case NameProblem::Empty: return "a name needs at least one character";
        case NameProblem::TooLong: return "a name has at most ten characters";
        case NameProblem::Control: return "a name cannot hold control characters or line breaks";
        case NameProblem::NotText: return "a name must be UTF-8 text";
        case NameProblem::NotDrawn: return "a name can only hold characters the game's font draws (no emoji)";
        case NameProblem::Taken: return "that name is already a player's";
    }
    return "";
}

}  // namespace players
