// The kana board of the players page: what a child's taps write, and that every key is hit
// exactly where it is drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "players/kana_board.h"
#include "support/headless_session.h"

namespace {

using players::KanaBoard;
using players::KanaBoardStep;
using players::KanaKey;

chalk::Point Centre(const chalk::Box& box) { return {box.x + box.width / 2, box.y + box.height / 2}; }

// Taps the key showing each label in turn, found by where it is drawn; the last step.
KanaBoardStep TapLabels(KanaBoard& board, const std::vector<std::string>& labels) {
    KanaBoardStep step = KanaBoardStep::Writing;
    for (const std::string& label : labels) {
        const KanaKey* tapped = nullptr;
        for (const KanaKey& key : KanaBoard::Keys())
            if (board.Label(key) == label) tapped = board.KeyAt(Centre(key.box));
        if (tapped == nullptr) ADD_FAILURE() << "no key shows " << label;
        if (tapped != nullptr) step = board.Press(*tapped);
    }
    return step;
}

TEST(KanaBoard, TapsWriteTheName) {
    const struct {
        std::vector<std::string> taps;
        const char* name;
    } cases[] = {
        {{"ゆ", "い"}, "ゆい"},
        {{"か", "゛", "ん", "た"}, "がんた"},
        {{"は", "゜"}, "ぱ"},
        {{"は", "゛", "゜"}, "ぱ"},          // ゜ on ば makes ぱ
        {{"か", "゛", "゛"}, "か"},          // ゛ again takes it off
        {{"つ", "゛"}, "づ"},
        {{"う", "゛"}, "ゔ"},
        {{"あ", "゛"}, "あ"},                // a kana with no voiced form stays
        {{"゛"}, ""},                        // nothing to turn yet
        {{"カナ", "ユ", "イ"}, "ユイ"},
        {{"カナ", "シ", "゛", "ュ", "ー"}, "ジュー"},
        {{"カナ", "ハ", "゜", "゜"}, "ハ"},
        {{"き", "ょ", "う", "こ"}, "きょうこ"},
        {{"カナ", "ケ", "ン", "かな", "た"}, "ケンた"},
        {{"ゆ", "い", "け", "す", "けす", "けす"}, "ゆい"},
        {{"け", "す", "けす", "けす", "けす"}, ""},
        {{"あ", "あ", "あ", "あ", "あ", "あ", "あ", "あ", "あ", "あ", "い"}, "ああああああああああ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        KanaBoard board;
        board.Start();
        EXPECT_EQ(TapLabels(board, c.taps), KanaBoardStep::Writing);
        EXPECT_EQ(board.Name(), c.name);
    }
}

TEST(KanaBoard, GivingUpAndDoneAreThePagesToAct) {
    KanaBoard board;
    board.Start();
    EXPECT_EQ(TapLabels(board, {"そ", "ら", "できた"}), KanaBoardStep::Done);
    EXPECT_EQ(board.Name(), "そら");
    EXPECT_EQ(TapLabels(board, {"やめる"}), KanaBoardStep::GiveUp);
    board.Start();
    EXPECT_EQ(board.Name(), "");
    EXPECT_EQ(board.Label(*board.KeyAt(Centre(KanaBoard::Keys().front().box))), "あ") << "a new name starts in hiragana";
}

// The gap between two keys, the corners just outside a key and the board's edges hit nothing.
TEST(KanaBoard, APointBetweenKeysIsNoKey) {
    KanaBoard board;
    board.Start();
    for (const KanaKey& key : KanaBoard::Keys()) {
        const chalk::Box& box = key.box;
        EXPECT_EQ(board.KeyAt({box.x, box.y}), &key);
        EXPECT_EQ(board.KeyAt({box.x + box.width - 1, box.y + box.height - 1}), &key);
        for (const chalk::Point outside : {chalk::Point{box.x - 1, box.y}, chalk::Point{box.x + box.width + 1, box.y},
                                           chalk::Point{box.x, box.y - 1}, chalk::Point{box.x, box.y + box.height + 1}})
            EXPECT_EQ(board.KeyAt(outside), nullptr) << board.Label(key) << " at " << outside.x << "," << outside.y;
    }
    EXPECT_EQ(board.KeyAt({0, 0}), nullptr);
    EXPECT_EQ(board.KeyAt({500, 580}), nullptr) << "the letter below the board";
}

class KanaBoardDrawn : public testing_support::HeadlessSession {};

// Each key is ruled where it is hit, its label inside, and only the pressed one is lit.
TEST_F(KanaBoardDrawn, EveryKeyIsDrawnOnItsBox) {
    SelectBlackboardFace();
    KanaBoard board;
    board.Start();
    const KanaKey* pressed = board.KeyAt(Centre(KanaBoard::Keys()[3].box));
    Frame([&] { board.Draw(pressed); });
    std::vector<chalk::Box> ruled;
    for (const testing_support::DrawCall& call : platform::headless::LastFrame())
        if (call.kind == testing_support::DrawCall::Line && call.y == call.cy && call.x < call.cx)
            ruled.push_back({call.x, call.y, call.cx - call.x + 1, 0});  // a box's top edge, first column to last
    ASSERT_EQ(ruled.size(), KanaBoard::Keys().size());
    for (std::size_t i = 0; i < ruled.size(); ++i) {
        const KanaKey& key = KanaBoard::Keys()[i];
        EXPECT_EQ(ruled[i].x, key.box.x);
        EXPECT_EQ(ruled[i].y, key.box.y);
        EXPECT_EQ(ruled[i].width, key.box.width);
        const std::optional<testing_support::DrawCall> label = testing_support::TextCall(board.Label(key));
        ASSERT_TRUE(label) << board.Label(key);
        EXPECT_TRUE(label->x > key.box.x && label->x < key.box.x + key.box.width && label->y > key.box.y &&
                    label->y < key.box.y + key.box.height)
            << board.Label(key);
        EXPECT_EQ(label->colour, chalk::Colour(&key == pressed ? chalk::kYellow : chalk::kWhite)) << board.Label(key);
    }
}

}  // namespace
