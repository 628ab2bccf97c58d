// Every line the game writes on the letter picture fits on the letter's ruled lines, measured
// in the face and size it is drawn in, and the letter leaves ほしのユメ beside it uncovered.
//
// The lines come from the game's own tables (the results scripts, the menu, the records page,
// the fact map for every fact it can name, the practice end page, and the players page with
// names as long as a name may be); each is drawn by the dialogue lines as its
// screen draws it, and measured with the font the game draws it in: the dialogue face falls
// back to the fixed-pitch Japanese face the package depends on, as in the real window.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "common/dialogue_lines.h"
#include "common/game_types.h"
#include "pages/fact_map_screen.h"
#include "progress/fact_summary.h"
#include "progress/history_summary.h"
#include "pages/records_screen.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "practice/practice_end_page.h"
#include "results/results_script.h"
#include "screens/menu_sequence.h"
#include "players/players_dialogue.h"
#include "support/headless_session.h"
#include "support/rgba_picture.h"

namespace {

using platform::headless::DrawCall;
using testing_support::PixelAt;
using testing_support::SurfacePtr;

// One line as a screen writes it on line 1..3 of the letter: under 【ほしのユメ】 or, for the
// menu and the players page's later lines, without her label.
struct LetterLine {
    std::string where;  // screen and page, for the failure message
    std::string text;
    enum Kind { Speaker, Plain } kind;
    int line;
    bool operator<(const LetterLine& other) const {
        return std::tie(text, kind, line) < std::tie(other.text, other.kind, other.line);
    }
};

const struct {
    const char* name;
    DrillMode mode;
} kModes[] = {{"subtraction", Subtraction}, {"multiplication", Multiplication}, {"addition", Addition}, {"mixed", Mixed}};

const history::Trend kTrends[] = {history::Trend::NoDrills, history::Trend::FirstDrill, history::Trend::Rising,
                                  history::Trend::Flat, history::Trend::Falling};

// Each line once, with the first place it was found at.
class LetterLines {
public:
    void Say(const std::string& where, const char* text, int line) {
        if (text != nullptr && *text != '\0') lines_.insert({where, text, LetterLine::Speaker, line});
    }
    void SayPage(const std::string& where, const CommentPage& page) {
        for (int i = 0; i < 3; ++i) Say(where, page.lines[i], i + 1);
    }
    void Write(const std::string& where, const char* text, int line) {
        if (text != nullptr) lines_.insert({where, text, LetterLine::Plain, line});
    }
    const std::set<LetterLine>& All() const { return lines_; }

private:
    std::set<LetterLine> lines_;
};

void AddResults(LetterLines& lines) {
    const SharedResultsLines& shared = sharedResultsLines;
    lines.Say("results, time up", shared.timeUp, 1);
    lines.Say("results, near miss", shared.nearMissRest[0], 2);
    lines.Say("results, near miss", shared.nearMissRest[1], 3);
    lines.Say("results, clear miss", shared.clearMissRest, 2);
    lines.SayPage("results, closing page", shared.closing);
    for (const auto& mode : kModes) {
        const ResultsScript& script = *ResultsScriptOf(mode.mode);
        const std::string where = std::string(mode.name) + " results";
        for (int i = 0; i < 2; ++i) lines.Say(where + ", new best", script.newBestLines[i], i + 1);
        lines.Say(where + ", near miss", script.nearMissLine, 1);
        lines.Say(where + ", clear miss", script.clearMissLine, 1);
        for (int page = 0; page < script.commentPageCount; ++page)
            lines.SayPage(where + ", comment page " + std::to_string(page + 2), script.commentPages[page]);
    }
}

void AddMenu(LetterLines& lines) {
    for (const auto& mode : kModes) {
        const MenuLetter letter = MenuLetterOf(mode.mode);
        for (int index = 0; index < kMenuLetterLines; ++index)
            lines.Write(std::string("menu on ") + mode.name, letter.lines[index], index + 1);
    }
}

void AddRecords(LetterLines& lines) {
    for (const history::Trend trend : kTrends)
        for (int line = 1; line <= 3; ++line)
            lines.Say(std::string("records, ") + history::TrendName(trend), RecordsLine(trend, line), line);
    for (const ReportNotice::Outcome outcome :
         {ReportNotice::Outcome::Opened, ReportNotice::Outcome::NotOpened, ReportNotice::Outcome::NotWritten})
        for (int line = 1; line <= 2; ++line) lines.Say("records after R", ReportLine(outcome, line), line);
}

// Every fact of every operation as the hardest one, shaky or slow, besides nothing asked yet
// and nothing left to practise.
void AddFactMap(LetterLines& lines) {
    const auto say = [&](const std::string& where, const std::vector<history::FactStanding>& practice, bool asked) {
        for (const int drill : {Multiplication, Mixed})
            for (int line = 1; line <= 3; ++line) lines.Say(where, FactMapLine(drill, practice, asked, line).c_str(), line);
    };
    say("fact map, nothing asked", {}, false);
    say("fact map, nothing to practise", {}, true);
    for (const int kind : {Subtraction, Multiplication, Addition}) {
        for (history::FactStanding fact : history::GridOf(kind)) {
            for (const history::FactState state : {history::FactState::Shaky, history::FactState::Slow}) {
                fact.state = state;
                say("fact map, " + history::FactText(fact) + " " + history::FactStateName(state), {fact}, true);
            }
        }
    }
}

// The practice end page with too little record, with nothing faster or hard, and with every
// fact of every operation as the first one faster and, on another page, as the first one still
// hard (a fact still hard is never listed as faster).
void AddPracticeEnd(LetterLines& lines) {
    const auto say = [&](const std::string& where, const PracticeOutcome& run) {
        for (int line = 1; line <= 3; ++line) lines.Say(where, PracticeEndLine(run, line).c_str(), line);
    };
    PracticeOutcome run;
    run.warmUp = true;
    say("practice end, too little record", run);
    run.warmUp = false;
    say("practice end, nothing to say of a fact", run);
    for (const int kind : {Subtraction, Multiplication, Addition}) {
        for (const history::FactStanding& fact : history::GridOf(kind)) {
            run.faster = {fact};
            run.stillHard = {};
            say("practice end, " + history::FactText(fact) + " faster", run);
            run.faster = {};
            run.stillHard = {fact};
            say("practice end, " + history::FactText(fact) + " still hard", run);
        }
    }
}

// The players page in each of its steps, the cursor on each kind of line, and every answer she
// gives, for children whose names take all ten characters in the widest letters.
void AddPlayers(LetterLines& lines) {
    const std::string longest = "ああああああああああ";
    players::Roster roster;
    roster.players = {{1, "", "first"}, {2, longest, "players/2"}};
    const auto say = [&](const std::string& where, const PlayersStep& page) {
        const std::array<std::string, 3> dialogue = PlayersDialogue(page, roster);
        lines.Say(where, dialogue[0].c_str(), 1);
        for (int index = 1; index <= 2; ++index)
            if (!dialogue[index].empty()) lines.Write(where, dialogue[index].c_str(), index + 1);
    };
    PlayersStep page;
    for (const PlayersMode mode : {PlayersMode::List, PlayersMode::Typing, PlayersMode::ConfirmRemove}) {
        page.mode = mode;
        for (int cursor = 0; cursor <= 2; ++cursor) {
            page.cursor = mode == PlayersMode::ConfirmRemove ? 1 : cursor;
            for (int answer = static_cast<int>(PlayersAnswer::None); answer <= static_cast<int>(PlayersAnswer::NotRemoved);
                 ++answer) {
                page.message = AnswerLine(static_cast<PlayersAnswer>(answer), longest);
                say("players page, step " + std::to_string(static_cast<int>(mode)) + ", line " + std::to_string(cursor),
                    page);
            }
        }
    }
}

// A picture of the game's, from source/画像/.
SurfacePtr LoadPicture(const std::string& name, std::string& error) {
    return testing_support::LoadRgba((testing_support::SourceTree() / "source/画像" / name).string(), error);
}

// Where the letter's ruled lines run, in the letter's own x, and how many there are. A ruled
// line is a long run of pixels lighter than the card three rows above it; the rows of the
// stitched edge (the outer 12 of each side) are left out, the tape and star are too short.
struct Ruled {
    int left = 0, right = 0;  // the part every ruled line covers, right exclusive
    int count = 0;
};

Ruled RuledLinesOf(const SDL_Surface& letter) {
    constexpr int kEdge = 12, kAbove = 3, kLighter = 8;
    Ruled ruled{0, letter.w, 0};
    bool previousRuled = false;
    for (int y = kEdge; y < letter.h - kEdge; ++y) {
        int longestStart = 0, longest = 0, start = 0;
        for (int x = 0; x <= letter.w; ++x) {
            const bool lighter = x < letter.w && PixelAt(letter, x, y)[1] > PixelAt(letter, x, y - kAbove)[1] + kLighter;
            if (lighter) continue;
            if (x - start > longest) {
                longest = x - start;
                longestStart = start;
            }
            start = x + 1;
        }
        const bool isRuled = longest > letter.w / 2;
        if (isRuled) {
            ruled.left = std::max(ruled.left, longestStart);
            ruled.right = std::min(ruled.right, longestStart + longest);
            if (!previousRuled) ++ruled.count;
        }
        previousRuled = isRuled;
    }
    return ruled;
}

class LetterLinesTest : public testing_support::HeadlessSession {};

TEST_F(LetterLinesTest, EveryLineTheGameWritesOnTheLetterFitsOnItsRuledLine) {
    std::string error;
    const SurfacePtr letter = LoadPicture("tegami1.png", error);
    ASSERT_TRUE(letter) << error;
    const Ruled ruled = RuledLinesOf(*letter);
    ASSERT_GE(ruled.count, 3) << "a ruled line under each of the three lines the screens write";
    const int ruledLeft = kLetterX + ruled.left;
    const int ruledRight = kLetterX + ruled.right;

    LetterLines lines;
    AddResults(lines);
    AddMenu(lines);
    AddRecords(lines);
    AddFactMap(lines);
    AddPracticeEnd(lines);
    AddPlayers(lines);
    for (const LetterLine& line : lines.All()) {
        SCOPED_TRACE(line.where + ": " + line.text);
        Frame([&] {
            const char* at[kDialogueLineCount] = {};
            at[line.line - 1] = line.text.c_str();
            DrawDialogue(line.kind == LetterLine::Speaker ? Label::EveryLine : Label::None, {at[0], at[1], at[2], at[3]});
        });
        const std::optional<DrawCall> drawn = testing_support::TextCall(line.text);
        ASSERT_TRUE(drawn);
        platform::SelectFont(drawn->face.c_str(), platform::Charset::SystemDefault);
        platform::SetDefaultFontSize(drawn->size);
        const int width = platform::GetTextWidth(drawn->text.c_str());
        ASSERT_GT(width, 0) << "no font to measure with";
        EXPECT_GE(drawn->x, ruledLeft);
        EXPECT_LE(drawn->x + width, ruledRight) << (drawn->x + width - ruledRight) << " px too long at size "
                                                << drawn->size;
    }
}

// Where the letter and the portrait share rows, the letter ends left of every pixel of her:
// the main picture beside the menu, results, records and fact map, the other one in hidden mode.
TEST_F(LetterLinesTest, TheLetterLeavesTheHeroineUncovered) {
    std::string error;
    const SurfacePtr letter = LoadPicture("tegami1.png", error);
    ASSERT_TRUE(letter) << error;
    const int letterRight = kLetterX + letter->w;
    const Portrait portrait;
    for (const char* name : {"yume_w.png", "seri.png"}) {
        SCOPED_TRACE(name);
        const SurfacePtr figure = LoadPicture(name, error);
        ASSERT_TRUE(figure) << error;
        int leftmost = portrait.x + figure->w;
        for (int y = std::max(0, kLetterY - portrait.y); y < std::min(figure->h, kLetterY + letter->h - portrait.y); ++y)
            for (int x = 0; x < figure->w; ++x)
                if (PixelAt(*figure, x, y)[3] > 0) leftmost = std::min(leftmost, portrait.x + x);
        EXPECT_LE(letterRight, leftmost);
    }
    EXPECT_GE(kLetterX, 0);
}

}  // namespace
