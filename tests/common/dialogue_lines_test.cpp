// Where the speaker label and the dialogue lines land, in which size, and drawn literally.
#include "common/dialogue_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;
using headless::DrawCall;

struct Drawn {
    int x, y, size;
    std::string text;
    bool operator==(const Drawn&) const = default;
};

void PrintTo(const Drawn& d, std::ostream* out) {
    *out << "(" << d.x << ", " << d.y << ") size " << d.size << " \"" << d.text << "\"";
}

class DialogueLinesTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        platform::PlatformInit();
    }
    void TearDown() override { platform::PlatformEnd(); }

    // The texts one frame drew while `draw` ran; all must be white.
    template <typename Draw>
    std::vector<Drawn> Frame(Draw draw) {
        platform::ClearScreen();
        draw();
        platform::FlipScreen();
        std::vector<Drawn> drawn;
        for (const DrawCall& call : headless::LastFrame()) {
            if (call.kind != DrawCall::Text) continue;
            EXPECT_EQ(call.colour, platform::MakeColor(255, 255, 255));
            drawn.push_back({call.x, call.y, call.size, call.text});
        }
        return drawn;
    }
};

const Drawn kLabel = {105, 415, 23, "【ほしのユメ】"};

TEST_F(DialogueLinesTest, SpeakerLinesOneToFourUnderTheLabel) {
    const int lineY[] = {0, 455, 490, 525, 560};
    for (int line = 1; line <= 4; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Frame([&] { DrawSpeakerLine("ほしのユメ", "時間終了です", line); }),
                  (std::vector<Drawn>{kLabel, {120, lineY[line], 25, "時間終了です"}}));
    }
}

TEST_F(DialogueLinesTest, SpeakerLineOutsideOneToFourDrawsOnlyTheLabelAndLeavesSize25) {
    for (int line : {0, 5, -1, 1000}) {
        SCOPED_TRACE(line);
        const auto drawn = Frame([&] {
            DrawSpeakerLine("ほしのユメ", "見えない", line);
            DrawPlainLine("after", 0);
        });
        EXPECT_EQ(drawn, (std::vector<Drawn>{kLabel, {120, 455, 25, "after"}}));
    }
}

TEST_F(DialogueLinesTest, PlainLinesUseTheCallersFaceAndSizeWithoutLabel) {
    const int indexY[] = {455, 490, 525, 560};
    for (int index = 0; index <= 3; ++index) {
        SCOPED_TRACE(index);
        platform::SelectFont("HGRSGU.TTC", platform::Charset::SystemDefault);
        platform::SetDefaultFontSize(31);
        EXPECT_EQ(Frame([&] { DrawPlainLine("減算ドリル", index); }),
                  (std::vector<Drawn>{{120, indexY[index], 31, "減算ドリル"}}));
        EXPECT_EQ(headless::LastFrame().at(0).face, "HGRSGU.TTC");
    }
    for (int index : {-1, 4}) EXPECT_TRUE(Frame([&] { DrawPlainLine("x", index); }).empty());
}

TEST_F(DialogueLinesTest, PercentSignsAreDrawnLiterally) {
    EXPECT_EQ(Frame([] {
                  DrawSpeakerLine("%s%d", "%d点%s%n", 2);
                  DrawPlainLine("100%d%%", 3);
              }),
              (std::vector<Drawn>{{105, 415, 23, "【%s%d】"}, {120, 490, 25, "%d点%s%n"},
                                  {120, 560, 25, "100%d%%"}}));
}

}  // namespace
