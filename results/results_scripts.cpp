// The four modes' results texts, exactly as the heroine says them.
#include "results/results_script.h"

#include "common/game_types.h"

#include <iterator>

namespace {

// Holds the results texts as constant tables and hands out the right one by drill mode. Each
// script points into a page array above it and at phrases shared between scripts, so all of it is
// static data that nobody allocates or frees. Callers reach a script through ResultsScriptOf,
// while the lines common to the modes sit apart in sharedResultsLines. The initialisers are
// positional, so their order must follow the fields of the structs in the header.
constexpr const char* kNewBest = "いままでの記録を超えました";
constexpr const char* kNearMiss = "惜しいです！！";
constexpr const char* kClearMiss = "残念!";

constexpr CommentPage kSubtractionPages[] = {
    {{"数学や算数は継続することで大きな能力向上を図ること", "ができます。", nullptr}},
    {{"またこういった簡単な計算を繰り返すことで脳の活性化", "を図ることができます。", nullptr}},
    {{"今回は引き算に挑戦しましたが人生はプラス思考で生き,", "ていきましょうね。",
      "何事も良い方向に考えることは大事です。"}},
    {{"ただ街を歩いているだけでも小さな喜びを発見できるか", "かもしれません。", nullptr}},
};

constexpr CommentPage kMultiplicationPages[] = {
    {{"数学や算数は継続することで大きな能力向上を図ること", "ができます。", nullptr}},
    {{"またこういった簡単な計算を繰り返すことで脳の活性化", "を図ることができます。", nullptr}},
    {{"このゲームでは出てきませんが,２ケタ以上の大きな数",
      "字の掛け算はインド式掛け算を使用することで簡単に計", "算することができます。"}},
    {{"特に掛け算は日常生活で使う機会が多いのでかなり役に", "立つと思います。", nullptr}},
};

constexpr CommentPage kAdditionPages[] = {
    {{"数学や算数は継続することで大きな能力向上を図ること", "ができます。", nullptr}},
    {{"またこういった簡単な計算を繰り返すことで脳の活性化", "を図ることができます。", nullptr}},
    {{"ここで一つ豆知識！", "コンピュータは計算によって様々な動画や音楽、ゲームなど",
      "を再現しています。"}},
    {{"実はコンピュータは足し算しかできないんですよ。",
      "では、どうやって引き算の計算を行っているのでしょう？", nullptr}},
    {{"それは「補数」というものを使って計算しているんですよ。",
      "興味がある人はぐぐってみてください", nullptr}},
};

constexpr CommentPage kMixedPages[] = {
    {{"数学や算数は継続することで大きな能力向上を図ることが、", "できます。", nullptr}},
    {{"またこういった簡単な計算を繰り返すことで脳の活性化を",
      "を図ることができます。更にこのゲームではキーボードを", "使用することにより"}},
    {{"計算に加え細かい指の動きで脳を刺激することができます。",
      "毎日、目標を持って取り組んで脳年齢を若く保持ちましょう。", nullptr}},
    {{"アルツハイマー等の予防にもつながります。", "このゲームは健康にいいことばかりですね。",
      nullptr}},
    {{"ここで一つ豆知識！！", "このゲームを起動するとき表示されるロゴ画面でZUKのキー",
      "を同時におすとゲーム中にある変化が・・・"}},
    {{"これ以上は秘密ですっ！", "自分の目で確かめてくださいね。", nullptr}},
};

}  // namespace

// The extern declaration in the header gives this const external linkage; without that include it
// would be private to this file.
const SharedResultsLines sharedResultsLines = {
    "時間終了です",
    {"ハイスコアまでもう少しです。", "めげずにもう一度チャンレンジしてみてください。"},
    "今までの最高記録を更新できませんでした",
    {{"それでは、またテャレンジしてくださいね！", nullptr, "スペースでメニュー画面へ"}},
};

// std::size counts the pages, so an added page moves the closing page by itself: four here fill
// pages 2 to 5 and closing starts at 6.
const ResultsScript subtractionResults = {
    "source/file/math_hikizan.asc", false, {kNewBest, nullptr}, kNearMiss, kClearMiss,
    kSubtractionPages, static_cast<int>(std::size(kSubtractionPages)),
};

const ResultsScript multiplicationResults = {
    "source/file/math_kakezan.asc", false, {kNewBest, nullptr}, "惜しいですっ！！", "残念ですっ!",
    kMultiplicationPages, static_cast<int>(std::size(kMultiplicationPages)),
};

const ResultsScript additionResults = {
    "source/file/math_tasizan.asc", false, {kNewBest, nullptr}, kNearMiss, kClearMiss,
    kAdditionPages, static_cast<int>(std::size(kAdditionPages)),
};

// The path must stay equal to the one MenuSequence::ReadBestScores reads, or the menu shows
// another file's score.
const ResultsScript mixedResults = {
    "source/file/math.asc", true, {"おめでとうございます", "ハイスコアを更新しましたよ！！"},
    kNearMiss, kClearMiss, kMixedPages, static_cast<int>(std::size(kMixedPages)),
};

const ResultsScript* ResultsScriptOf(DrillMode mode) {
    switch (mode) {
        case Subtraction: return &subtractionResults;
        case Multiplication: return &multiplicationResults;
        case Addition: return &additionResults;
        case Mixed: return &mixedResults;
        // Covers ReturnToMenu too, so callers must test for null before reading a script.
        default: return nullptr;
    }
}
