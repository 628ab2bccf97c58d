/*
 * Draws a page that shows one drill's facts as a large grid, or three small grids for the mixed
 * drill, and turns taps and keys into the place to go next. Open works out the summary and the
 * practice list, and the frames that follow only read them. RunFrame draws the page through
 * still_, whose kept picture has to be forgotten whenever something drawn in it changes, then puts
 * the buttons on top and reads taps before keys. Open must come before a visit's first RunFrame,
 * because it sets opening_, which makes that frame open the keys.
 */
#include "pages/fact_map_screen.h"

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/game_types.h"
#include "common/hint_buttons.h"
#include "common/operands.h"
#include "pages/fact_grid.h"
#include "pages/records_screen.h"
#include "platform/platform.h"

namespace {

constexpr const char* kHint = "←：きろく　スペース・タブ：メニュー";
constexpr const char* kPracticeHint = "エンター：にがて練習 ←：きろく スペース・タブ：メニュー";
// The same keys as buttons, from the first tap on; the map of one operation has practice first.
constexpr int kPracticeButtonWidth = 170, kRecordsButtonWidth = 150;
constexpr HintButton kPracticeButton{"にがて練習", HintButtonBox(kHintButtonsLeft, kPracticeButtonWidth)};
// Each button's left edge is worked out from the one before it, so changing a width moves all
// those to its right.
constexpr HintButton kRecordsButton{"← きろく", HintButtonBox(NextButtonLeft(kPracticeButton), kRecordsButtonWidth)};
constexpr HintButton kMenuButton = MenuButtonAt(NextButtonLeft(kRecordsButton));
// Starts at the same left edge as kPracticeButton, so the two boxes overlap and must never be
// tested for the same drill.
constexpr HintButton kLoneRecordsButton{"← きろく", HintButtonBox(kHintButtonsLeft, kRecordsButtonWidth)};
constexpr HintButton kLoneMenuButton = MenuButtonAt(NextButtonLeft(kLoneRecordsButton));
// The room above the letter picture: the face sets its marks a fifth of a cell below their
// cells, so the grid's box ends well above the letter for its last row to stay clear of it.
constexpr chalk::Point kBoardCorner{0, 0};  // the blackboard picture fills the screen
constexpr int kGridLeft = 60, kGridTop = 90, kGridBottom = 385;
constexpr chalk::Point kPracticeListPlace{430, 95};  // beside the grid: the facts to practise
constexpr chalk::Point kLegendPlace{430, 330};       // under them: the legend, two marks a row
constexpr int kLegendColumns = 2;
constexpr int kSmallCell = 18;                       // the mixed drill's three grids
constexpr int kSmallGridsLeft = 50, kSmallGridGap = 22;
// The mixed drill's rows, top to bottom: the grids' names, the grids, the list, the legend
// (its marks too sit low, so it ends clear above the letter).
constexpr int kSmallLabelTop = 84, kSmallGridTop = 106;
constexpr chalk::Point kSmallListPlace{60, 332};
constexpr chalk::Point kSmallLegendPlace{60, 362};
constexpr int kSmallLegendColumns = 4;
// The mark fills a square of kListFactSize, so half that size is left as a gap before the text.
constexpr int kFactAfterMark = chalk::kListFactSize * 3 / 2;  // a fact's text after its mark

unsigned int White() { return chalk::Colour(chalk::kWhite); }
unsigned int Yellow() { return chalk::Colour(chalk::kSoftYellow); }

// True once at least one fact of the drill has been asked: an operation counts when fewer of its
// facts are NotAsked than it has in all. Mixed accepts a hit in any operation.
bool AnyAsked(const history::FactSummary& summary, int drill) {
    for (const history::OperationFacts& operation : summary.operations) {
        if ((drill == Mixed || drill == operation.kind) &&
            operation.Count(history::FactState::NotAsked) < static_cast<int>(operation.facts.size()))
            return true;
    }
    return false;
}

void DrawPracticeList(const std::vector<history::FactStanding>& practice) {
    const int x = kPracticeListPlace.x, y = kPracticeListPlace.y;
    platform::SetDefaultFontSize(chalk::kListTitleSize);
    platform::DrawText(x, y, Yellow(), "れんしゅうしたい もんだい");
    if (practice.empty()) {
        platform::SetDefaultFontSize(chalk::kListNoneSize);
        platform::DrawText(x + chalk::kListIndent, y + chalk::kListNoneDown, White(), "いまは ありません");
        return;
    }
    for (std::size_t i = 0; i < practice.size(); ++i) {
        const unsigned int colour = FactMarkColour(practice[i].state);
        const int lineY = y + chalk::kListFirstDown + static_cast<int>(i) * chalk::kListPitch;
        DrawFactMark(practice[i].state, x + chalk::kListIndent, lineY, chalk::kListFactSize, colour);
        // Set again for each row, since drawing the mark may leave another font size behind.
        platform::SetDefaultFontSize(chalk::kListFactSize);
        platform::DrawText(x + chalk::kListIndent + kFactAfterMark, lineY, colour, "%s", history::FactText(practice[i]).c_str());
    }
}

void DrawOneOperation(const history::FactSummary& summary, int drill, const std::vector<history::FactStanding>& practice) {
    const history::OperationFacts& operation = summary.Of(drill);
    // The division rounds down, so the cells together never pass kGridBottom: with 10 cells a
    // side, 295 / 10 gives 29 pixels and the grid would end at 380.
    const int cell = (kGridBottom - kGridTop) / FactGridCells(drill);
    DrawFactGrid(operation, kGridLeft, kGridTop, cell);
    DrawPracticeList(practice);
    DrawFactLegend(kLegendPlace.x, kLegendPlace.y, kLegendColumns);
}

void DrawThreeOperations(const history::FactSummary& summary, const std::vector<history::FactStanding>& practice) {
    int x = kSmallGridsLeft;
    for (const int kind : kOperations) {
        platform::SetDefaultFontSize(chalk::kGridNameSize);
        // Shifted right by one cell, past the header column, so the name begins over the first
        // operand.
        platform::DrawText(x + kSmallCell, kSmallLabelTop, Yellow(), "%s", DrillLabel(kind));
        DrawFactGrid(summary.Of(kind), x, kSmallGridTop, kSmallCell);
        x += FactGridSize(kind, kSmallCell) + kSmallGridGap;
    }
    platform::SetDefaultFontSize(chalk::kMixedListSize);
    std::string list;
    // Every fact brings its own two leading spaces, as does the text for an empty list, so the
    // label needs none.
    for (const history::FactStanding& fact : practice) list += "  " + history::FactText(fact);
    platform::DrawText(kSmallListPlace.x, kSmallListPlace.y, White(), "れんしゅうしたい もんだい：%s",
                       practice.empty() ? "  いまは ありません" : list.c_str());
    DrawFactLegend(kSmallLegendPlace.x, kSmallLegendPlace.y, kSmallLegendColumns);
}

void DrawDialogue(const history::FactSummary& summary, int drill, const std::vector<history::FactStanding>& practice) {
    const bool asked = AnyAsked(summary, drill);
    // Kept in a local so that its pointer outlives the call below; the temporaries of the other
    // two lines last until that statement ends.
    const std::string hint = FactMapLine(drill, practice, asked, 3);
    ::DrawDialogue(Label::Once, {FactMapLine(drill, practice, asked, 1).c_str(), FactMapLine(drill, practice, asked, 2).c_str(),
                                 platform::PointerEverUsed() ? nullptr : hint.c_str()});
}

}  // namespace

