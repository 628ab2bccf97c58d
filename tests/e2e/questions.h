// The answer to a question as the play screen shows it, worked out as the player would.
#pragma once

#include <optional>
#include <string>

namespace e2e {

// "7-3=", "7×3=" or "7+3=" → 4, 21, 10; nullopt for any other text.
std::optional<int> AnswerOf(const std::string& question);

}  // namespace e2e
