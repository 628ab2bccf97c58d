// The fact map: how the child stands on every fact of a drill, opened from its records page.
//
// The frame loop keeps one FactMapPage for the run. To open the page it sets entryPending
// (the page summarises the facts on its next frame, once per visit, never per frame) and then
// calls RunFactMapPage on every frame until it returns where to go. The page draws the whole
// frame, the blackboard included, once a visit, and shows that picture on later frames: the left arrow goes back to the records page, Space or Tab to the menu, and on the
// map of one operation Enter starts its practice drill (the mixed drill's map has none). Keys follow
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
#include "progress/fact_file.h"
#include "progress/fact_summary.h"

constexpr int kFactMapPracticeCount = 5;  // facts listed beside the grid

enum class FactMapExit { Stay, Records, Menu, Practice };

struct FactMapPage {
    bool entryPending = true;                    // the next frame starts a visit
    PageKeys keys;                               // Left, Space, Tab and (one operation) Enter
    PagePictures pictures;                       // the letter and her portrait
    StillPage still;                             // the visit's frame, drawn once
    int drill = 0;                               // the drill shown (Subtraction..Mixed)
    history::FactSummary summary;                // of every fact, as of the visit's first frame
    std::vector<history::FactStanding> practice; // the drill's facts needing the most practice
};

// One frame of the fact map of `drill` on the blackboard picture `board`; Stay until a key asks to leave.
FactMapExit RunFactMapPage(FactMapPage& page, const history::Facts& facts, int drill, int board);
// What the page of `drill` writes on dialogue line 1, 2 or 3: ほしのユメ's two lines about the
// facts listed (the first of them is the hardest), then the keys of the page; "" otherwise.
std::string FactMapLine(int drill, const std::vector<history::FactStanding>& practice, bool anyAsked, int line);
bool OffersPractice(int drill);  // Enter starts a practice drill: the map of one operation
