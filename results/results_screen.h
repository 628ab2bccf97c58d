// The results screens: time-up page, verdict against the stored best, comments, closing page.
//
// Once a drill's sixty seconds are over the play screen writes Results into the scene, and
// the frame loop calls ResultsScreen on every frame from that one on, until Space on the
// closing page writes ReturnToMenu. The screen runs the script of modeRecord->mode over
// the finished drill's state. Held Enter turns a page every 500 ms, and so does a tap anywhere;
// a tap on the closing page goes back as Space. The mode's stored best
// is read while page 0 is current, before Enter is looked at, so the verdict always weighs
// this mode's file (a file without a number counts as no best, 0); a new best is written once,
// as the verdict page opens, or on quitting before it (KeepNewBestOnQuit).
//
// A practice drill has only the time-up page (PracticeTimeUpPage), which neither reads nor
// writes a best: its own end page stands where the verdict would. When a write of the drill's
// best, history or facts is refused, ResultsPage::notSaved is set and DrawNotSavedLine, called
// last on every results frame (and on the practice end page), tells the child's parent.
#pragma once

#include "common/game_types.h"
#include "drill/drill.h"
#include "results/letter_pictures.h"

// One frame of the results of modeRecord->mode; does nothing for a mode without results.
void ResultsScreen(Drill& drill, LetterPictures& letters, ModeRecord* modeRecord);
// The game is quitting (Escape, or the window closed) while the results show: a new best
// that the verdict page would store is stored now, so a best once reached is never lost to
// a quit on the time-up page. Call only once the results have run a frame (the best is read).
void KeepNewBestOnQuit(const Drill& drill, const ModeRecord& modeRecord);
// One frame of a practice drill's time-up page, the same as every drill's; true once Enter
// has turned it, and then it drew nothing, so the practice end page stands there this frame.
bool PracticeTimeUpPage(Drill& drill, LetterPictures& letters, DrillMode mode);
// 「きろくを ほぞんできませんでした」 above the letter when a write of this drill was refused.
void DrawNotSavedLine(const ResultsPage& results);
