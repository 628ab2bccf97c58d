// The end page of a practice drill, in place of the verdict: which facts came faster than the
// child's last time, which are still hard (a fact is never both), and ほしのユメ's word on them.
// No best is kept.
//
// The practice drill (practice_drill.h) keeps one PracticeEndPage. On the drill's time-up frame
// it opens the page with what the drill came to (ComparePracticeDrill: the drill's rows against
// the record as it stood before); once Enter turns the time-up page, RunFrame runs every frame
// (after the board, the decoration and the play portrait) until Enter or Space asks to go back
// to the fact map, or, from the first tap or click of the run on, a tap on the button that
// stands in place of those keys' hint. Keys follow common/page_keys.h: the Enter that turned the
// time-up page does nothing here.
//
//   page.Open(ComparePracticeDrill(factsBefore, rowsOfThisDrill, Multiplication, warmUp, score));
//   if (page.RunFrame(portrait) == PracticeEndExit::FactMap) ...back to the fact map
#pragma once

#include <string>
#include <vector>

#include "common/game_types.h"
#include "common/page_keys.h"
#include "common/taps.h"
#include "progress/fact_file.h"
#include "progress/fact_summary.h"

constexpr int kPracticeEndListLength = 5;  // facts listed in each column of the end page

// What a frame of the end page came to: Stay, or FactMap when the child asks to go back to the map.
enum class PracticeEndExit { Stay, FactMap };

// What a practice drill came to, as its end page tells it.
struct PracticeOutcome {
    bool warmUp = false;  // too little record: it asked the drill's usual mix
    int kind = 0;         // its operation
    int score = 0;        // correct answers, as time up counted them
    std::vector<history::FactStanding> faster;     // answered faster than the time before and not still hard, at most kPracticeEndListLength
    std::vector<history::FactStanding> stillHard;  // needing the most practice after this drill
};

// The drill of operation `kind` is over: `before` is the record as the fact map read it,
// `drillRows` the drill's own rows, `score` its count of correct answers.
PracticeOutcome ComparePracticeDrill(const history::Facts& before, const std::vector<history::FactRow>& drillRows,
                                     int kind, bool warmUp, int score);

class PracticeEndPage {
public:
    void Open(PracticeOutcome outcome);       // the page tells `outcome` from its next frame; keys held now wait
    PracticeEndExit RunFrame(const Portrait& portrait);  // one frame; FactMap when Enter, Space or the button asks for the map

private:
    PracticeOutcome outcome_;   // what the page tells
    PageKeys keys_;             // Enter and Space
    Taps taps_;                 // its button back to the fact map
    bool opening_ = true;       // the next frame is the page's first: it opens the keys
    int letterImage_ = -1;      // "source/画像/tegami1.png", loaded once per run
    bool letterPending_ = true;
};

// What ほしのユメ writes on dialogue line 1, 2 or 3 of the end page; "" otherwise.
std::string PracticeEndLine(const PracticeOutcome& outcome, int line);
