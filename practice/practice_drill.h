// The practice drill's way through the game, from Enter on an operation's fact map back to it:
// its questions planned from the record, the drill's own time-up page, then its end page.
//
// The frame loop keeps one PracticeDrill and asks it, where a drill's way parts from the menu's,
// whether a practice drill is under way (Active). Start puts the planned questions into the
// drill; on the time-up frame TimeUp opens the end page with the drill's rows (the frame loop
// writes them to facts.csv first); RunResults then runs every results frame until it returns
// FactMap, when the child asks to go back to the map, and End clears the drill, its banks left
// as they were, so the next drill of the menu asks what it would have asked without it.
//
//   practice.Start(drill, facts, Multiplication);             // Enter on the map
//   practice.TimeUp(facts, rowsOfThisDrill, drill.state.score); // the sixty seconds are over
//   if (practice.RunResults(drill, letters, Multiplication) == PracticeEndExit::FactMap) practice.End(drill);
#pragma once

#include <vector>

#include "common/game_types.h"
#include "drill/drill.h"
#include "practice/practice_end_page.h"
#include "progress/fact_file.h"
#include "results/letter_pictures.h"

class PracticeDrill {
public:
    // Enter on the map of `operation`: its questions from `facts` into `drill`, drawn from the
    // practice's own generator, seeded by one draw of the platform's random.
    void Start(Drill& drill, const history::Facts& facts, DrillMode operation);
    // The drill's time is up: `before` is the record as the map read it, `drillRows` this drill's rows.
    void TimeUp(const history::Facts& before, const std::vector<history::FactRow>& drillRows, int score);
    // One results frame: the drill's time-up page, then the end page; FactMap when the end page asks for the map.
    PracticeEndExit RunResults(Drill& drill, LetterPictures& letters, DrillMode mode);
    void End(Drill& drill);  // the drill cleared, its banks as they were; no practice under way any more

    bool Active() const { return active_; }  // a practice drill plays, or its end page shows
    bool WarmUp() const { return warmUp_; }  // it asks the drill's usual mix: too little record

private:
    bool active_ = false;
    bool warmUp_ = false;
    int operation_ = 0;
    PracticeEndPage endPage_;
};
