// Helpers shared by the test programs: temporary folders and a run folder for the game.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace testing_support {

std::filesystem::path SourceTree();               // the repository's root folder

// A fresh empty folder under the system's temp folder, removed with its contents at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Changes the working directory for the scope and back at its end.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& folder);
    ~WorkingDirectory();

private:
    std::filesystem::path previous_;
};

// Lays out a run folder like scripts/play does: the game's `source/` (linked, read-only
// use) with a private, writable `source/file/` holding the four score templates.
void LayOutRunFolder(const std::filesystem::path& folder);

// A fresh run folder (as LayOutRunFolder makes it) that is the working directory for the
// life of the object; the folder and its contents go when it ends.
class RunFolder {
public:
    RunFolder();
    const std::filesystem::path& path() const { return folder_.path(); }

private:
    TempFolder folder_;
    std::optional<WorkingDirectory> workingDirectory_;
};

std::string ReadFile(const std::filesystem::path& file);   // whole file, "" when missing
void WriteFile(const std::filesystem::path& file, const std::string& bytes);
// Every file below the folder with its bytes, and every folder as "/", by path relative to it:
// what a failed write, a refusal or a read must leave exactly as it was.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root);

// What a command printed on its two streams, and its exit code.
struct CommandOutput {
    int code = 0;
    std::string out, err;
};
// Runs `command` with two in-memory streams for its output and its messages.
CommandOutput CaptureCommand(const std::function<int(std::FILE* out, std::FILE* err)>& command);

}  // namespace testing_support
