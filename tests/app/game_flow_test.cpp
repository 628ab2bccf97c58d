// The whole game on the headless platform: the real sequence from the logo to a drill and
// back to the menu, Escape on every screen, and closing the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "drill/question_bank.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_backend.h"
#include "support/game_frames.h"
#include "support/test_support.h"

namespace {

namespace headless = platform::headless;

using testing_support::Drew;
using testing_support::IsDecoration;
using testing_support::Name;
using testing_support::Screen;
using testing_support::ScreenOfLastFrame;
using testing_support::TextAt;

// Runs the whole game in a fresh run folder. Each presented frame goes to `onScreen` with
// the screen it showed; by default the player moves on: Space on the title, Enter in the menu.
// While the game runs, `game` points at it.
class WholeGame : public ::testing::Test {
protected:
    void SetUp() override { headless::Install(); }

    void Run(const std::function<void(int frame, Screen screen)>& onScreen) {
        headless::CloseWindowAt(30 * 60 * 1000);  // a stuck script still ends
        headless::OnFrame([&](int frame) {
            const Screen screen = ScreenOfLastFrame();
            screens.push_back(screen);
            if (screen == Screen::Title) headless::PressKey(platform::KeySpace, headless::Now());
            if (screen == Screen::Menu) headless::PressKey(platform::KeyEnter, headless::Now());
            onScreen(frame, screen);
        });
        EXPECT_EQ(RunGame([&](const Game& running) { game = &running; }), 0);
        game = nullptr;
    }

    static void HoldEscape() {
        headless::HoldKey(platform::KeyEscape, headless::Now(), headless::Now() + 60000);
    }

    std::vector<Screen> screens;  // the screen of every presented frame
    const Game* game = nullptr;

private:
    testing_support::RunFolder runFolder_;
};

class EscapeOn : public WholeGame, public ::testing::WithParamInterface<Screen> {};

TEST_P(EscapeOn, EndsTheProgramBeforeTheNextFrameIsDrawn) {
    std::optional<int> escapeFrame;
    Run([&](int frame, Screen screen) {
        if (screen == GetParam() && !escapeFrame) {
            escapeFrame = frame;
            HoldEscape();
        }
    });
    ASSERT_TRUE(escapeFrame) << Name(GetParam()) << " was never reached";
    EXPECT_EQ(headless::FramesPresented(), *escapeFrame + 1);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, EscapeOn,
                         ::testing::Values(Screen::Logo, Screen::Title, Screen::Menu,
                                           Screen::Countdown, Screen::Play, Screen::Results),
                         [](const auto& info) { return std::string(Name(info.param)); });

TEST_F(WholeGame, ClosingTheWindowEndsAfterThatFrame) {
    std::optional<int> closeFrame;
    Run([&](int frame, Screen screen) {
        if (screen == Screen::Play && !closeFrame) {
            closeFrame = frame;
            headless::CloseWindowAt(headless::Now());
        }
    });
    ASSERT_TRUE(closeFrame);
    EXPECT_EQ(headless::FramesPresented(), *closeFrame + 1);
}

// A first drill with one right answer beats the empty best; quitting on the time-up page, by
// Escape or by closing the window, keeps that best as the verdict page would have.
enum class Quit { Escape, CloseWindow };
class QuittingOnTheTimeUpPage : public WholeGame, public ::testing::WithParamInterface<Quit> {};

TEST_P(QuittingOnTheTimeUpPage, KeepsTheNewBest) {
    QuestionBanks startUp;
    startUp.BuildAtStartUp();
    bool typed = false, quit = false;
    Run([&](int, Screen screen) {
        if (screen == Screen::Play && !typed) {
            typed = true;
            headless::TypeText(headless::Now(), std::to_string(startUp.subtraction.At(0).answer));
        }
        if (screen == Screen::Results && !quit) {
            quit = true;
            EXPECT_EQ(game->drill.results.page, 0) << "still the time-up page";
            if (GetParam() == Quit::Escape) HoldEscape();
            if (GetParam() == Quit::CloseWindow) headless::CloseWindowAt(headless::Now());
        }
    });
    ASSERT_TRUE(quit);
    EXPECT_EQ(testing_support::ReadFile("source/file/math_hikizan.asc"), "1");
}

INSTANTIATE_TEST_SUITE_P(ByEscapeOrWindow, QuittingOnTheTimeUpPage, ::testing::Values(Quit::Escape, Quit::CloseWindow),
                         [](const auto& info) { return std::string(info.param == Quit::Escape ? "Escape" : "CloseWindow"); });

TEST_F(WholeGame, AWindowClosedBeforeTheFirstFrameDrawsNothing) {
    headless::CloseWindowAt(0);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(headless::FramesPresented(), 0);
}

// The environment without any display, for the scope: the desktop's SDL backend then has none.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            kept_.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~NoDisplay() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (kept_[i]) setenv(kNames[i], kept_[i]->c_str(), 1);
        }
    }

