// An installed game is started from anywhere (a desktop launcher starts it in the home folder),
// while a run folder laid out by scripts/play is started from inside itself; both must find
// the same pictures by the same relative paths.
#include "app/data_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/desktop.h"

namespace {

// stat follows symbolic links, so a link to a folder counts. A path that is missing or cannot be
// looked up is simply no folder.
bool IsFolder(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Normal(const std::string& path) {
    // Works on the text alone and asks nothing of the disk: "/usr/bin/../share/yume-math/" becomes
    // "/usr/share/yume-math/", and the loop then drops the last slash. A lone "/" is kept.
    std::string normal = std::filesystem::path(path).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::vector<std::string> Candidates(const DataFolderSearch& search) {
    // A requested folder stands alone, so a mistyped one is reported instead of being replaced by
    // another copy of the data.
    if (!search.requested.empty()) return {Normal(search.requested)};
    std::vector<std::string> candidates;
    if (!search.workingFolder.empty()) candidates.push_back(Normal(search.workingFolder));
    // An unknown executable folder must be skipped: an empty one would turn the share paths below
    // into "/share/..." at the root.
    if (!search.executableFolder.empty()) {
        const std::string bin = Normal(search.executableFolder);
        candidates.push_back(bin);
        candidates.push_back(Normal(bin + "/../share/yume-math"));
        candidates.push_back(Normal(bin + "/../share/games/yume-math"));
    }
    return candidates;
}

std::string WorkingFolder() {
    // The error_code form does not throw when the working folder has been deleted; the empty
    // result leaves it out of the candidates.
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string() : here.string();
}

}  // namespace

bool HoldsGameData(const std::string& folder) {
    return IsFolder(folder + "/source") || IsFile(folder + "/source.zuk");
}

std::optional<std::string> FindDataFolder(const DataFolderSearch& search, std::vector<std::string>& tried) {
    tried.clear();
    for (const std::string& candidate : Candidates(search)) {
        // Noted before the test, so a successful search has the found folder last in the list.
        tried.push_back(candidate);
        if (HoldsGameData(candidate)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> SearchDataFolder(const std::string& requested, std::vector<std::string>& tried) {
    DataFolderSearch search;
    search.requested = requested;
    const char* fromEnvironment = std::getenv("YUME_DATA_DIR");
    // The command line wins over the environment, and an empty variable counts as unset.
    if (search.requested.empty() && fromEnvironment != nullptr) search.requested = fromEnvironment;
    search.workingFolder = WorkingFolder();
    search.executableFolder = platform::ExecutableFolder();
    return FindDataFolder(search, tried);
}

base::Result<> EnterDataFolder(const std::string& requested) {
    std::vector<std::string> tried;
    const std::optional<std::string> found = SearchDataFolder(requested, tried);
    // From here on relative paths start at the data folder, so one given by the user no longer
    // means what it did at the start.
    if (found && ::chdir(found->c_str()) == 0) return base::Done{};
    if (found) return base::Failure{"cannot enter the data folder " + *found};
    std::string list;
    for (const std::string& folder : tried) list += (list.empty() ? "" : ", ") + folder;
    // The list is empty only when nothing was requested and both the working and the executable's
    // folder are unknown.
    return base::Failure{"no game data (source/ or source.zuk) in " + (list.empty() ? "any folder" : list)};
}
