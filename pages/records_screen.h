// The records page: how one drill went over time, on the blackboard, with the heroine's word.
//
// The frame loop keeps one RecordsPage for the run. Open starts a visit (the drill's summary is
// made then, once a visit), and RunFrame runs on every frame, after the blackboard is drawn as
// for the other screens, until it returns where to go: Enter, Space or Tab back to the menu, the right arrow on to the fact map, R for
// the printable report (from the first tap or click of the run on, the letter shows the three as
// buttons in place of their keys' hints) (the frame loop writes it and hands what came of it to ShowReport; from
// then on the page shows, in place of the chart, the folder and the file name of the report,
// wrapped to fit and never cut, and ほしのユメ says whether a browser opened it or it was saved
// as a download; where the host has no folder a parent sees, a browser tab, only the file name
// is shown). Over the count of drills stands the child's name, whose records they are. Keys
// follow the page rule of common/page_keys.h: a key still held from the key that opened the
// page counts only after it has been let go, and no key counts within the first 200 ms, so the
// page neither bounces back at once nor lets a held key act twice.
#pragma once

#include <string>

#include "common/dialogue_lines.h"
#include "common/page_keys.h"
#include "common/taps.h"
#include "progress/history_file.h"
#include "progress/history_summary.h"
#include "progress/local_time.h"
#include "report/summary_words.h"

// What a frame of the page came to: Stay, or what the child asked for: the menu, the fact map,
// or the report (written by the scene table; the page stays open to tell where it is).
enum class RecordsExit { Stay, Menu, FactMap, Report };

// What R on the records page came to, for the page to tell.
struct ReportNotice {
    // Opened: in the desktop's browser or a new tab; SavedAsDownload: a tab that opened none saved it.
    enum class Outcome { None, Opened, SavedAsDownload, NotOpened, NotWritten };
    Outcome outcome = Outcome::None;  // None: R not pressed on this visit
    std::string folder;               // where the report is, or was to go
    std::string file;                 // its file name in that folder, or the download's
};

class RecordsPage {
public:
    // A visit to the records of `drill` (Subtraction..Mixed) in `history` as of `now`, the child
    // named `player` (players::ShownName); keys held now wait.
    void Open(const history::History& history, int drill, const std::string& player, const history::Moment& now);
    void ShowReport(ReportNotice report);  // what R came to: the page shows where the report is
    // One frame; Stay until a key asks to go back to the menu, on to the fact map, or for the
    // report (the page stays open for it).
    RecordsExit RunFrame();

private:
    bool opening_ = true;           // the next frame is the visit's first: it opens the keys
    PageKeys keys_;                 // Enter, Space, Tab, the right arrow and R, once per press
    Taps taps_;                     // its buttons: the fact map, the report and the menu
    PagePictures pictures_;         // the letter and her portrait
    int drill_ = 0;                 // the drill shown (DrillMode 1..4)
    std::string player_;            // whose records they are, drawn as it was typed
    history::DrillSummary summary_; // of that drill, as of the visit's opening
    ReportNotice report_;           // what R did on this visit; the page shows where the file is
};

// What the page writes on dialogue line 1, 2 or 3 for a trend: the heroine's two lines on it,
// then the keys that leave the page; "" for any other line.
const char* RecordsLine(history::Trend trend, int line);
// What she writes on dialogue line 1 or 2 once R has written the report (or failed to); "" otherwise.
const char* ReportLine(ReportNotice::Outcome outcome, int line);
