// The letter picture under the menu, results, records and fact map screens, and what
// ほしのユメ writes on it.
//
// A screen draws the letter with DrawLetter (or PagePictures) and then its lines with
// DrawDialogue: the n-th text given goes on line n, 1 to 4 from the top, 100 px into the
// letter and clear of its tape and star; a null text leaves its line empty, and texts past
// the fourth are not drawn. The lines are written in chalk::kDialogueFace at
// chalk::kDialogueSize, under her label 【ほしのユメ】 as `label` says; the board face is
// selected again afterwards and the dialogue size is left set. Texts are drawn literally,
// never as a format.
//
//   DrawDialogue(Label::Once, {FirstLine(), SecondLine(), nullptr});
#pragma once

#include <initializer_list>

#include "common/chalk_style.h"

// The letter is wide enough for the longest line the game writes on it, and must still end
// before ほしのユメ beside it (her skirt reaches x 849 at the letter's top), so it stands
// further left than the text alone would need.
constexpr int kLetterX = 20;                          // top-left corner of the letter picture
constexpr int kLetterY = 400;
constexpr int kDialogueLineCount = 4;                 // lines 1 to 4 of the letter

void DrawLetter(int image);                                          // "source/画像/tegami1.png"

// The letter and ほしのユメ beside it at (800, 25), as each page over the menu draws them
// (records, fact map, players). The pictures load on the first Draw of the run, and only
// once, so a missing picture is not tried again every frame.
class PagePictures {
public:
    void Draw();  // the letter, then the portrait over it

private:
    bool pending_ = true;
    int portrait_ = -1;  // "source/画像/yume_w.png"
    int letter_ = -1;    // "source/画像/tegami1.png"
};

// How often her label goes up over the lines. The results pages have always drawn it again
// with each line she says, which thickens its anti-aliased edge; the menu writes its help
// without it, and the pages over the menu draw it once.
enum class Label {
    None,       // the lines alone
    Once,       // the label, then the lines
    EveryLine,  // the label again before each line drawn
};

void DrawDialogue(Label label, std::initializer_list<const char*> lines);  // lines 1, 2, ... of the letter
chalk::Point DialogueLinePlace(int number);  // where line `number` (1 to 4) of the letter is written
