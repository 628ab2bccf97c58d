// The practice end page: two short lists and her word, nothing about bests.
#include "practice/practice_end_page.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/hint_buttons.h"
#include "platform/platform.h"

namespace {

constexpr const char* kHint = "エンター・スペース：おぼえぐあいへ";
constexpr int kBackButtonWidth = 220;
constexpr HintButton kBackButton{"おぼえぐあいへ", HintButtonBox(kHintButtonsLeft, kBackButtonWidth)};  // from the first tap on
// The two lists stand side by side left of x = 420, where every play decoration of the run
// starts, so the chalk picture never lies under them.
constexpr chalk::Point kFasterList{70, 120};  // title of the facts that came faster
constexpr chalk::Point kHardList{250, 120};   // title of the facts still hard

unsigned int White() { return chalk::Colour(chalk::kWhite); }
unsigned int Yellow() { return chalk::Colour(chalk::kSoftYellow); }

bool Listed(const std::vector<history::FactStanding>& facts, const history::FactRow& row) {
    return std::any_of(facts.begin(), facts.end(), [&](const history::FactStanding& fact) {
        return fact.kind == row.kind && fact.left == row.left && fact.right == row.right;
    });
}

// The last answered time of each fact before the drill, then the drill's own quickest; a fact
// still hard after the drill is not called faster, however quick one answer was.
std::vector<history::FactStanding> FasterThanBefore(const history::Facts& before,
                                                    const std::vector<history::FactRow>& drillRows,
                                                    const std::vector<history::FactStanding>& stillHard) {
    // The key holds the operation beside the grid index, so facts of two operations cannot share
    // an entry.
    std::map<std::pair<int, int>, int> lastTime;
    const auto key = [](const history::FactRow& row) {
        return std::make_pair(row.kind, history::GridIndex(row.kind, row.left, row.right));
    };
    // Rows stand oldest first, so each answer overwrites the one before: 4000 ms and later 3000 ms
    // leave 3000. A question cut off by time up has no answer time and must not replace one.
    for (const history::FactRow& row : before.rows)
        if (row.answered) lastTime[key(row)] = row.shownMs;
    std::vector<history::FactStanding> faster;
    for (const history::FactRow& row : drillRows) {
        const auto last = lastTime.find(key(row));
        // A fact without an earlier answer has nothing to beat, and an equal time is not faster.
        // One quicker answer is enough: against 3000 ms, answers of 3500 and then 2800 list the
        // fact at the second.
        if (!row.answered || last == lastTime.end() || row.shownMs >= last->second || Listed(stillHard, row)) continue;
        // No shown time is below 0, so the >= test above turns away later rows of this fact.
        last->second = 0;  // listed once, however often it came faster
        faster.push_back(history::FactStanding{row.kind, row.left, row.right});
        // The list fills in the order the drill asked, so a sixth faster fact is left out even if
        // it gained the most.
        if (faster.size() == kPracticeEndListLength) break;
    }
    return faster;
}

void DrawList(chalk::Point place, const char* title, const std::vector<history::FactStanding>& facts, const char* none) {
    platform::SetDefaultFontSize(chalk::kListTitleSize);
    platform::DrawText(place.x, place.y, Yellow(), "%s", title);
    platform::SetDefaultFontSize(facts.empty() ? chalk::kListNoneSize : chalk::kListFactSize);
    const int x = place.x + chalk::kListIndent;
    if (facts.empty()) platform::DrawText(x, place.y + chalk::kListNoneDown, White(), "%s", none);
    for (std::size_t i = 0; i < facts.size(); ++i) {
        const int y = place.y + chalk::kListFirstDown + static_cast<int>(i) * chalk::kListPitch;
        platform::DrawText(x, y, White(), "%s", history::FactText(facts[i]).c_str());
    }
}

}  // namespace

// The record with the drill's rows added at its end decides what is still hard, while `before`,
// left unchanged, gives the times to beat. stillHard has to be filled first, because
// FasterThanBefore leaves out the facts on it; that keeps a fact from standing in both columns.
PracticeOutcome ComparePracticeDrill(const history::Facts& before, const std::vector<history::FactRow>& drillRows,
                                     int kind, bool warmUp, int score) {
    PracticeOutcome outcome{warmUp, kind, score, {}, {}};
    history::Facts after = before;
    after.rows.insert(after.rows.end(), drillRows.begin(), drillRows.end());
    outcome.stillHard = history::NeedPractice(history::SummarizeFacts(after), kind, kPracticeEndListLength);
    outcome.faster = FasterThanBefore(before, drillRows, outcome.stillHard);
    return outcome;
}

void PracticeEndPage::Open(PracticeOutcome outcome) {
    outcome_ = std::move(outcome);
    // The first RunFrame opens the keys, not this call, because the time-up page still comes in
    // between, and the Enter that turns it can be down in that same frame.
    opening_ = true;
}

std::string PracticeEndLine(const PracticeOutcome& outcome, int line) {
    if (line == 3) return kHint;
    if (outcome.warmUp) {
        if (line == 1) return "まだ記録が少ないので、いつもの問題にしました。";
        return line == 2 ? "何回か遊ぶと、にがてな問題が出せますよ！" : "";
    }
    if (line == 1) {
        if (outcome.faster.empty()) return "にがて練習、おつかれさまでした！";
        return "「" + history::FactText(outcome.faster.front()) + "」が前より速くなりましたね！";
    }
    if (line == 2)
        return outcome.stillHard.empty() ? "にがてな問題はもうありません。すごいです！"
                                         : "「" + history::FactText(outcome.stillHard.front()) + "」はまた練習しましょうね。";
    return "";
}

PracticeEndExit PracticeEndPage::RunFrame(const Portrait& portrait) {
    if (opening_) {
        opening_ = false;
        keys_.Open();
    }
    if (letterPending_) {
        letterPending_ = false;  // before loading, so a missing picture is not retried
        letterImage_ = platform::LoadImage("source/画像/tegami1.png", platform::ImageKind::Whole);
    }
    DrawLetter(letterImage_);
    platform::DrawImage(portrait.x, portrait.y, portrait.mainImage, platform::Alpha::Used);
    platform::SelectFont(chalk::kBoardFace, platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(chalk::kPageHeadingSize);
    platform::DrawText(chalk::kPageHeadingPlace.x, chalk::kPageHeadingPlace.y, White(), "にがて練習　きろく：%d", outcome_.score);
    DrawList(kFasterList, "はやくなった", outcome_.faster, "こんかいは なし");
    DrawList(kHardList, "まだ にがて", outcome_.stillHard, "いまは なし");
    // c_str() points into its string, so each string must live until DrawDialogue returns: this
    // one does as a local, the two unnamed ones until the end of that statement.
    const std::string hint = PracticeEndLine(outcome_, 3);
    DrawDialogue(Label::Once, {PracticeEndLine(outcome_, 1).c_str(), PracticeEndLine(outcome_, 2).c_str(),
                               platform::PointerEverUsed() ? nullptr : hint.c_str()});
    // Collected before the button is drawn and tested, since both read taps_.
    taps_.Collect();
    if (platform::PointerEverUsed()) DrawHintButtons({kBackButton}, taps_);
    if (taps_.Tapped(kBackButton.box)) return PracticeEndExit::FactMap;
    return keys_.Pressed({platform::KeyEnter, platform::KeySpace}) != 0 ? PracticeEndExit::FactMap : PracticeEndExit::Stay;
}
