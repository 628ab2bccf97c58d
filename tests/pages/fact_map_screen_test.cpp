// The fact map page: its reference pictures, the states a child can tell apart, and its keys.
#include "pages/fact_map_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <tuple>

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/game_types.h"
#include "pages/fact_grid.h"
#include "platform/platform.h"
#include "screens/screen_fixture.h"
#include "support/reference_pictures.h"
#include "support/rgba_picture.h"

namespace {

namespace headless = platform::headless;
using history::FactRow;
using history::FactState;
using screens_test::TextCall;

constexpr double kDifferingShareLimit = 0.005;
const FactState kStates[] = {FactState::NotAsked, FactState::Sure, FactState::Slow, FactState::Shaky};
const history::Moment kMorning = *history::ParseMoment("2026-12-01T07:30:00+09:00");

FactRow Asked(int drill, int kind, int left, int right, int shownMs, int wrong = 0, bool answered = true) {
    return FactRow{kMorning, drill, false, kind, left, right, shownMs, 500, wrong, answered};
}

// `drills` multiplication drills of 25 questions drawn from a fixed sequence: 7×8 and 6×9
// are often typed wrong, 9×7 and 8×6 take long, and the last question of each is left at time up.
history::Facts MultiplicationDrills(int drills) {
    history::Facts facts;
    std::mt19937 random(12345);
    auto next = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int drill = 0; drill < drills; ++drill) {
        for (int question = 0; question < 25; ++question) {
            const int left = 1 + next(9), right = 1 + next(9);
            const bool shaky = (left == 7 && right == 8) || (left == 6 && right == 9);
            const bool slow = (left == 9 && right == 7) || (left == 8 && right == 6);
            facts.rows.push_back(Asked(Multiplication, Multiplication, left, right, slow ? 6500 : 1500 + next(600),
                                       shaky && next(3) > 0 ? 1 : 0, question < 24));
        }
    }
    return facts;
}

// A mixed record that shows every state in each of the three grids.
history::Facts EveryState() {
    history::Facts facts;
    for (const int kind : {Subtraction, Multiplication, Addition}) {
        for (const history::FactStanding& fact : history::GridOf(kind)) {
            const int place = history::GridIndex(kind, fact.left, fact.right);
            if (place % 4 == 0) continue;  // not asked
            for (int time = 0; time < 3; ++time) {
                facts.rows.push_back(Asked(Mixed, kind, fact.left, fact.right, place % 4 == 2 ? 7000 : 1500,
                                           place % 4 == 3 ? 1 : 0));
            }
        }
    }
    return facts;
}

// The first fact of the practice list beside the grid, as the child reads it: the highest text
// below the list's heading and indented under it that is no mark.
std::optional<screens_test::DrawCall> FirstListedFact() {
    const std::optional<screens_test::DrawCall> heading = TextCall("れんしゅうしたい もんだい");
    if (!heading) return std::nullopt;
    std::optional<screens_test::DrawCall> first;
    for (const screens_test::DrawCall& call : screens_test::TextCalls()) {
        if (call.face == chalk::kDialogueFace || call.y <= heading->y || call.x <= heading->x) continue;
        const bool mark = std::any_of(std::begin(kStates), std::end(kStates),
                                      [&](FactState state) { return call.text == MarkOf(state).mark; });
        if (!mark && (!first || call.y < first->y)) first = call;
    }
    return first;
}

class FactMapScreen : public screens_test::ScreenTest {
protected:
    // A visit, as the frame loop opens one, and then its frames.
    FactMapExit Open(const history::Facts& facts, int drill) {
        page.Open(facts, drill);
        return RunFrame();
    }

    FactMapExit RunFrame() {
        FactMapExit exit = FactMapExit::Stay;
        Frame([&] { exit = page.RunFrame(background); });
        return exit;
    }

    // The second frame of a visit: the page as it is kept, not as first drawn.
    void Shoot(const history::Facts& facts, int drill, const std::string& name) {
        Open(facts, drill);
        headless::CaptureNextFrame();
        RunFrame();
        testing_support::CompareWithReference(
            testing_support::SourceTree() / "tests" / "pages" / "reference" / (name + ".png"), kDifferingShareLimit);
    }

    FactMapPage page;
    int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
};

TEST_F(FactMapScreen, ReferenceWithoutFacts) { Shoot({}, Multiplication, "fact-map-empty"); }

