/*
 * Tries the signs in turn; the first that splits the text into two runs of digits before the
 * closing "=" picks the operation.
 */
#include "e2e/questions.h"

#include <cstdlib>

namespace e2e {

std::optional<int> AnswerOf(const std::string& question) {
    const struct { const char* sign; int (*work)(int, int); } operations[] = {
        {"-", [](int a, int b) { return a - b; }},
        {"×", [](int a, int b) { return a * b; }},
        {"+", [](int a, int b) { return a + b; }}};
    if (question.empty() || question.back() != '=') return std::nullopt;
    for (const auto& operation : operations) {
        const std::size_t at = question.find(operation.sign);
        if (at == std::string::npos || at == 0) continue;
        const std::string left = question.substr(0, at);
        // "×" is two bytes in UTF-8, so offsets use the sign's length: "7×3=" has 5 bytes and its
        // sign at 1, so one byte is taken from 3, "3".
        const std::string right =
            question.substr(at + std::string(operation.sign).size(),
                            question.size() - 1 - at - std::string(operation.sign).size());
        if (left.find_first_not_of("0123456789") != std::string::npos || right.empty() ||
            right.find_first_not_of("0123456789") != std::string::npos)
            continue;
        return operation.work(std::atoi(left.c_str()), std::atoi(right.c_str()));
    }
    return std::nullopt;
}

}  // namespace e2e
