// The one log: a line the player must hear of is printed once, whether or not --verbose asked
// for the log; every other line only with --verbose.
#include "base/log.h"

#include <gtest/gtest.h>

#include <string>

#include "base/base_state.h"

namespace {

struct LogCase {
    const char* name;
    bool verbose;
    bool always;
    const char* printed;  // what stderr shows
};

TEST(Log, PrintsEachLineOnceWhereItIsShown) {
    const LogCase cases[] = {
        {"quiet line, quiet log", false, false, ""},
        {"quiet line, --verbose", true, false, "yume-math: no score in math.asc\n"},
        {"line shown always, quiet log", false, true, "yume-math: no score in math.asc\n"},
        {"line shown always, --verbose", true, true, "yume-math: no score in math.asc\n"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        base::ResetBase();
        base::SetLogPrinted(c.verbose);
        testing::internal::CaptureStderr();
        if (c.always) {
            base::LogAlways("no score in %s", "math.asc");
        } else {
            base::Log("no score in %s", "math.asc");
        }
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed);
        EXPECT_EQ(base::LoggedLines(), std::vector<std::string>{"no score in math.asc"});
    }
    base::ResetBase();
}

}  // namespace
