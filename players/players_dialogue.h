// What ほしのユメ writes on the letter of the players page: where the child is on the page (its
// PlayersStep), and the three lines that follow from it.
//
//   step.message = AnswerLine(PlayersAnswer::Welcome, "ゆい");      // "ゆいさん、よろしくね！"
//   const std::array<std::string, 3> lines = PlayersDialogue(step, roster);
//
// The first line is what to do now, or her answer to the child's last step; the other two name
// the keys of the step. The page (players_screen.h) draws them, or buttons in place of the
// keys' line from the first tap on.
#pragma once

#include <array>
#include <string>

#include "players/players.h"

enum class PlayersMode { List, Typing, Board, ConfirmRemove };  // Board: a name written on the kana board

// What she answers to the child's last step, on the first line of the letter.
enum class PlayersAnswer {
    None, Welcome, Removed,                               // a child added; a child taken off the list
    NoName, NameTooLong, NameNotText, NameNotDrawn,       // a name refused, and why
    NameTaken,
    NameNotKept, Full, CannotAdd, FirstStays, NotRemoved  // what could not be done
};

// Where the child is on the page: what she says and the list show follow from it.
struct PlayersStep {
    PlayersMode mode = PlayersMode::List;
    int cursor = 0;                 // the line under the cursor; players.size() is the add line
    bool namingFirst = false;       // the name typed is the first player's, not a new child's
    std::string message;            // her answer to the last step (AnswerLine), or ""
};

bool OnAddLine(const PlayersStep& step, const players::Roster& roster);  // the cursor is on the add line, the last
// Her answer for the child named `name` (the name typed, or the child's shown name); "" for None.
std::string AnswerLine(PlayersAnswer answer, const std::string& name);
// The three lines she writes on the letter for the page as it stands (the first under her name).
std::array<std::string, 3> PlayersDialogue(const PlayersStep& step, const players::Roster& roster);