// The hint text, the buttons and the keys listened for all ask this, so they agree on whether
// practice is offered.
bool OffersPractice(int drill) { return drill == Subtraction || drill == Multiplication || drill == Addition; }

std::string FactMapLine(int drill, const std::vector<history::FactStanding>& practice, bool anyAsked, int line) {
    if (line == 3) return OffersPractice(drill) ? kPracticeHint : kHint;
    if (line != 1 && line != 2) return "";
    // Tested before the empty list, which alone can't tell a drill never played from one with
    // nothing left to practise; the child would be praised for facts never asked.
    if (!anyAsked) return line == 1 ? "まだ記録がありませんね。" : "まずは一回、プレイしてみてください！";
    if (practice.empty()) return line == 1 ? "すごいです！！どれもすらすら解けていますよ！" : "この調子で続けていきましょうね。";
    const std::string fact = "「" + history::FactText(practice.front()) + "」";
    if (practice.front().state == history::FactState::Shaky)
        return line == 1 ? fact + "が少しにがてみたいですね。" : "あせらず、ひとつずつ覚えていきましょう！";
    return line == 1 ? "正解はちゃんとできていますね！" : fact + "はもう少し速くなりそうですよ。";
}

void FactMapPage::Open(const history::Facts& facts, int drill) {
    opening_ = true;
    still_.Forget();
    drill_ = drill;
    summary_ = history::SummarizeFacts(facts);
    // Reads summary_, so it has to follow the line above.
    practice_ = history::NeedPractice(summary_, drill, kFactMapPracticeCount);
}

