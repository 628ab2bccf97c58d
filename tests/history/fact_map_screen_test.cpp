// The fact map page: its reference pictures, the states a child can tell apart, and its keys.
#include "history/fact_map_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "common/game_types.h"
#include "history/fact_grid.h"
#include "platform/platform.h"
#include "screens/screen_fixture.h"
#include "support/reference_pictures.h"

namespace {

namespace headless = platform::headless;
using history::FactRow;
using history::FactState;
using screens_test::TextCall;

constexpr double kDifferingShareLimit = 0.005;
const history::Moment kMorning = *history::ParseMoment("2026-12-01T07:30:00+09:00");

// With the defaults left alone this is a question answered with nothing typed wrong. Every row
// carries the same moment, so rows differ only in what the caller passes.
FactRow Asked(int drill, int kind, int left, int right, int shownMs, int wrong = 0, bool answered = true) {
    return FactRow{kMorning, drill, false, kind, left, right, shownMs, 500, wrong, answered};
}

// `drills` multiplication drills of 25 questions drawn from a fixed sequence: 7×8 and 6×9
// are often typed wrong, 9×7 and 8×6 take long, and the last question of each is left at time up.
history::Facts MultiplicationDrills(int drills) {
    history::Facts facts;
    // Seeded afresh on each call, so the one drill of MultiplicationDrills(1) is also the first of
    // MultiplicationDrills(40).
    std::mt19937 random(12345);
    auto next = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int drill = 0; drill < drills; ++drill) {
        for (int question = 0; question < 25; ++question) {
            const int left = 1 + next(9), right = 1 + next(9);
            const bool shaky = (left == 7 && right == 8) || (left == 6 && right == 9);
            const bool slow = (left == 9 && right == 7) || (left == 8 && right == 6);
            // next(3) gives 0, 1 or 2, so a shaky fact is wrong about two times in three. A slow
            // fact skips the next(600) draw, so changing which facts are slow or shaky shifts
            // every later question, and the reference pictures with it.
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
            // The remainder of the place by 4 picks the state: 0 gets no rows, 1 quick right
            // answers, 2 slow ones, 3 quick ones with a wrong try. Place 6 leaves 2, so it gets
            // three rows of 7000 ms with nothing wrong.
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

// The page lives as long as the fixture, so its state carries over from frame to frame within a
// test. A test that wants a second visit sets page.entryPending itself; new facts alone do not ask
// for one.
class FactMapScreen : public screens_test::ScreenTest {
protected:
    FactMapExit RunFrame(const history::Facts& facts, int drill) {
        FactMapExit exit = FactMapExit::Stay;
        Frame([&] { exit = RunFactMapPage(page, facts, drill, background); });
        return exit;
    }

    // The second frame of a visit: the page as it is kept, not as first drawn.
    void Shoot(const history::Facts& facts, int drill, const std::string& name) {
        RunFrame(facts, drill);
        // The capture is asked for between the two frames; asked for earlier, it would take the
        // first drawing.
        headless::CaptureNextFrame();
        RunFrame(facts, drill);
        testing_support::CompareWithReference(
            testing_support::SourceTree() / "tests" / "history" / "reference" / (name + ".png"), kDifferingShareLimit);
    }

    FactMapPage page;
    // As a member initializer this runs after the ScreenTest constructor but before SetUp.
    int background = platform::LoadImage("source/画像/黒板.png", platform::ImageKind::Whole);
};

TEST_F(FactMapScreen, ReferenceWithoutFacts) { Shoot({}, Multiplication, "fact-map-empty"); }

TEST_F(FactMapScreen, ReferenceAfterOneDrill) { Shoot(MultiplicationDrills(1), Multiplication, "fact-map-one"); }

TEST_F(FactMapScreen, ReferenceAfterFortyDrillsWithAFewShakyFacts) {
    Shoot(MultiplicationDrills(40), Multiplication, "fact-map-forty");
    // Either fact may come first, since the drawn sequence decides how often each was asked and
    // missed. The text looked for includes the cross in front of the fact.
    EXPECT_TRUE(TextCall("× 7×8") || TextCall("× 6×9")) << "the shaky facts head the practice list";
}

TEST_F(FactMapScreen, ReferenceOfTheMixedDrillWithEveryState) { Shoot(EveryState(), Mixed, "fact-map-mixed"); }

TEST_F(FactMapScreen, SheNamesTheHardestFact) {
    RunFrame(MultiplicationDrills(40), Multiplication);
    // The practice list is filled by the frame above, so front() may be read only after it. Taking
    // the fact from the list ties her words to the list instead of to one fixed fact.
    const std::string hardest = history::FactText(page.practice.front());
    EXPECT_TRUE(TextCall("「" + hardest + "」が少しにがてみたいですね。")) << hardest;
    page.entryPending = true;
    RunFrame({}, Multiplication);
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
            // The weights add up to 1, so luma stays on the scale of the channels: two greys 10
            // apart in every channel differ by 10 and fail the limit of 20.
            auto luma = [](const FactMark& m) { return 0.299 * m.red + 0.587 * m.green + 0.114 * m.blue; };
            EXPECT_GT(std::abs(luma(one) - luma(other)), 20.0) << one.label << " and " << other.label;
        }
    }
}

TEST_F(FactMapScreen, LeftGoesBackSpaceOrTabToTheMenuAndAKeyHeldFromBeforeWaits) {
    const struct {
        int key;
        FactMapExit exit;
    } cases[] = {{platform::KeyLeft, FactMapExit::Records}, {platform::KeySpace, FactMapExit::Menu},
                 {platform::KeyTab, FactMapExit::Menu}, {platform::KeyEnter, FactMapExit::Practice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The key is already down when the visit's first frame runs. The 40 frames below have to
        // outlast this hold, or the second HoldFor would not be a fresh press.
        HoldFor(c.key, 600);  // held from the page before, well past the gap
        page.entryPending = true;
        for (int frame = 0; frame < 40; ++frame) ASSERT_EQ(RunFrame({}, Addition), FactMapExit::Stay) << frame;
        HoldFor(c.key, 80);
        FactMapExit exit = FactMapExit::Stay;
        // Frames 0 to 19 may pass before the exit comes; the bound makes a page that ignores the
        // key fail instead of looping forever.
        for (int frames = 0; exit == FactMapExit::Stay; ++frames) {
            ASSERT_LT(frames, 20);
            exit = RunFrame({}, Addition);
        }
        EXPECT_EQ(exit, c.exit);
        EXPECT_TRUE(page.entryPending) << "the next visit starts afresh";
        // The page may leave while the 80 ms press is still held; 200 ms lets it end before the
        // next case holds its own key.
        headless::Advance(200);
    }
    // The mixed drill's map starts no practice: Enter does nothing there.
    page.entryPending = true;
    // One frame runs before Enter goes down, the reverse of the cases above. The press is
    // therefore new to this visit, and staying shows the mixed map's own rule, not the wait for a
    // held key.
    RunFrame({}, Mixed);
    HoldFor(platform::KeyEnter, 400);
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(RunFrame({}, Mixed), FactMapExit::Stay);
}

}  // namespace
