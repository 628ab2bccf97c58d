// The fact map: how the child stands on every fact of a drill, opened from its records page.
//
// The frame loop keeps one FactMapPage for the run. Open starts a visit (the page summarises
// the facts then, once per visit, never per frame), and RunFrame runs on every frame until it
// returns where to go. The page draws the whole
// frame, the blackboard included, once a visit, and shows that picture on later frames: the left arrow goes back to the records page, Space or Tab to the menu, and on the
// map of one operation Enter starts its practice drill (the mixed drill's map has none); from the
// first tap or click of the run on, the letter shows these as buttons in place of their keys' hints
// (drawn over the kept picture, so they light while pressed). Keys follow
// the page rule of common/page_keys.h: a key held when the page opened acts only after it has
// been let go. An operation's map is its grid (subtraction a triangle of 55 facts,
// multiplication 81, addition 121); the mixed drill's shows the three grids small. Beside it:
// the five facts that need the most practice and ほしのユメ's word on them.
#pragma once

#include <string>
#include <vector>

#include "common/dialogue_lines.h"
#include "common/page_keys.h"
#include "common/still_page.h"
#include "common/taps.h"
#include "progress/fact_file.h"
#include "progress/fact_summary.h"

constexpr int kFactMapPracticeCount = 5;  // facts listed beside the grid

// What a frame of the map came to: Stay, or what the child asked for: the records page, the
// menu, or the practice drill of the map's operation.
enum class FactMapExit { Stay, Records, Menu, Practice };

class FactMapPage {
public:
    void Open(const history::Facts& facts, int drill);  // a visit to the map of `drill` (Subtraction..Mixed); keys held now wait
    FactMapExit RunFrame(int board);  // one frame on the blackboard picture `board`; Stay until a key asks to leave

private:
    bool opening_ = true;                         // the next frame is the visit's first: it opens the keys
    PageKeys keys_;                               // Left, Space, Tab and (one operation) Enter
    Taps taps_;                                   // its buttons: practice, the records and the menu
    bool touchDrawn_ = false;                     // the kept picture has the hint line left for buttons
    PagePictures pictures_;                       // the letter and her portrait
    StillPage still_;                             // the visit's frame, drawn once
    int drill_ = 0;                               // the drill shown (Subtraction..Mixed)
    history::FactSummary summary_;                // of every fact, as of the visit's opening
    std::vector<history::FactStanding> practice_; // the drill's facts needing the most practice
};

// What the page of `drill` writes on dialogue line 1, 2 or 3: ほしのユメ's two lines about the
// facts listed (the first of them is the hardest), then the keys of the page; "" otherwise.
std::string FactMapLine(int drill, const std::vector<history::FactStanding>& practice, bool anyAsked, int line);
bool OffersPractice(int drill);  // Enter starts a practice drill: the map of one operation
