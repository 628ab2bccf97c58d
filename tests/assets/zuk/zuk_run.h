// Runs the built zuk as a user would, for the zuk tests: through the shell, with its standard
// output and standard error kept apart.
#pragma once

#include <filesystem>
#include <string>

namespace zuk_run {

struct Result {
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

Result Zuk(const std::string& arguments);              // arguments already quoted for the shell
std::string Quoted(const std::filesystem::path& path);  // in single quotes

}  // namespace zuk_run
