// A child's name by the rules every way of adding one shares: the players page, the kana of a
// name typed, --add-player and the name file read back from disk.
//
//   std::string_view name = players::TrimName("  ゆい ");           // "ゆい"
//   if (players::NameShape(name) != players::NameProblem::None) ...  // empty, too long, ...
//   std::optional<std::string> kept = players::NameFromFile(bytes);  // "ゆい" of "ゆい\n"
//
// These rules need neither the disk nor the font; CheckName (players.h) adds the font's glyphs
// and the names already taken.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace players {

constexpr int kLongestName = 10;  // characters, not bytes

enum class NameProblem { None, Empty, TooLong, Control, NotText, NotDrawn, Taken };

std::string_view TrimName(std::string_view typed);  // without the spaces (ASCII and U+3000) at either end
// One to ten characters of UTF-8 text without a control character or line separator: None.
NameProblem NameShape(std::string_view name);
// The name a name file's bytes hold, trimmed of its line end and spaces; none when that is no
// name the game accepts (the font is not asked: a name on disk is shown as it is).
std::optional<std::string> NameFromFile(std::string_view bytes);
const char* NameProblemReason(NameProblem problem);  // in English, for the command line

}  // namespace players
