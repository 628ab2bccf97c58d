// libFuzzer harness: reads the input as a player's name file. A name read from it stands in the
// bytes, trimmed of spaces at both ends, well-formed UTF-8 of one to ten characters without a
// control character, and reads back as itself from a file that holds just it, as the game
// writes one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.h"
#include "players/player_names.h"
#include "fuzz/fuzz_require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<std::string> name = players::NameFromFile(bytes);
    if (!name) return 0;
    fuzz::Require(bytes.find(*name) != std::string_view::npos);
    fuzz::Require(players::TrimName(*name) == *name);
    int characters = 0;
    for (std::size_t at = 0; at < name->size(); ++characters) {
        const std::optional<base::Utf8Character> character = base::Utf8CharacterAt(*name, at);
        fuzz::Require(character.has_value());
        fuzz::Require(character->point >= 0x20 && !(character->point >= 0x7F && character->point <= 0x9F));
        at += character->length;
    }
    fuzz::Require(characters >= 1 && characters <= players::kLongestName);
    fuzz::Require(players::NameShape(*name) == players::NameProblem::None);
    fuzz::Require(players::NameFromFile(*name) == name);
    return 0;
}
