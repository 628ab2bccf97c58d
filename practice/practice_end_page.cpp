// The practice end page: two short lists and her word, nothing about bests.
#include "practice/practice_end_page.h"

#include <algorithm>
#include <map>
#include <utility>

#include "common/dialogue_lines.h"
#include "platform/platform.h"

namespace {

constexpr const char* kHint = "エンター・スペース：おぼえぐあいへ";
// The two lists stand side by side left of x = 420, where every play decoration of the run
// starts, so the chalk picture never lies under them.
constexpr int kListY = 120;
constexpr int kFasterX = 70, kHardX = 250;
constexpr int kTitleSize = 24, kFactSize = 28, kNoneSize = 22;
constexpr int kFirstFactDown = 38, kFactPitch = 36, kNoneDown = 42, kFactIndent = 10;

unsigned int White() { return platform::MakeColor(255, 255, 255); }
unsigned int Yellow() { return platform::MakeColor(250, 232, 100); }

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
    std::map<std::pair<int, int>, int> lastTime;
    const auto key = [](const history::FactRow& row) {
        return std::make_pair(row.kind, history::GridIndex(row.kind, row.left, row.right));
    };
    for (const history::FactRow& row : before.rows)
        if (row.answered) lastTime[key(row)] = row.shownMs;
    std::vector<history::FactStanding> faster;
    for (const history::FactRow& row : drillRows) {
        const auto last = lastTime.find(key(row));
        if (!row.answered || last == lastTime.end() || row.shownMs >= last->second || Listed(stillHard, row)) continue;
        last->second = 0;  // listed once, however often it came faster
        faster.push_back(history::FactStanding{row.kind, row.left, row.right});
        if (faster.size() == kPracticeEndListLength) break;
    }
    return faster;
}

void DrawList(int x, const char* title, const std::vector<history::FactStanding>& facts, const char* none) {
    platform::SetDefaultFontSize(kTitleSize);
    platform::DrawText(x, kListY, Yellow(), "%s", title);
    platform::SetDefaultFontSize(facts.empty() ? kNoneSize : kFactSize);
    if (facts.empty()) platform::DrawText(x + kFactIndent, kListY + kNoneDown, White(), "%s", none);
    for (std::size_t i = 0; i < facts.size(); ++i)
        platform::DrawText(x + kFactIndent, kListY + kFirstFactDown + static_cast<int>(i) * kFactPitch, White(), "%s",
                           history::FactText(facts[i]).c_str());
}

}  // namespace

void StartPracticeRun(PracticeRun& run, int kind, bool warmUp) {
    PracticeRun fresh;
    fresh.letterImage = run.letterImage;
    fresh.letterPending = run.letterPending;
    fresh.active = true;
    fresh.kind = kind;
    fresh.warmUp = warmUp;
    run = std::move(fresh);
}

void EndPracticeRun(PracticeRun& run) { run.active = false; }

void OpenPracticeEndPage(PracticeRun& run, const history::Facts& before, const std::vector<history::FactRow>& drillRows,
                         int score) {
    run.score = score;
    history::Facts after = before;
    after.rows.insert(after.rows.end(), drillRows.begin(), drillRows.end());
    run.stillHard = history::NeedPractice(history::SummarizeFacts(after), run.kind, kPracticeEndListLength);
    run.faster = FasterThanBefore(before, drillRows, run.stillHard);
    run.entryPending = true;
}

std::string PracticeEndLine(const PracticeRun& run, int line) {
    if (line == 3) return kHint;
    if (run.warmUp) {
        if (line == 1) return "まだ記録が少ないので、いつもの問題にしました。";
        return line == 2 ? "何回か遊ぶと、にがてな問題が出せますよ！" : "";
    }
    if (line == 1) {
        if (run.faster.empty()) return "にがて練習、おつかれさまでした！";
        return "「" + history::FactText(run.faster.front()) + "」が前より速くなりましたね！";
    }
    if (line == 2)
        return run.stillHard.empty() ? "にがてな問題はもうありません。すごいです！"
                                     : "「" + history::FactText(run.stillHard.front()) + "」はまた練習しましょうね。";
    return "";
}

bool RunPracticeEndPage(PracticeRun& run, const Portrait& portrait) {
    if (run.entryPending) {
        run.entryPending = false;
        run.keys.Open();
    }
    if (run.letterPending) {
        run.letterPending = false;  // before loading, so a missing picture is not retried
        run.letterImage = platform::LoadImage("source/画像/tegami1.png", platform::ImageKind::Whole);
    }
    DrawLetter(run.letterImage);
    platform::DrawImage(portrait.x, portrait.y, portrait.mainImage, platform::Alpha::Used);
    platform::SelectFont("こくばん", platform::Charset::SystemDefault);
    platform::SetDefaultFontSize(45);
    platform::DrawText(60, 25, White(), "にがて練習　きろく：%d", run.score);
    DrawList(kFasterX, "はやくなった", run.faster, "こんかいは なし");
    DrawList(kHardX, "まだ にがて", run.stillHard, "いまは なし");
    DrawDialogue(Label::Once, {PracticeEndLine(run, 1).c_str(), PracticeEndLine(run, 2).c_str(),
                               PracticeEndLine(run, 3).c_str()});
    return run.keys.Pressed({platform::KeyEnter, platform::KeySpace}) != 0;
}