TEST_F(FactMapScreen, ReferenceAfterOneDrill) { Shoot(MultiplicationDrills(1), Multiplication, "fact-map-one"); }

TEST_F(FactMapScreen, ReferenceAfterFortyDrillsWithAFewShakyFacts) {
    Shoot(MultiplicationDrills(40), Multiplication, "fact-map-forty");
    const std::optional<screens_test::DrawCall> first = FirstListedFact();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->text == "7×8" || first->text == "6×9") << "the shaky facts head the practice list";
    const FactMark& shaky = MarkOf(FactState::Shaky);
    EXPECT_EQ(first->colour, platform::MakeColor(shaky.red, shaky.green, shaky.blue));
    int crossStrokes = 0;  // left of the fact, on its line
    for (const screens_test::DrawCall& call : headless::LastFrame())
        crossStrokes += call.kind == screens_test::DrawCall::Line && call.x < first->x && call.y >= first->y &&
                        call.y < first->y + first->size;
    EXPECT_EQ(crossStrokes, 2) << "its line starts with the cross";
}

TEST_F(FactMapScreen, ReferenceOfTheMixedDrillWithEveryState) { Shoot(EveryState(), Mixed, "fact-map-mixed"); }

TEST_F(FactMapScreen, SheNamesTheHardestFact) {
    Open(MultiplicationDrills(40), Multiplication);
    ASSERT_TRUE(FirstListedFact());
    const std::string hardest = FirstListedFact()->text;
    EXPECT_TRUE(TextCall("「" + hardest + "」が少しにがてみたいですね。")) << hardest;
    Open({}, Multiplication);
    EXPECT_TRUE(TextCall("まだ記録がありませんね。"));
}

TEST(FactMarks, TheFourStatesDifferInMarkAndInGrey) {
    const FactState states[] = {FactState::NotAsked, FactState::Sure, FactState::Slow, FactState::Shaky};
    for (const FactState a : states) {
        for (const FactState b : states) {
            if (a == b) continue;
            const FactMark& one = MarkOf(a);
            const FactMark& other = MarkOf(b);
            EXPECT_STRNE(one.mark, other.mark);
            auto luma = [](const FactMark& m) { return 0.299 * m.red + 0.587 * m.green + 0.114 * m.blue; };
            EXPECT_GT(std::abs(luma(one) - luma(other)), 20.0) << one.label << " and " << other.label;
        }
    }
}