FactMapExit FactMapPage::RunFrame(int board) {
    if (opening_) {
        opening_ = false;
        keys_.Open();
    }
    // The picture holds either the key hints or an empty line for the buttons, so one kept from
    // before the first tap would leave the hints showing under them. The comparison must come
    // before touchDrawn_ is updated; after that the two match and the picture is kept again.
    if (platform::PointerEverUsed() != touchDrawn_) still_.Forget();  // the first tap turns the hints into buttons
    touchDrawn_ = platform::PointerEverUsed();
    still_.Show([&] {
        // Drawn first, as it fills the screen and would cover anything drawn earlier.
        platform::DrawImage(kBoardCorner.x, kBoardCorner.y, board, platform::Alpha::Used);
        pictures_.Draw();
        platform::SetDefaultFontSize(chalk::kPageHeadingSize);
        platform::DrawText(chalk::kPageHeadingPlace.x, chalk::kPageHeadingPlace.y, White(), "%sの おぼえぐあい",
                           DrillLabel(drill_));
        if (drill_ == Mixed) {
            DrawThreeOperations(summary_, practice_);
        } else {
            DrawOneOperation(summary_, drill_, practice_);
        }
        DrawDialogue(summary_, drill_, practice_);
    });
    taps_.Collect();
    const bool practice = OffersPractice(drill_);
    // The same box serves for drawing and for the tap test, so a button reacts exactly where it is
    // seen.
    const HintButton& records = practice ? kRecordsButton : kLoneRecordsButton;
    const HintButton& menu = practice ? kMenuButton : kLoneMenuButton;
    if (platform::PointerEverUsed() && practice) DrawHintButtons({kPracticeButton, records, menu}, taps_);
    if (platform::PointerEverUsed() && !practice) DrawHintButtons({records, menu}, taps_);
    // Without the check on practice, a tap on the mixed map's records button would land in this
    // overlapping box and start a drill.
    if (practice && taps_.Tapped(kPracticeButton.box)) return FactMapExit::Practice;
    if (taps_.Tapped(records.box)) return FactMapExit::Records;
    if (taps_.Tapped(menu.box)) return FactMapExit::Menu;
    // Enter is listened for only where practice is offered, which is why the test for it below
    // needs no check of the drill.
    const int key = practice
                        ? keys_.Pressed({platform::KeyLeft, platform::KeySpace, platform::KeyTab, platform::KeyEnter})
                        : keys_.Pressed({platform::KeyLeft, platform::KeySpace, platform::KeyTab});
    if (key == 0) return FactMapExit::Stay;
    if (key == platform::KeyEnter) return FactMapExit::Practice;
    // Only Left, Space and Tab can get here, and the last two both lead to the menu.
    return key == platform::KeyLeft ? FactMapExit::Records : FactMapExit::Menu;
}
