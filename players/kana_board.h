// The kana board: a child who has no keyboard writes their name by tapping kana.
//
// A 五十音 board of hiragana (あ to ん, in columns from あ on the left), the small kana
// ぁぃぅぇぉ and っゃゅょ, the long-vowel mark ー, ゛ and ゜ (they turn the last kana into
// its voiced or half-voiced form and back: か→が, は→ぱ), a switch to katakana and back, and
// けす (the last kana), やめる (give up) and できた (done). The players page owns one board
// per name being written:
//
//   board.Start();                                                   // an empty name, hiragana
//   if (const players::KanaKey* key = board.KeyAt(tapPoint)) step = board.Press(*key);
//   board.Draw(pressedKey);                                          // every key, the pressed one lit
//   board.Name();                                                    // "ゆい", as UTF-8
//
// Every key's box is where it is drawn and what a tap on it hits (KeyAt); a point between keys
// is no key. A kana that would make the name longer than the game's ten characters is not
// written. The board only writes; whether the name may be kept is the page's to check.
#pragma once

#include <string>
#include <vector>

#include "common/chalk_style.h"

namespace players {

enum class KanaKeyKind { Kana, Voiced, HalfVoiced, Switch, Delete, GiveUp, Done };

struct KanaKey {
    KanaKeyKind kind;
    char32_t kana;   // Kana: the hiragana it writes (ー for the long-vowel mark); 0 otherwise
    chalk::Box box;  // where it is drawn, in the 1000×600 picture
};

enum class KanaBoardStep { Writing, GiveUp, Done };  // what a key press asks of the page

class KanaBoard {
public:
    static const std::vector<KanaKey>& Keys();  // every key, in drawing order

    void Start();                                            // an empty name, in hiragana
    const KanaKey* KeyAt(chalk::Point point) const;          // the key whose drawn box holds the point; null between keys
    KanaBoardStep Press(const KanaKey& key);                 // the key's effect on the name; GiveUp and Done for the page
    std::string Name() const;                                // what is written, as UTF-8
    bool InKatakana() const { return katakana_; }            // kana keys write katakana now
    std::string Label(const KanaKey& key) const;             // what the key shows as the board stands
    void Draw(const KanaKey* pressed) const;                 // every key in chalk; `pressed` (or null) lit

private:
    std::vector<char32_t> written_;  // the name's characters, at most kLongestName
    bool katakana_ = false;
};

}  // namespace players
