// The real backend's browser: what xdg-open answers is what the game is told, and nothing it
// prints reaches the game's terminal unless the log is printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "base/base_state.h"
#include "base/log.h"
#include "platform/sdl/sdl_backend.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// PATH holding only a folder with the given xdg-open script (none when empty), for the scope.
class FakeXdgOpen {
public:
    explicit FakeXdgOpen(const std::string& script) : path_(std::getenv("PATH")) {
        if (!script.empty()) {
            testing_support::WriteFile(folder_.path() / "xdg-open", "#!/bin/sh\n" + script + "\n");
            fs::permissions(folder_.path() / "xdg-open", fs::perms::owner_all);
        }
        setenv("PATH", folder_.path().c_str(), 1);
    }
    ~FakeXdgOpen() { setenv("PATH", path_.c_str(), 1); }

private:
    testing_support::TempFolder folder_;
    std::string path_;
};

TEST(Browser, OpensOnlyWhenXdgOpenDoesAndPrintsNothing) {
    const struct {
        const char* name;
        const char* script;  // empty: no xdg-open at all
        const char* reason;  // empty: opened
    } cases[] = {
        {"opened", "echo opening >&2; exit 0", ""},
        {"no browser", "echo 'xdg-open: no method available' >&2; exit 3", "xdg-open found no browser (status 3)"},
        {"not installed", "", "xdg-open is not installed"},
        {"a browser in the foreground", "/bin/sleep 3", ""},
    };
    base::ResetBase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FakeXdgOpen xdgOpen(c.script);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const base::Result<platform::OpenedPage> opened = platform::sdl::OpenInBrowser("file:///tmp/yume-math-report.html");
        EXPECT_EQ(opened.Ok(), std::string(c.reason).empty());
        EXPECT_EQ(opened.Reason(), c.reason);
        if (opened) {
            EXPECT_EQ(opened->way, platform::OpenedPage::Way::InABrowser) << "xdg-open shows it, never downloads";
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
