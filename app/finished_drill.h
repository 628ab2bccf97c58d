// What the game keeps of a drill that reached time up: its history.csv row and a facts.csv row
// for every question the child saw.
//
// The scene table calls RecordFinishedDrill on the time-up frame, after the time-up page has
// read the stored best (a practice drill calls RecordPracticeDrill instead). Both files get
// their rows in that frame, each in one synced write, stamped with the same moment so the two join.
// A write that fails is logged once, naming its file, and sets the results pages' notSaved so
// they tell the child's parent; the drill goes on.
// A drill left with Space never reaches here and writes nothing.
#pragma once

#include <vector>

#include "drill/question_log.h"
#include "progress/fact_file.h"
#include "progress/local_time.h"

struct Game;

void RecordFinishedDrill(Game& game);  // both rows, into the player's folder
// A practice drill keeps its questions in facts.csv (drill practice-<operation>), so the fact
// map learns from it, and no history row; returns the rows it wrote, or meant to write.
std::vector<history::FactRow> RecordPracticeDrill(Game& game);
// The facts.csv rows of a drill's log: `drill` the drill played, `finishedAt` its time-up moment.
std::vector<history::FactRow> FactRowsOf(const QuestionLog& log, int drill, const history::Moment& finishedAt);
