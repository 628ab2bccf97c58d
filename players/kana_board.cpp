#include "players/kana_board.h"

#include "base/utf8.h"
#include "common/chalk_button.h"
#include "common/taps.h"
#include "players/player_names.h"

namespace players {
namespace {

// The board's places: kana keys on a grid under the name line, clear of the letter below and
// of ほしのユメ on the right; the four word keys in a wider column of their own.
constexpr int kBoardLeft = 45, kBoardTop = 145;  // the top-left key
constexpr int kKeyStep = 50;                     // from one key's corner to the next, across and down
constexpr int kKeySide = 46;                     // a kana key's width and height: a gap of 4 between keys
constexpr int kRows = 5;                         // あ い う え お
constexpr int kWordKeyX = 705, kWordKeyWidth = 114;  // the column of かな/カナ, けす, やめる, できた

// The board's columns from the left, a row per vowel; 0 where no key is drawn. ゛ and ゜ stand
// in the last column, as markers (they are no kana of their own).
constexpr char32_t kVoicedMark = U'゛', kHalfVoicedMark = U'゜';
constexpr char32_t kColumns[][kRows] = {
    {U'あ', U'い', U'う', U'え', U'お'}, {U'か', U'き', U'く', U'け', U'こ'}, {U'さ', U'し', U'す', U'せ', U'そ'},
    {U'た', U'ち', U'つ', U'て', U'と'}, {U'な', U'に', U'ぬ', U'ね', U'の'}, {U'は', U'ひ', U'ふ', U'へ', U'ほ'},
    {U'ま', U'み', U'む', U'め', U'も'}, {U'や', 0, U'ゆ', 0, U'よ'},           {U'ら', U'り', U'る', U'れ', U'ろ'},
    {U'わ', U'を', U'ん', U'ー', 0},     {U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ'}, {U'ゃ', U'ゅ', U'ょ', U'っ', 0},
    {kVoicedMark, kHalfVoicedMark, 0, 0, 0},
};

// The hiragana whose katakana lies 0x60 further on (ぁ to ゖ); ー is the same in both.
constexpr char32_t kFirstHiragana = U'ぁ', kLastHiragana = U'ゖ';
constexpr char32_t kToKatakana = U'ァ' - U'ぁ';

std::vector<KanaKey> MakeKeys() {
    std::vector<KanaKey> keys;
    for (int column = 0; column < static_cast<int>(std::size(kColumns)); ++column) {
        for (int row = 0; row < kRows; ++row) {
            const char32_t kana = kColumns[column][row];
            if (kana == 0) continue;
            const chalk::Box box{kBoardLeft + column * kKeyStep, kBoardTop + row * kKeyStep, kKeySide, kKeySide};
            if (kana == kVoicedMark) keys.push_back({KanaKeyKind::Voiced, 0, box});
            else if (kana == kHalfVoicedMark) keys.push_back({KanaKeyKind::HalfVoiced, 0, box});
            else keys.push_back({KanaKeyKind::Kana, kana, box});
        }
    }
    const auto wordKey = [](int row, int rows) {
        return chalk::Box{kWordKeyX, kBoardTop + row * kKeyStep, kWordKeyWidth, rows * kKeyStep - (kKeyStep - kKeySide)};
    };
    keys.push_back({KanaKeyKind::Switch, 0, wordKey(0, 1)});
    keys.push_back({KanaKeyKind::Delete, 0, wordKey(1, 1)});
    keys.push_back({KanaKeyKind::GiveUp, 0, wordKey(2, 1)});
    keys.push_back({KanaKeyKind::Done, 0, wordKey(3, 2)});  // the biggest: the one that ends the name
    return keys;
}

bool IsWordKey(KanaKeyKind kind) {
    return kind == KanaKeyKind::Switch || kind == KanaKeyKind::Delete || kind == KanaKeyKind::GiveUp ||
           kind == KanaKeyKind::Done;
}

bool IsHiragana(char32_t kana) { return kana >= kFirstHiragana && kana <= kLastHiragana; }

char32_t InScript(char32_t hiragana, bool katakana) {
    return katakana && IsHiragana(hiragana) ? hiragana + kToKatakana : hiragana;
}

// The plain, voiced and half-voiced forms of a kana's family, in hiragana: か has が, は has ば
// and ぱ, う has ゔ; a kana of no such family has none (0).
struct Forms {
    char32_t plain = 0, voiced = 0, halfVoiced = 0;
};
Forms FormsOf(char32_t hiragana) {
    // か..ぢ alternate plain and voiced; つ..ど too (after the small っ); は..ぽ go in threes.
    if (hiragana >= U'か' && hiragana <= U'ぢ') {
        const char32_t plain = hiragana - (hiragana - U'か') % 2;
        return {plain, plain + 1, 0};
    }
    if (hiragana >= U'つ' && hiragana <= U'ど') {
        const char32_t plain = hiragana - (hiragana - U'つ') % 2;
        return {plain, plain + 1, 0};
    }
    if (hiragana >= U'は' && hiragana <= U'ぽ') {
        const char32_t plain = hiragana - (hiragana - U'は') % 3;
        return {plain, plain + 1, plain + 2};
    }
    if (hiragana == U'う' || hiragana == U'ゔ') return {U'う', U'ゔ', 0};
    return {};
}

// The last kana turned by ゛ (voiced) or ゜: to that form, or back to plain when it has it already.
char32_t Turned(char32_t kana, KanaKeyKind mark) {
    const bool katakana = !IsHiragana(kana) && IsHiragana(kana - kToKatakana);
    const Forms forms = FormsOf(katakana ? kana - kToKatakana : kana);
    const char32_t wanted = mark == KanaKeyKind::Voiced ? forms.voiced : forms.halfVoiced;
    if (wanted == 0) return kana;
    const char32_t hiragana = katakana ? kana - kToKatakana : kana;
    return InScript(hiragana == wanted ? forms.plain : wanted, katakana);
}

}  // namespace

const std::vector<KanaKey>& KanaBoard::Keys() {
    static const std::vector<KanaKey> keys = MakeKeys();
    return keys;
}

void KanaBoard::Start() {
    written_.clear();
    katakana_ = false;
}

const KanaKey* KanaBoard::KeyAt(chalk::Point point) const {
    for (const KanaKey& key : Keys())
        if (BoxHolds(key.box, point)) return &key;
    return nullptr;
}

KanaBoardStep KanaBoard::Press(const KanaKey& key) {
    switch (key.kind) {
        case KanaKeyKind::Kana:
            if (static_cast<int>(written_.size()) < kLongestName) written_.push_back(InScript(key.kana, katakana_));
            break;
        case KanaKeyKind::Voiced:
        case KanaKeyKind::HalfVoiced:
            if (!written_.empty()) written_.back() = Turned(written_.back(), key.kind);
            break;
        case KanaKeyKind::Switch: katakana_ = !katakana_; break;
        case KanaKeyKind::Delete:
            if (!written_.empty()) written_.pop_back();
            break;
        case KanaKeyKind::GiveUp: return KanaBoardStep::GiveUp;
        case KanaKeyKind::Done: return KanaBoardStep::Done;
    }
    return KanaBoardStep::Writing;
}

std::string KanaBoard::Name() const {
    std::string name;
    for (const char32_t point : written_) base::AppendUtf8(name, point);
    return name;
}

std::string KanaBoard::Label(const KanaKey& key) const {
    std::string label;
    switch (key.kind) {
        case KanaKeyKind::Kana: base::AppendUtf8(label, InScript(key.kana, katakana_)); break;
        case KanaKeyKind::Voiced: base::AppendUtf8(label, kVoicedMark); break;
        case KanaKeyKind::HalfVoiced: base::AppendUtf8(label, kHalfVoicedMark); break;
        case KanaKeyKind::Switch: label = katakana_ ? "かな" : "カナ"; break;  // the script it switches to
        case KanaKeyKind::Delete: label = "けす"; break;
        case KanaKeyKind::GiveUp: label = "やめる"; break;
        case KanaKeyKind::Done: label = "できた"; break;
    }
    return label;
}

void KanaBoard::Draw(const KanaKey* pressed) const {
    for (const KanaKey& key : Keys()) {
        const int size = IsWordKey(key.kind) ? chalk::kButtonLabelSize : chalk::kKanaSize;
        DrawButton(key.box, Label(key).c_str(), size, &key == pressed);
    }
}

}  // namespace players
