// The pages over the menu draw in the one chalk style: no colour, font size or face of theirs is
// written in a call as a number or a string of its own, so a colour changed in
// common/chalk_style.h changes on every page, and none drifts from the others.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "support/test_support.h"

namespace {

TEST(ChalkStyle, ThePagesOverTheMenuNameEveryColourSizeAndFaceFromTheStyle) {
    const char* const pages[] = {"pages/records_screen.cpp", "pages/records_chart.cpp", "pages/fact_map_screen.cpp",
                                 "pages/fact_grid.cpp",       "players/players_screen.cpp",
                                 "practice/practice_end_page.cpp"};
    // A colour or a size given as a number, or a face given as its name.
    const std::regex bare(R"((MakeColor|SetDefaultFontSize)\(\s*[0-9]|SelectFont\(\s*")");
    for (const char* page : pages) {
        const std::string source = testing_support::ReadFile(testing_support::SourceTree() / page);
        ASSERT_FALSE(source.empty()) << page;
        std::smatch found;
        EXPECT_FALSE(std::regex_search(source, found, bare)) << page << ": " << found.str();
    }
}

}  // namespace
