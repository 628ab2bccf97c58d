// The letter picture under the menu, results, records and fact map screens, and the lines of
// white text written on it.
//
// A screen draws the letter with DrawLetter, selects kDialogueFace, and writes its lines.
// Four lines at x 120, y 455, 490, 525 and 560, 100 px into the letter, clear of its tape and
// star. DrawSpeakerLine draws the label 【name】 at (105, 415) at size 23, then its line at
// kDialogueLineSize (lines outside 1 to 4 draw only the label), and leaves that size set.
// DrawPlainLine draws in the face and size the caller set and draws nothing for an index
// outside 0 to 3. Texts are drawn literally, never as a format.
#pragma once

// The letter is wide enough for the longest line the game writes on it, and must still end
// before ほしのユメ beside it (her skirt reaches x 849 at the letter's top), so it stands
// further left than the text alone would need.
constexpr int kLetterX = 20;                          // top-left corner of the letter picture
constexpr int kLetterY = 400;
constexpr const char* kDialogueFace = "HGRSGU.TTC";   // the face the screens select for the lines
constexpr int kDialogueLineSize = 25;                 // font size of every line on the letter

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
void DrawSpeakerLine(const char* name, const char* text, int line);  // label and line 1..4
void DrawPlainLine(const char* text, int index);                     // line 0..3, no label
