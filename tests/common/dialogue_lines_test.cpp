// What ほしのユメ writes on the letter: which lines, in what order, under how many labels, in
// which face, and drawn literally. Where they land is the reference pictures' to say.
#include "common/dialogue_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/chalk_style.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace {

namespace headless = platform::headless;
using headless::DrawCall;

constexpr const char* kLabel = "【ほしのユメ】";

class DialogueLinesTest : public testing::Test {
protected:
    void SetUp() override {
        headless::Install();
        ASSERT_TRUE(platform::PlatformInit().Ok());
    }
    void TearDown() override { platform::PlatformEnd(); }

    // The texts one frame drew while `draw` ran, top to bottom as drawn; all must be white.
    template <typename Draw>
    std::vector<DrawCall> Frame(Draw draw) {
        platform::ClearScreen();
        draw();
        platform::FlipScreen();
        std::vector<DrawCall> drawn;
        for (const DrawCall& call : headless::LastFrame()) {
            if (call.kind != DrawCall::Text) continue;
            EXPECT_EQ(call.colour, chalk::Colour(chalk::kWhite));
            drawn.push_back(call);
        }
        return drawn;
    }
};

std::vector<std::string> Texts(const std::vector<DrawCall>& calls) {
    std::vector<std::string> texts;
    for (const DrawCall& call : calls) texts.push_back(call.text);
    return texts;
}

// The lines alone, the label once over them, or again before each line: each way on the same
// four lines, the second left empty, so a line past the fourth is never drawn.
TEST_F(DialogueLinesTest, TheLabelGoesUpAsAskedOverTheLinesGiven) {
    struct Case {
        Label label;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {Label::None, {"いち", "さん", "よん"}},
        {Label::Once, {kLabel, "いち", "さん", "よん"}},
        {Label::EveryLine, {kLabel, "いち", kLabel, "さん", kLabel, "よん"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.label));
        EXPECT_EQ(Texts(Frame([&] { DrawDialogue(c.label, {"いち", nullptr, "さん", "よん", "ご"}); })), c.drawn);
    }
}

// Line n lies below line n - 1 at the same left edge, whichever way the label goes up, so a
// page's line 2 is the results' line 2: the count starts at 1 everywhere.
TEST_F(DialogueLinesTest, LinesAreNumberedOneToFourFromTheTop) {
    std::vector<int> lineY;
    std::optional<int> lineX;
    for (int line = 1; line <= kDialogueLineCount; ++line) {
        const char* at[kDialogueLineCount] = {};
        at[line - 1] = "ここ";
        for (Label label : {Label::None, Label::Once, Label::EveryLine}) {
            const auto drawn = Frame([&] { DrawDialogue(label, {at[0], at[1], at[2], at[3]}); });
            ASSERT_FALSE(drawn.empty());
            const DrawCall& text = drawn.back();
            EXPECT_EQ(text.text, "ここ");
            if (label == Label::None) lineY.push_back(text.y);
            EXPECT_EQ(text.y, lineY.back()) << "line " << line << " moves with the label";
            if (!lineX) lineX = text.x;
            EXPECT_EQ(text.x, *lineX) << "line " << line << " starts at the same left edge";
        }
    }
    for (std::size_t i = 1; i < lineY.size(); ++i) EXPECT_GT(lineY[i], lineY[i - 1]);
    const auto label = Frame([] { DrawDialogue(Label::Once, {"いち"}); });
    EXPECT_LT(label.at(0).y, lineY.front()) << "her label stands over line 1";
}

// The lines in the dialogue face at the dialogue size, her label smaller; the board face is
// selected again for whatever the screen draws next, and the dialogue size stays set.
TEST_F(DialogueLinesTest, DrawnInTheDialogueFaceAndTheBoardFaceComesBack) {
    const auto drawn = Frame([] {
        platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
        DrawDialogue(Label::Once, {"いち"});
        platform::DrawText(0, 0, chalk::Colour(chalk::kWhite), "next");
    });
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].face, chalk::kDialogueFace);
    EXPECT_EQ(drawn[0].size, chalk::kSpeakerSize);
    EXPECT_EQ(drawn[1].face, chalk::kDialogueFace);
    EXPECT_EQ(drawn[1].size, chalk::kDialogueSize);
    EXPECT_EQ(drawn[2].face, chalk::kBoardFace);
    EXPECT_EQ(drawn[2].size, chalk::kDialogueSize);
}

TEST_F(DialogueLinesTest, PercentSignsAreDrawnLiterally) {
    EXPECT_EQ(Texts(Frame([] { DrawDialogue(Label::EveryLine, {"%d点%s%n", nullptr, "100%d%%"}); })),
              (std::vector<std::string>{kLabel, "%d点%s%n", kLabel, "100%d%%"}));
}

}  // namespace
