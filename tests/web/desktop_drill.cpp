// What the desktop game shows and writes for the drill the browser tests play: the first
// multiplication drill of a run, a number of answers typed without a slip, the minute waited
// out, the results pages turned and the menu again. The browser must match it.
//
//   web_desktop_drill OUT ANSWERS
//
// It plays on the headless platform (virtual time, so it takes seconds) in a fresh run folder
// and leaves in OUT:
//   reference.json  {"answers": [..], "resultsPages": n, "padKeys": [[x, y], ..]}: the answers
//                   typed, in the order the questions came (the known bank order), how many
//                   results pages showed, and the centres of the pad's keys 0 to 9;
//   files/          the best (math_kakezan.asc), history.csv and facts.csv the drill wrote;
//   shots/          the frames the browser is compared with: menu-first (the first menu),
//                   menu-chosen (かけざん under the cursor), play-0..play-ANSWERS (each
//                   question with its score), results-0.. (each results page) and menu-after
//                   (the menu back from the drill, showing the new best).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/game_types.h"
#include "drill/number_pad.h"
#include "e2e/questions.h"
#include "e2e/scripted_player.h"
#include "platform/headless.h"
#include "support/game_frames.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
namespace headless = platform::headless;
using e2e::Stage;
using testing_support::TextAt;

constexpr int kSettledFrame = 3;  // a screen's frame after its entry has settled, before any key
constexpr int kNoDecoration = 4;  // the roll that draws no decoration on the play and results frames

// Chooses the frames to keep as the run goes: after each frame, whether the next is one.
class Camera {
public:
    explicit Camera(fs::path shots) : shots_(std::move(shots)) {}

    void OnFrame(const e2e::ScriptedPlayer& player) {
        if (pending_) {
            headless::SaveScreenshot((shots_ / (*pending_ + ".png")).string());
            pending_.reset();
        }
        const bool settled = player.framesOnStage() + 1 == kSettledFrame;
        const bool played = !player.drills().empty();
        switch (player.stage()) {
            case Stage::Menu:
                if (settled) Shoot(played ? "menu-after" : "menu-first");
                // The magenta label sits 5 px left of the white one.
                else if (!played && !chosenShot_ && TextAt(525, 150) == "かけざん") {
                    chosenShot_ = true;
                    Shoot("menu-chosen");
                }
                break;
            case Stage::Play: {
                // The score changes a frame after the question: its change marks a question
                // and score both new, and the next frame still has an empty field.
                const std::string score = TextAt(100, 300).value_or("");
                if (score != lastScore_) Shoot("play-" + std::to_string(questions_++));
                lastScore_ = score;
                break;
            }
            case Stage::TimeUp:
            case Stage::Verdict:
            case Stage::Comment:
            case Stage::Closing:
                if (settled) Shoot("results-" + std::to_string(resultsPages_++));
                break;
            default: break;
        }
    }

    int resultsPages() const { return resultsPages_; }

private:
    void Shoot(const std::string& name) {
        pending_ = name;
        headless::CaptureNextFrame();
    }

    fs::path shots_;
    std::optional<std::string> pending_;
    bool chosenShot_ = false;
    std::string lastScore_;
    int questions_ = 0;
    int resultsPages_ = 0;
};

void WriteReference(const fs::path& file, const e2e::DrillRecord& drill, int resultsPages) {
    std::ofstream out(file);
    out << "{\"answers\": [";
    for (std::size_t i = 0; i < drill.questions.size(); ++i)
        out << (i > 0 ? ", " : "") << e2e::AnswerOf(drill.questions[i]).value_or(-1);
    out << "], \"resultsPages\": " << resultsPages << ", \"padKeys\": [";
    for (char digit = '0'; digit <= '9'; ++digit) {
        const chalk::Point centre = PadKeyCentre(digit);
        out << (digit > '0' ? ", " : "") << "[" << centre.x << ", " << centre.y << "]";
    }
    out << "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s OUT ANSWERS\n", argv[0]);
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    const int answers = std::atoi(argv[2]);
    setenv("SDL_AUDIODRIVER", "dummy", /*overwrite=*/0);
    fs::create_directories(out / "shots");
    fs::create_directories(out / "files");

    testing_support::TempFolder run;
    testing_support::LayOutRunFolder(run.path());
    headless::Install();
    e2e::ScriptedPlayer player(e2e::Plan{{Multiplication, answers, false, /*slips=*/false}}, /*hurried=*/true);
    Camera camera(out / "shots");
    {
        testing_support::WorkingDirectory here(run.path());
        headless::CloseWindowAt(10 * 60 * 1000);  // a stuck script ends here, unfinished
        headless::OnFrame([&](int) {
            player.OnFrame(0);
            camera.OnFrame(player);
        });
        RunGame([&](const Game& game) {
            player.Watch(game);
            // Each game rolls its decoration from the wall clock; the browser's cannot be known
            // here, so the desktop's frames have none and the board alone lies under the score.
            const_cast<Game&>(game).pictures.decorationRoll = kNoDecoration;
        });
    }
    if (!player.finished() || player.drills().size() != 1 || player.drills()[0].answersAccepted != answers) {
        std::fprintf(stderr, "the desktop drill did not go as planned\n");
        return 1;
    }
    for (const char* file : {"math_kakezan.asc", "history.csv", "facts.csv"})
        fs::copy_file(run.path() / "source" / "file" / file, out / "files" / file, fs::copy_options::overwrite_existing);
    WriteReference(out / "reference.json", player.drills()[0], camera.resultsPages());
    return 0;
}
