// The end page of a practice drill, in place of the verdict: which facts came faster than the
// child's last time, which are still hard (a fact is never both), and ほしのユメ's word on them.
// No best is kept.
//
// The frame loop keeps one PracticeRun. StartPracticeRun marks a practice drill under way when
// the fact map starts one; on its time-up frame OpenPracticeEndPage compares the drill's rows
// with the record as it stood before. The drill's own time-up page shows first, whistle and
// all; once Enter turns it, RunPracticeEndPage runs every frame (after the board, the
// decoration and the play portrait) until Enter or Space asks to go back to the fact map.
// Keys follow common/page_keys.h: the Enter that turned the time-up page does nothing here.
//
//   StartPracticeRun(game.practice, plan.warmUp);
//   OpenPracticeEndPage(game.practice, factsBefore, rowsOfThisDrill, Multiplication, score);
//   if (RunPracticeEndPage(game.practice, portrait)) ...back to the fact map
#pragma once

#include <string>
#include <vector>

#include "common/game_types.h"
#include "common/page_keys.h"
#include "progress/fact_file.h"
#include "progress/fact_summary.h"

constexpr int kPracticeEndListLength = 5;  // facts listed in each column of the end page

struct PracticeRun {
    bool active = false;      // the drill playing, or whose end page shows, is a practice drill
    bool warmUp = false;      // too little record: it asks the drill's usual mix
    int kind = 0;             // its operation
    int score = 0;            // correct answers, as time up counted them
    std::vector<history::FactStanding> faster;     // answered faster than the time before and not still hard, at most kPracticeEndListLength
    std::vector<history::FactStanding> stillHard;  // needing the most practice after this drill
    PageKeys keys;            // Enter and Space on the end page
    bool entryPending = true; // the page's first frame opens its keys
    int letterImage = -1;     // "source/画像/tegami1.png", loaded once per run
    bool letterPending = true;
};

void StartPracticeRun(PracticeRun& run, int kind, bool warmUp);  // a fresh run; the letter stays loaded
void EndPracticeRun(PracticeRun& run);                           // no practice under way any more
// The drill's time is up: `before` is the record as the fact map read it, `drillRows` this
// drill's own rows, `score` its count of correct answers.
void OpenPracticeEndPage(PracticeRun& run, const history::Facts& before, const std::vector<history::FactRow>& drillRows,
                         int score);
// One frame of the end page; true when Enter or Space asks to go back to the fact map.
bool RunPracticeEndPage(PracticeRun& run, const Portrait& portrait);
// What ほしのユメ writes on dialogue line 1, 2 or 3 of the end page; "" otherwise.
std::string PracticeEndLine(const PracticeRun& run, int line);