private:
    static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> kept_;
};

// No window, no game: RunGame, which the desktop's main returns, gives status 1 after one line
// on stderr saying why, and draws nothing.
TEST(GameWithoutAWindow, EndsWithStatusOneAndTheReason) {
    const struct {
        const char* name;
        std::function<std::unique_ptr<platform::Backend>()> backend;
        const char* stderrLine;
    } cases[] = {
        {"no backend", [] { return nullptr; }, "yume-math: no window can be opened: no backend installed\n"},
        {"no display", [] { return platform::sdl::MakeBackend(platform::kDesktop); },
         "yume-math: no window can be opened: no display (neither DISPLAY nor WAYLAND_DISPLAY is set)\n"},
    };
    const testing_support::RunFolder runFolder;
    const NoDisplay noDisplay;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetBackend(c.backend());
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunGame(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrLine);
    }
    platform::SetBackend(nullptr);
}

// Logo, title, menu, countdown, a drill with one answer, Space, the reset, the menu again.
// The first drill of a run poses the questions start-up builds, whatever ran before it.
TEST_F(WholeGame, ADrillFromTheLogoBackToTheMenu) {
    QuestionBanks startUp;
    startUp.BuildAtStartUp();
    const Question firstQuestion = startUp.subtraction.At(0);
    platform::srand(77);  // an earlier run's generator; start-up must not depend on it
    std::optional<std::string> firstPlayQuestion;
    int answeredFrame = -1;
    int spaceFrame = -1;
    std::vector<std::string> decorations;
    std::optional<DrillState> afterReset;
    Run([&](int frame, Screen screen) {
        if (screen == Screen::Reset) afterReset = game->drill.state;
        if (screen == Screen::Play || screen == Screen::Reset) {
            const auto& calls = headless::LastFrame();
            const bool decorated = calls.size() > 1 && IsDecoration(calls[1].path);
            decorations.push_back(decorated ? calls[1].path : "none");
        }
        if (screen == Screen::Play) {
            if (!firstPlayQuestion) {
                firstPlayQuestion = TextAt(100, 100);
                headless::TypeText(headless::Now(), std::to_string(firstQuestion.answer));
            } else if (game->drill.state.score == 1 && spaceFrame < 0) {
                answeredFrame = frame;
                spaceFrame = frame;
                headless::HoldKey(platform::KeySpace, headless::Now(), headless::Now() + 1);
            }
        }
        if (spaceFrame >= 0 && frame > spaceFrame && screen == Screen::Menu) HoldEscape();
    });
    EXPECT_EQ(firstPlayQuestion, std::to_string(firstQuestion.left) + "-" +
                                     std::to_string(firstQuestion.right) + "=");
    ASSERT_GE(answeredFrame, 0) << "the answer was never counted";

    // The screens come in the game's order, each once, except the menu after the drill.
    std::vector<Screen> order;
    for (Screen screen : screens)
        if (order.empty() || order.back() != screen) order.push_back(screen);
    const std::vector<Screen> expected = {Screen::Logo, Screen::Title, Screen::Menu,
                                          Screen::Countdown, Screen::Play, Screen::Reset,
                                          Screen::Menu};
    ASSERT_EQ(order.size(), expected.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(Name(order[i]), Name(expected[i])) << "screen " << i;

    // One decoration for the whole run, drawn on every play frame right after the board,
    // the reset frame included; one roll in five draws none.
    ASSERT_FALSE(decorations.empty());
    for (const std::string& decoration : decorations) EXPECT_EQ(decoration, decorations.front());
    ASSERT_TRUE(afterReset);
    EXPECT_EQ(afterReset->score, 0) << "the reset ran";
    EXPECT_TRUE(afterReset->firstPlayFrame);
}

// Z, U and K held on the logo switch the run to the alternate portrait, play included.
TEST_F(WholeGame, TheHiddenCombinationReachesThePlayScreens) {
    for (int key : {platform::KeyZ, platform::KeyU, platform::KeyK}) headless::HoldKey(key, 0, 500);
    bool played = false;
    Run([&](int, Screen screen) {
        if (screen != Screen::Play) return;
        played = true;
        EXPECT_TRUE(Drew("source/画像/seri.png", 800, 25));
        EXPECT_FALSE(Drew("source/画像/yume_微笑.png", 800, 25));
        HoldEscape();
    });
    EXPECT_TRUE(played);
}

}  // namespace
