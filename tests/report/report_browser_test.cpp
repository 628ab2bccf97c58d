// The family's report as a browser shows and prints it: headless Chromium renders the page to a
// PNG (kept as a reference picture) and prints it to a PDF whose text is read back.
//
// Chromium runs with a fresh profile and every network feature off: the machine may have no
// network at all, and the page must need none. Without Chromium installed the test skips
// (scripts/setup test installs it).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/command_line.h"
#include "app/commands.h"
#include "common/common_state.h"
#include "common/saved_folders.h"
#include "report/report_page.h"
#include "pages/records_screen.h"
#include "report/report_family.h"
#include "support/screenshot_compare.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// The skip check in SetUp and the command line both use this path, so the tests run the very
// binary whose presence was checked.
constexpr const char* kChromium = "/usr/bin/chromium";
// A screenshot covers the window and nothing below it, so the height decides which sheets the
// colour counts and the reference picture see. A change to either number needs a newly written
// reference.
constexpr int kShotWidth = 800, kShotHeight = 2200;  // the class sheet and the first child's

// Keeps spaces and shell signs in a path from splitting the command. The path itself must hold no
// single quote, for that would end the quoting early.
std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Runs Chromium headless on the page with `output` (--screenshot=... or --print-to-pdf=...).
int RunChromium(const fs::path& page, const std::string& output, const fs::path& profile) {
    // The timeout ends a hung browser after two minutes with a nonzero status, so the caller's
    // check fails instead of the test run standing still. Chromium's own messages are thrown away,
    // so a failure shows as a status alone.
    const std::string command = std::string("timeout 120 ") + kChromium +
                                " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
                                " --disable-background-networking --disable-component-update --disable-sync"
                                " --hide-scrollbars --user-data-dir=" + Quoted(profile) + " " + output + " " +
                                Quoted(page) + " >/dev/null 2>&1";
    // This is the shell's wait status, not a plain exit code. Callers may compare it with 0 and
    // nothing else.
    return std::system(command.c_str());
}

// How many pixels of the picture are within a channel tolerance of the colour.
long PixelsOf(SDL_Surface* picture, int red, int green, int blue) {
    // A PNG may load with three bytes a pixel or with a palette. After this conversion the bytes
    // lie as red, green, blue, alpha on any machine, which the 4 * x indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    long count = 0;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which may be more than 4 * w when the surface pads them.
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        // The tolerance lets smoothed edges count: for a red of 0x1f (31), values from 0 to 70
        // pass, since the difference must stay under 40.
        for (int x = 0; x < rgba->w; ++x)
            if (std::abs(row[4 * x] - red) < 40 && std::abs(row[4 * x + 1] - green) < 40 && std::abs(row[4 * x + 2] - blue) < 40)
                ++count;
    }
    // Frees the converted copy alone; the picture still belongs to the caller.
    SDL_FreeSurface(rgba);
    return count;
}

// Writes the family into a temporary folder and has the real command line make the page from it,
// so the tests open what a user's command would produce.
class ReportInBrowser : public testing::Test {
protected:
    void SetUp() override {
        // A skip here returns from SetUp and keeps the test body from running, but TearDown still
        // runs.
        if (!fs::exists(kChromium)) GTEST_SKIP() << "chromium is not installed (scripts/setup test installs it)";
        report_test::WriteFamily(home());
        // The arguments below name no records folder, so the folders must be set, and the family
        // written, before the command runs.
        SetSavedFolders({home().string(), home().string(), ""});
        // The argument array keeps a bare pointer into this string, so it must outlive the
        // parsing.
        const std::string out = page().string();
        const char* arguments[] = {"yume-math", "--report", "--all-players", "--out", out.c_str()};
        const CommandLine line = ParseCommandLine(5, arguments);
        // The fixed moment keeps the dates and the calendar of the report the same on whatever day
        // the test runs.
        const testing_support::CommandOutput report = testing_support::CaptureCommand(
            [&](std::FILE* out, std::FILE* err) { return RunCommand(line, report_test::kNow, out, err); });
        ASSERT_EQ(report.code, 0) << report.err;
        ASSERT_EQ(report.out, page().string() + "\n");
    }
    void TearDown() override { ResetCommon(); }

    fs::path home() const { return work.path() / "yume-math"; }
    fs::path page() const { return work.path() / "report.html"; }

    testing_support::TempFolder work;
};

// pdftotext ends each page with a form feed, so counting those characters counts the printed
// sheets: one for the class and one for each of the two children.
TEST_F(ReportInBrowser, PrintsASheetPerChildWithEveryText) {
    const fs::path pdf = work.path() / "report.pdf";
    // Without the last option Chromium would print its own date, title and page numbers into the
    // text that is read back.
    ASSERT_EQ(RunChromium(page(), "--print-to-pdf=" + Quoted(pdf) + " --no-pdf-header-footer", work.path() / "profile"), 0);
    ASSERT_EQ(std::system(("pdftotext -enc UTF-8 " + Quoted(pdf) + " " + Quoted(work.path() / "report.txt")).c_str()), 0);
    const std::string text = testing_support::ReadFile(work.path() / "report.txt");

    std::size_t sheets = 0;
    for (const char c : text) sheets += c == '\f';
    EXPECT_EQ(sheets, 3u) << "the class, then each child on a sheet of their own\n" << text;
    for (const std::string& expected :
         {std::string("クラスのまとめ"), std::string("あおい"), std::string("ゆい"), std::string("7×8"),
          std::string("2026-11-27 〜 2026-12-17"), std::string("ひきざん"), std::string("ごちゃまぜ"),
          std::string(RecordsLine(history::Trend::Rising, 1)), std::string("すらすら"), std::string("にがて"),
          std::string("ためした かいすう"), std::string("かけざんの ドリル"), std::string("12/14")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(ReportInBrowser, DrawsTheChartsAsTheReferencePictureShows) {
    const fs::path png = work.path() / "report.png";
    ASSERT_EQ(RunChromium(page(), "--screenshot=" + Quoted(png) + " --window-size=" + std::to_string(kShotWidth) + "," +
                                      std::to_string(kShotHeight), work.path() / "profile"), 0);
    SDL_Surface* shot = IMG_Load(png.string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // These are lower limits, so a chart may shift a little, but one that is missing or drawn in
    // another colour fails here with its name before the whole picture is compared.
    EXPECT_GT(PixelsOf(shot, 0x1f, 0x4e, 0x9c), 500) << "the score lines";
    EXPECT_GT(PixelsOf(shot, 0xc0, 0x39, 0x2b), 300) << "the dashed bests and the shaky marks";
    EXPECT_GT(PixelsOf(shot, 0x2e, 0x7d, 0x32), 1000) << "the days practised";

    const fs::path reference = testing_support::SourceTree() / "tests/report/reference/family.png";
    // With this variable set the new picture replaces the reference and the test ends as skipped,
    // so a writing run does not pass for a comparison.
    if (std::getenv("YUME_WRITE_SCREEN_REFERENCES")) {
        fs::create_directories(reference.parent_path());
        fs::copy_file(png, reference, fs::copy_options::overwrite_existing);
        SDL_FreeSurface(shot);
        GTEST_SKIP() << "wrote " << reference;
    }
    SDL_Surface* expected = IMG_Load(reference.string().c_str());
    ASSERT_NE(expected, nullptr) << "no reference picture " << reference;
    // A share of 0.01 may differ, which leaves room for small differences in how text and edges
    // are smoothed.
    EXPECT_LE(testing_support::DifferingShare(shot, expected), 0.01);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(shot);
}

}  // namespace