// Where a frame put ink: the box of its pixels brighter than the blank frame, and how many.
struct Ink {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;  // right and bottom inclusive
    int pixels = 0;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

constexpr int kInkLevel = 64;  // a channel above this is ink, not the black of a cleared frame

Ink InkIn(int x, int y, int width, int height) {
    SDL_Surface* shot = headless::Screenshot();
    Ink ink;
    if (shot == nullptr) return ink;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    for (int row = std::max(y, 0); row < std::min(y + height, rgba->h); ++row) {
        for (int column = std::max(x, 0); column < std::min(x + width, rgba->w); ++column) {
            const Uint8* pixel = testing_support::PixelAt(*rgba, column, row);
            if (std::max({pixel[0], pixel[1], pixel[2]}) <= kInkLevel) continue;
            ink.left = std::min(ink.left, column);
            ink.right = std::max(ink.right, column);
            ink.top = std::min(ink.top, row);
            ink.bottom = std::max(ink.bottom, row);
            ++ink.pixels;
        }
    }
    SDL_FreeSurface(rgba);
    return ink;
}

// The cell sizes the map's grids use (subtraction, multiplication and addition alone, the mixed
// drill's three), and the legend's and the practice list's mark sizes.
TEST_F(FactMapScreen, TheCrossIsAsLargeAndAsClearAsTheCircleAndTheTriangle) {
    for (const int size : {27, 30, 25, 18, 20, 28}) {
        SCOPED_TRACE(size);
        const FactState states[] = {FactState::Sure, FactState::Slow, FactState::Shaky};
        headless::CaptureNextFrame();
        Frame([&] {
            for (int i = 0; i < 3; ++i) DrawFactMark(states[i], size * 2 * i, 0, size, FactMarkColour(states[i]));
        });
        Ink ink[3];
        for (int i = 0; i < 3; ++i) ink[i] = InkIn(size * 2 * i, 0, size * 2, size * 2);
        const Ink &circle = ink[0], &triangle = ink[1], &cross = ink[2];
        ASSERT_GT(circle.pixels, 0);
        EXPECT_GE(cross.Width() * 10, std::min(circle.Width(), triangle.Width()) * 9) << cross.Width();
        EXPECT_GE(cross.Height() * 10, std::min(circle.Height(), triangle.Height()) * 9) << cross.Height();
        EXPECT_GE(cross.pixels * 10, std::min(circle.pixels, triangle.pixels) * 8) << cross.pixels << " " << circle.pixels;
        const int circleMiddle = circle.top + circle.bottom, crossMiddle = cross.top + cross.bottom;
        EXPECT_LE(std::abs(circleMiddle - crossMiddle), 4) << "on the same line, in halves of a pixel";
    }
    // The grid draws its cross on its cell as the mark alone does.
    history::OperationFacts times;
    times.kind = Multiplication;
    times.facts = history::GridOf(Multiplication);
    times.facts[static_cast<std::size_t>(history::GridIndex(Multiplication, 1, 1))].state = FactState::Shaky;
    headless::CaptureNextFrame();
    Frame([&] { DrawFactGrid(times, 0, 0, 30); });
    const Ink cell = InkIn(30, 30, 30, 30);
    headless::CaptureNextFrame();
    Frame([&] { DrawFactMark(FactState::Shaky, 30, 30, 30, FactMarkColour(FactState::Shaky)); });
    const Ink alone = InkIn(30, 30, 30, 30);
    EXPECT_EQ(std::tie(cell.left, cell.top, cell.right, cell.bottom), std::tie(alone.left, alone.top, alone.right, alone.bottom));
}

// Readable against the board: WCAG's contrast between two colours, 1 (none) to 21.
double Contrast(const Uint8* a, const Uint8* b) {
    const auto luminance = [](const Uint8* c) {
        const auto linear = [](Uint8 v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The first row of the letter picture that covers anything: where the dialogue box begins.
int LetterTop() {
    std::string error;
    const testing_support::SurfacePtr letter =
        testing_support::LoadRgba((testing_support::SourceTree() / "source/画像/tegami1.png").string(), error);
    if (!letter) return 0;
    for (int y = 0; y < letter->h; ++y)
        for (int x = 0; x < letter->w; ++x)
            if (testing_support::PixelAt(*letter, x, y)[3] > 0) return kLetterY + y;
    return kLetterY + letter->h;
}

// Every fact answered quickly once, for a map full of circles down to its last row.
history::Facts AllSure() {
    history::Facts facts;
    for (const int kind : {Subtraction, Multiplication, Addition})
        for (const history::FactStanding& fact : history::GridOf(kind))
            facts.rows.push_back(Asked(kind, kind, fact.left, fact.right, 1500));
    return facts;
}

// What the page writes above the letter (its grids, numbers, lists and legend) ends above the
// letter with room to spare, its numbers are at least 14 px, and the legend's 「まだ」 reads.
TEST_F(FactMapScreen, TheGridsListsAndLegendStayClearOfTheLetterAndRead) {
    constexpr int kClearance = 8;     // blank rows between the lowest ink and the letter
    constexpr double kReadable = 4.5;  // WCAG's contrast for text
    const int letterTop = LetterTop();
    ASSERT_GT(letterTop, kLetterY - 1);
    const struct {
        int drill;
        history::Facts facts;
    } cases[] = {{Subtraction, AllSure()}, {Multiplication, AllSure()}, {Addition, AllSure()}, {Mixed, AllSure()},
                 {Mixed, EveryState()}, {Addition, EveryState()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drill);
        headless::CaptureNextFrame();
        Open(c.facts, c.drill);
        const std::optional<screens_test::DrawCall> notAsked = TextCall(MarkOf(FactState::NotAsked).label);
        ASSERT_TRUE(notAsked);
        EXPECT_GE(notAsked->size, 20);
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(headless::Screenshot(), SDL_PIXELFORMAT_RGBA32, 0);
        const Uint8* board = testing_support::PixelAt(*shot, notAsked->x - 2, notAsked->y - 4);
        int legendParts = 0;  // its dot and its word
        for (const screens_test::DrawCall& call : screens_test::TextCalls()) {
            if (call.y != notAsked->y || (call.text != MarkOf(FactState::NotAsked).mark && call.text != notAsked->text))
                continue;
            ++legendParts;
            const Uint8 chalk[] = {static_cast<Uint8>(call.colour >> 16), static_cast<Uint8>(call.colour >> 8),
                                   static_cast<Uint8>(call.colour)};
            EXPECT_GE(Contrast(chalk, board), kReadable) << call.text;
        }
        EXPECT_EQ(legendParts, 2);
        SDL_FreeSurface(shot);

        std::vector<screens_test::DrawCall> above;  // everything but the pictures and the dialogue lines
        for (const screens_test::DrawCall& call : headless::LastFrame()) {
            if (call.kind == screens_test::DrawCall::Line) above.push_back(call);
            if (call.kind != screens_test::DrawCall::Text || call.face == chalk::kDialogueFace) continue;
            above.push_back(call);
            if (std::all_of(call.text.begin(), call.text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                EXPECT_GE(call.size, chalk::kLeastGridNumberSize) << call.text;
            }
        }
        headless::CaptureNextFrame();
        Frame([&] {
            for (const screens_test::DrawCall& call : above) {
                if (call.kind == screens_test::DrawCall::Line) {
                    platform::DrawLine(call.x, call.y, call.cx, call.cy, call.colour, call.thickness);
                    continue;
                }
                platform::SelectFont(call.face.c_str(), platform::Charset::SystemDefault);
                platform::SetDefaultFontSize(call.size);
                platform::DrawText(call.x, call.y, call.colour, "%s", call.text.c_str());
            }
        });
        const Ink ink = InkIn(0, 0, 1000, 600);
        EXPECT_LE(ink.bottom, letterTop - 1 - kClearance) << "the lowest ink row, the letter begins at " << letterTop;
    }
}

TEST_F(FactMapScreen, LeftGoesBackSpaceOrTabToTheMenuAndAKeyHeldFromBeforeWaits) {
    const struct {
        int key;
        FactMapExit exit;
    } cases[] = {{platform::KeyLeft, FactMapExit::Records}, {platform::KeySpace, FactMapExit::Menu},
                 {platform::KeyTab, FactMapExit::Menu}, {platform::KeyEnter, FactMapExit::Practice}};
    // Each case opens the same page again, so each also shows that a visit starts afresh.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        HoldFor(c.key, 600);  // held from the page before, well past the gap
        ASSERT_EQ(Open({}, Addition), FactMapExit::Stay);
        for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(RunFrame(), FactMapExit::Stay) << frame;
        HoldFor(c.key, 80);
        FactMapExit exit = FactMapExit::Stay;
        for (int frames = 0; exit == FactMapExit::Stay; ++frames) {
            ASSERT_LT(frames, 20);
            exit = RunFrame();
        }
        EXPECT_EQ(exit, c.exit);
        headless::Advance(200);
    }
    // The mixed drill's map starts no practice: Enter does nothing there.
    Open({}, Mixed);
    HoldFor(platform::KeyEnter, 400);
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame(), FactMapExit::Stay);
}

// From the first tap on, the map's keys are buttons on the letter; the mixed map has no practice.
TEST_F(FactMapScreen, ItsButtonsLeadWhereItsKeysDo) {
    const struct {
        int drill;
        chalk::Point at;
        FactMapExit exit;
    } cases[] = {{Addition, {205, 535}, FactMapExit::Practice}, {Addition, {381, 535}, FactMapExit::Records},
                 {Addition, {547, 535}, FactMapExit::Menu},     {Addition, {298, 535}, FactMapExit::Stay},
                 {Mixed, {195, 535}, FactMapExit::Records},     {Mixed, {361, 535}, FactMapExit::Menu},
                 {Mixed, {547, 535}, FactMapExit::Stay},        {Addition, {200, 200}, FactMapExit::Stay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x);
        ASSERT_EQ(Open({}, c.drill), FactMapExit::Stay);
        headless::Tap(headless::Now() + 17, c.at.x, c.at.y, platform::PointerDevice::Finger);
        FactMapExit exit = FactMapExit::Stay;
        for (int frame = 0; frame < 10 && exit == FactMapExit::Stay; ++frame) exit = RunFrame();
        EXPECT_EQ(exit, c.exit);
        EXPECT_TRUE(TextCall("メニュー")) << "the button, drawn over the kept picture";
        EXPECT_FALSE(TextCall("←：きろく　スペース・タブ：メニュー"));
    }
}

}  // namespace
