// A whole drill played by taps alone, beside the same drill typed: the game keeps the same files.
//
// Both runs take the same road at the same moments: Space or a tap on the title, the addition
// drill chosen with the arrow or a tap on its name, started with Enter or a second tap, one
// wrong digit cleared with Enter or けす, then every answer digit by digit on the keyboard or
// the number pad, the results pages turned with Enter or a tap, and the menu again with Space
// or a tap on the closing page. A tap is let go on the very frame the key would be pressed,
// so every answer is timed alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "drill/number_pad.h"
#include "e2e/questions.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "results/results_script.h"
#include "support/game_frames.h"
#include "support/test_support.h"

namespace e2e {
namespace {

namespace headless = platform::headless;
using platform::PointerDevice;
using testing_support::Screen;

enum class Hands { Keys, Taps };

constexpr chalk::Point kAnywhere{500, 300};
constexpr chalk::Point kAdditionName{200, 280};  // たしざん on the menu
constexpr int kLookMs = 1000;                      // a child looks this long before each action
constexpr int kDigitGapMs = 250;
constexpr int kAnswers = 12;                       // then she only waits for the time to be up


class Player {
public:
    explicit Player(Hands hands) : hands_(hands) {}

    void OnFrame() {
        const Screen screen = testing_support::ScreenOfLastFrame();
        const int now = headless::Now();
        if (!screen_ || screen != *screen_) {
            screen_ = screen;
            road_.push_back(testing_support::Name(screen));
            nextMs_ = now + kLookMs;
        }
        if (now < nextMs_ || finished_) return;
        switch (screen) {
            case Screen::Title: Act(platform::KeySpace, kAnywhere); break;
            case Screen::Menu: OnMenu(); break;
            case Screen::Play: OnPlay(); return;
            case Screen::Results: OnResults(); break;
            default: return;
        }
        nextMs_ = now + kLookMs;
    }

    const std::vector<std::string>& road() const { return road_; }
    bool finished() const { return finished_; }

private:
    // A key pressed at `at`, or a tap let go at `at` where the key's button is.
    void Act(int key, chalk::Point point, int at = -1) {
        if (at < 0) at = headless::Now() + kLookMs / 2;
        if (hands_ == Hands::Keys) {
            headless::PressKey(key, at);
        } else {
            headless::Tap(at - headless::kTapMs, point.x, point.y, PointerDevice::Finger);
        }
    }

    void OnMenu() {
        if (menuActions_ == 0) Act(platform::KeyDown, kAdditionName);   // chooses addition
        if (menuActions_ == 1) Act(platform::KeyEnter, kAdditionName);  // starts it
        if (menuActions_ >= 2) {                                         // back from the drill: done
            finished_ = true;
            headless::CloseWindowAt(headless::Now() + kLookMs);
        }
        ++menuActions_;
    }

    void OnPlay() {
        const std::optional<std::string> question = testing_support::TextAt(100, 100);
        if (!question || question == question_ || answered_ >= kAnswers) return;
        question_ = question;
        const std::optional<int> answer = AnswerOf(*question);
        ASSERT_TRUE(answer.has_value()) << *question;
        int at = headless::Now() + kLookMs / 2;
        if (answered_ == 0) {  // a slip first: a wrong digit, cleared
            const char wrong = *answer == 9 ? '8' : '9';
            TypeDigit(wrong, at);
            Act(platform::KeyEnter, PadKeyCentre(kClearKey), at += kDigitGapMs);
            at += kDigitGapMs;
        }
        for (const char digit : std::to_string(*answer)) TypeDigit(digit, at += kDigitGapMs);
        ++answered_;
    }

    void TypeDigit(char digit, int at) {
        const int key = digit == '0' ? platform::Key0 : platform::Key1 + (digit - '1');
        Act(key, PadKeyCentre(digit), at);
    }

    // Enter turns each page; Space, or the same tap, leaves the closing page.
    void OnResults() {
        const bool closing = Says(sharedResultsLines.closing.lines[0]);
        Act(closing ? platform::KeySpace : platform::KeyEnter, kAnywhere);
    }

    static bool Says(const char* line) {
        for (const headless::DrawCall& call : headless::LastFrame())
            if (call.kind == headless::DrawCall::Text && call.text == line) return true;
        return false;
    }

    Hands hands_;
    std::optional<Screen> screen_;
    std::vector<std::string> road_;
    int nextMs_ = 0;
    int menuActions_ = 0;
    std::optional<std::string> question_;
    int answered_ = 0;
    bool finished_ = false;
};

// A file of the run folder with each row's finishing moment (the wall clock's) left out.
std::string WithoutMoments(const std::filesystem::path& file) {
    std::string kept;
    std::string text = testing_support::ReadFile(file);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        const std::size_t comma = line.find(',');
        kept += (comma == std::string::npos ? line : line.substr(comma)) + "\n";
        start = end + 1;
    }
    return kept;
}

struct RunFiles {
    std::vector<std::string> road;
    std::string best, history, facts;
};

RunFiles PlayWith(Hands hands) {
    testing_support::TempFolder folder;
    testing_support::LayOutRunFolder(folder.path());
    testing_support::WorkingDirectory here(folder.path());
    headless::Install();
    Player player(hands);
    headless::CloseWindowAt(10 * 60 * 1000);
    headless::OnFrame([&](int) { player.OnFrame(); });
    EXPECT_EQ(RunGame(), 0);
    EXPECT_TRUE(player.finished()) << "the run ended before the drill was played";
    const std::filesystem::path files = folder.path() / "source" / "file";
    return {player.road(), testing_support::ReadFile(files / "math_tasizan.asc"), WithoutMoments(files / "history.csv"),
            WithoutMoments(files / "facts.csv")};
}

TEST(WholeDrillByTaps, KeepsTheSameBestHistoryAndFactsAsTheSameDrillTyped) {
    const RunFiles typed = PlayWith(Hands::Keys);
    const RunFiles tapped = PlayWith(Hands::Taps);
    const std::vector<std::string> road = {"Logo", "Title", "Menu", "Countdown", "Play", "Results", "Reset", "Menu"};
    EXPECT_EQ(typed.road, road);
    EXPECT_EQ(tapped.road, road);
    EXPECT_EQ(tapped.best, std::to_string(kAnswers));
    EXPECT_EQ(tapped.best, typed.best);
    EXPECT_EQ(tapped.history, typed.history);
    EXPECT_EQ(tapped.facts, typed.facts);
    EXPECT_NE(tapped.facts.find(",1,1\n"), std::string::npos) << "the slip cleared with けす counts as a wrong answer\n"
                                                              << tapped.facts;
}

}  // namespace
}  // namespace e2e
