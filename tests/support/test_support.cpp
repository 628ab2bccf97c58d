/*
 * Gives tests disposable folders, a copy of the game's run layout, byte-exact file access and
 * captured command output. Clean-up hangs on destructors: a run folder is laid out first and
 * entered second, and is left again before it is deleted.
 */
#include "support/test_support.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace testing_support {

fs::path SourceTree() { return fs::path(YUME_SOURCE_DIR); }

TempFolder::TempFolder() {
    // mkdtemp replaces the X's in the string's own buffer, so `path_` can be set only after the
    // call.
    std::string pattern = (fs::temp_directory_path() / "yume-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // A test may have taken rights away, and deleting needs them back. The iterator enters a
    // folder only on its next step, so each folder is opened up before it is read.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
        // Changing permissions follows links, so without the link test the real folders behind a
        // run folder's links would be altered.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(path_, ignored);
}

WorkingDirectory::WorkingDirectory(const fs::path& folder) : previous_(fs::current_path()) {
    fs::current_path(folder);
}

WorkingDirectory::~WorkingDirectory() {
    // The overload with an error code does not throw, which a destructor must not do.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}

void LayOutRunFolder(const fs::path& folder) {
    const fs::path source = SourceTree() / "source";
    const fs::path target = folder / "source";
    fs::create_directories(target / "file");
    for (const auto& entry : fs::directory_iterator(source)) {
        // A link here would send the tests' writes into the source tree, so this folder is copied
        // file by file below.
        if (entry.path().filename() == "file") continue;
        fs::create_symlink(entry.path(), target / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(source / "file"))
        fs::copy_file(entry.path(), target / "file" / entry.path().filename());
}

RunFolder::RunFolder() {
    LayOutRunFolder(folder_.path());
    // Members are destroyed in reverse order, so the old working directory returns before
    // `folder_` is removed.
    workingDirectory_.emplace(folder_.path());
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::map<std::string, std::string> Snapshot(const fs::path& root) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::string name = fs::relative(entry.path(), root).string();
        // A link to a folder counts as a folder here but is not descended into, so it appears as
        // "/" without its contents.
        entries[name] = entry.is_directory() ? "/" : ReadFile(entry.path());
    }
    return entries;
}

CommandOutput CaptureCommand(const std::function<int(std::FILE* out, std::FILE* err)>& command) {
    char* outBuffer = nullptr;
    char* errBuffer = nullptr;
    std::size_t outSize = 0, errSize = 0;
    std::FILE* out = open_memstream(&outBuffer, &outSize);
    std::FILE* err = open_memstream(&errBuffer, &errSize);
    CommandOutput result;
    result.code = command(out, err);
    // Closing a memory stream settles its buffer pointer and size, so both are read only
    // afterwards. The buffers then belong to the caller, hence the calls to free.
    std::fclose(out);
    std::fclose(err);
    result.out.assign(outBuffer, outSize);
    result.err.assign(errBuffer, errSize);
    std::free(outBuffer);
    std::free(errBuffer);
    return result;
}

}  // namespace testing_support
