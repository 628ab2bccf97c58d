// The usage texts of zuk: the overview and one page per command, printed to standard output
// by `zuk --help`, `zuk help CMD`, `zuk CMD --help` and `zuk CMD -h`.
#pragma once

#include <string_view>

namespace zuk {

extern const char* const kOverviewHelp;           // every command in one screen
const char* CommandHelp(std::string_view command);  // null for an unknown command

}  // namespace zuk
