// Every screen and page of the game draws in the one chalk style: no colour, font size or face
// of theirs is written in a call as a number or a string of its own, so a colour changed in
// common/chalk_style.h changes everywhere, and no screen drifts from the others. The rule reads
// every source file of the folders that draw, so a file added to one of them is held to it too.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The folders whose code draws the game's screens and pages, and the loop that draws under them.
constexpr const char* kDrawingFolders[] = {"app",     "common", "drill",   "pages",
                                           "players", "practice", "results", "screens"};

bool IsSource(const fs::path& file) {
    const std::string ending = file.extension().string();
    return ending == ".cpp" || ending == ".h";
}

TEST(ChalkStyle, EveryFileThatDrawsNamesEveryColourSizeAndFaceFromTheStyle) {
    // A colour or a size given as a number, or a face given as its name.
    const std::regex bare(R"((MakeColor|SetDefaultFontSize)\(\s*[0-9]|SelectFont\(\s*")");
    for (const char* folder : kDrawingFolders) {
        int files = 0;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(testing_support::SourceTree() / folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
            ++files;
            const std::string source = testing_support::ReadFile(entry.path());
            ASSERT_FALSE(source.empty()) << entry.path();
            std::smatch found;
            EXPECT_FALSE(std::regex_search(source, found, bare))
                << fs::relative(entry.path(), testing_support::SourceTree()).string() << ": " << found.str();
        }
        EXPECT_GT(files, 0) << folder << "/ holds no source file to read";
    }
}

}  // namespace
