// zuk run through popen; standard error goes to a temporary file read back afterwards.
#include "zuk_run.h"

#include <sys/wait.h>

#include <cstdio>

#include "support/test_support.h"

namespace zuk_run {

// Builds one shell command from the tool's path, the caller's ready-quoted arguments and a
// redirection of standard error, drains the pipe to its end, and only then reaps the child and
// reads the error file.
Result Zuk(const std::string& arguments) {
    testing_support::TempFolder temp;
    const std::filesystem::path errors = temp.path() / "stderr";
    Result result;
    const std::string command = std::string(ZUK_PATH) + " " + arguments + " 2>" + Quoted(errors);
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char chunk[4096];
    while (std::size_t got = std::fread(chunk, 1, sizeof chunk, pipe)) result.output.append(chunk, got);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit status; it gives -1, as a failed popen does.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.errors = testing_support::ReadFile(errors);
    return result;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

}  // namespace zuk_run
