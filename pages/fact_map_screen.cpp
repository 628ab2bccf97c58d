#include "pages/fact_map_screen.h"

#include "common/dialogue_lines.h"
#include "common/game_types.h"
#include "pages/fact_grid.h"
#include "pages/records_screen.h"
#include "platform/platform.h"

namespace {

constexpr const char* kHint = "←：きろく　スペース・タブ：メニュー";
constexpr const char* kPracticeHint = "エンター：にがて練習 ←：きろく スペース・タブ：メニュー";
// The room above the letter picture: the face sets its marks a fifth of a cell below their
// cells, so the grid's box ends well above the letter for its last row to stay clear of it.
constexpr int kGridTop = 90, kGridBottom = 385;
constexpr int kSideX = 430;                         // the practice list and legend
constexpr int kSmallCell = 18;                      // the mixed drill's three grids
// The mixed drill's rows, top to bottom: the grids' names, the grids, the list, the legend
// (its marks too sit low, so it ends clear above the letter).
constexpr int kSmallLabelTop = 84, kSmallGridTop = 106, kSmallListTop = 332, kSmallLegendTop = 362;
constexpr int kFactSize = 28, kFirstFactDown = 38, kFactPitch = 36, kFactIndent = 10;  // the practice list's lines
constexpr int kOperations[] = {Subtraction, Multiplication, Addition};

unsigned int White() { return platform::MakeColor(255, 255, 255); }
unsigned int Yellow() { return platform::MakeColor(250, 232, 100); }

void StartVisit(FactMapPage& page, const history::Facts& facts, int drill) {
    page.entryPending = false;
    page.keys.Open();
    page.still.Forget();
    page.drill = drill;
    page.summary = history::SummarizeFacts(facts);
    page.practice = history::NeedPractice(page.summary, drill, kFactMapPracticeCount);
}

bool AnyAsked(const FactMapPage& page) {
    for (const history::OperationFacts& operation : page.summary.operations) {
        if ((page.drill == Mixed || page.drill == operation.kind) &&
            operation.Count(history::FactState::NotAsked) < static_cast<int>(operation.facts.size()))
            return true;
    }
    return false;
}

void DrawPracticeList(const std::vector<history::FactStanding>& practice, int x, int y) {
    platform::SetDefaultFontSize(24);
    platform::DrawText(x, y, Yellow(), "れんしゅうしたい もんだい");
    if (practice.empty()) {
        platform::SetDefaultFontSize(22);
        platform::DrawText(x + 10, y + 42, White(), "いまは ありません");
        return;
    }
    for (std::size_t i = 0; i < practice.size(); ++i) {
        const unsigned int colour = FactMarkColour(practice[i].state);
        const int lineY = y + kFirstFactDown + static_cast<int>(i) * kFactPitch;
        DrawFactMark(practice[i].state, x + kFactIndent, lineY, kFactSize, colour);
        platform::SetDefaultFontSize(kFactSize);
        platform::DrawText(x + kFactIndent + kFactSize * 3 / 2, lineY, colour, "%s", history::FactText(practice[i]).c_str());
    }
}

void DrawOneOperation(const FactMapPage& page) {
    const history::OperationFacts& operation = page.summary.Of(page.drill);
    const int cell = (kGridBottom - kGridTop) / (FactGridSize(page.drill, 1));
    DrawFactGrid(operation, 60, kGridTop, cell);
    DrawPracticeList(page.practice, kSideX, 95);
    DrawFactLegend(kSideX, 330, 2);
}

void DrawThreeOperations(const FactMapPage& page) {
    int x = 50;
    for (const int kind : kOperations) {
        platform::SetDefaultFontSize(20);
        platform::DrawText(x + kSmallCell, kSmallLabelTop, Yellow(), "%s", DrillLabel(kind));
        DrawFactGrid(page.summary.Of(kind), x, kSmallGridTop, kSmallCell);
        x += FactGridSize(kind, kSmallCell) + 22;
    }
    platform::SetDefaultFontSize(22);
    std::string list;
    for (const history::FactStanding& fact : page.practice) list += "  " + history::FactText(fact);
    platform::DrawText(60, kSmallListTop, White(), "れんしゅうしたい もんだい：%s",
                       page.practice.empty() ? "  いまは ありません" : list.c_str());
    DrawFactLegend(60, kSmallLegendTop, 4);
}

void DrawDialogue(const FactMapPage& page) {
    const bool asked = AnyAsked(page);
    ::DrawDialogue(Label::Once, {FactMapLine(page.drill, page.practice, asked, 1).c_str(),
                                 FactMapLine(page.drill, page.practice, asked, 2).c_str(),
                                 FactMapLine(page.drill, page.practice, asked, 3).c_str()});
}

}  // namespace

bool OffersPractice(int drill) { return drill == Subtraction || drill == Multiplication || drill == Addition; }

std::string FactMapLine(int drill, const std::vector<history::FactStanding>& practice, bool anyAsked, int line) {
    if (line == 3) return OffersPractice(drill) ? kPracticeHint : kHint;
    if (line != 1 && line != 2) return "";
    if (!anyAsked) return line == 1 ? "まだ記録がありませんね。" : "まずは一回、プレイしてみてください！";
    if (practice.empty()) return line == 1 ? "すごいです！！どれもすらすら解けていますよ！" : "この調子で続けていきましょうね。";
    const std::string fact = "「" + history::FactText(practice.front()) + "」";
    if (practice.front().state == history::FactState::Shaky)
        return line == 1 ? fact + "が少しにがてみたいですね。" : "あせらず、ひとつずつ覚えていきましょう！";
    return line == 1 ? "正解はちゃんとできていますね！" : fact + "はもう少し速くなりそうですよ。";
}

FactMapExit RunFactMapPage(FactMapPage& page, const history::Facts& facts, int drill, int board) {
    if (page.entryPending) StartVisit(page, facts, drill);
    page.still.Show([&] {
        platform::DrawImage(0, 0, board, platform::Alpha::Used);
        page.pictures.Draw();
        platform::SetDefaultFontSize(45);
        platform::DrawText(60, 25, White(), "%sの おぼえぐあい", DrillLabel(page.drill));
        if (page.drill == Mixed) {
            DrawThreeOperations(page);
        } else {
            DrawOneOperation(page);
        }
        DrawDialogue(page);
    });
    const int key = OffersPractice(page.drill)
                        ? page.keys.Pressed({platform::KeyLeft, platform::KeySpace, platform::KeyTab, platform::KeyEnter})
                        : page.keys.Pressed({platform::KeyLeft, platform::KeySpace, platform::KeyTab});
    if (key == 0) return FactMapExit::Stay;
    page.entryPending = true;
    if (key == platform::KeyEnter) return FactMapExit::Practice;
    return key == platform::KeyLeft ? FactMapExit::Records : FactMapExit::Menu;
}
