// The players page: who plays now, and a new child added in a few seconds, opened from the
// menu with P (or a tap on the menu's corner, players/player_corner.h).
//
// The frame loop keeps one PlayersPage for the run. Open starts a visit (the roster read
// afresh), and RunFrame runs on every frame, after the blackboard is drawn, until it returns
// Menu or Chosen. The list shows every player and, last, a line that adds one:
//   - up and down move the cursor, Enter on a player puts them in play (and remembers them),
//     Space or Tab goes back to the menu with nothing changed;
//   - Enter on the last line opens the name field: Japanese through the input method or Latin
//     letters, Enter adds the name (a refused one says why and stays to be mended), Tab gives up;
//     N on the first player, while they have no name, opens the same field to name them; the
//     child added or named is put in play at once, so ★ いま stands where the cursor waits;
//   - Delete held for two seconds on a later player asks again, and Y moves their folder aside
//     (N or any page key keeps them). The first player cannot be removed.
// From the first tap or click of the run on, the page is played by touch as well: a tap on a
// child's line chooses them, a tap on the add line opens the kana board (players/kana_board.h)
// in place of the list, whose できた adds the name as Enter does (the unnamed first child's なまえ
// button opens it for their name, as N does); a later child's けす button held
// for two seconds asks again, answered by the はい / いいえ buttons in place of Y and N; and the
// メニュー button goes back. A tap between lines does nothing.
// Keys follow the page rule of common/page_keys.h, so the P that opened the page types nothing
// and a key held from the menu does nothing until pressed again. Escape quits, as everywhere.
// Her words on each step are players/players_dialogue.h.
#pragma once

#include <string>

#include "common/chalk_style.h"
#include "common/dialogue_lines.h"
#include "common/page_keys.h"
#include "common/taps.h"
#include "players/family_report_key.h"
#include "players/kana_board.h"
#include "players/players.h"
#include "players/players_dialogue.h"

// What a frame of the page came to: Stay, Menu when the child goes back with nothing changed,
// Chosen when a child was put in play, by choosing or naming them (the menu then shows that
// child's bests), FamilyReport when R or its button asks for every child's report
// (players/family_report_key.h; the page stays).
enum class PlayersExit { Stay, Menu, Chosen, FamilyReport };

constexpr int kRemoveHoldMs = 2000;  // Delete, or a けす button, held this long asks whether to remove a player

class PlayersPage {
public:
    void Open(players::Roster& roster);  // a visit: `roster` read afresh, the cursor on the child in play; keys held now wait
    // One frame of the page over `roster`; Chosen when a player was put in play, Menu when left.
    PlayersExit RunFrame(players::Roster& roster);
    bool TypingName() const;  // a name is being typed or written on the kana board
    void Tell(const std::string& line);  // her answer to the family's report, on the letter's first line

private:
    void BackToList();                                                  // the list again; its keys must be let go first
    void StartTyping(const players::Roster& roster, bool namingFirst);  // the name field, or her word why not
    bool MayName(const players::Roster& roster, bool namingFirst);      // a name may be started, or her word why not
    bool KeepWritten(players::Roster& roster, const std::string& name); // the name kept (true), or her word why not
    void FinishTyping(players::Roster& roster);                         // Enter in the field: the name kept or refused
    void StartBoard(const players::Roster& roster, bool namingFirst);   // the kana board for a name, or her word why not
    PlayersExit RunList(players::Roster& roster);                       // the list's keys and taps, and Delete held
    PlayersExit Choose(players::Roster& roster);                        // the child under the cursor put in play
    bool RemoveHeld(const players::Roster& roster);                     // a けす button held long enough: asks
    void RunTyping(players::Roster& roster);                            // the name field's frame; Tab gives up
    void RunBoard(players::Roster& roster);                             // the kana board's taps; Tab gives up
    void RunConfirm(players::Roster& roster);                           // Y or はい removes the child, any other page key keeps them

    bool opening_ = true;       // the next frame is the visit's first: it opens the keys
    PageKeys keys_;
    Taps taps_;                 // this frame's taps on the lines, the board and the buttons
    players::KanaBoard board_;  // the name being written by touch
    PagePictures pictures_;     // the letter and her portrait
    PlayersStep step_;
    int nameField_ = -1;        // the input field while a name is typed
    int deleteHeldSince_ = -1;  // clock reading when Delete went down on the list; -1: up
    int removeHeldLine_ = -1;   // the line whose けす button is held; -1: none
    int removeHeldSince_ = 0;   // clock reading when it was pressed
    bool putInPlay_ = false;    // a child named on this visit was put in play
};

// Where a tap finds the page's parts, from the first tap on. Line `line` of the list over
// `roster` (a child, or the add line last) is tapped on its name, a later child's けす button
// beside it; the letter's buttons stand where the keys of the list and of the question are
// written.
chalk::Box PlayerLineBox(const players::Roster& roster, int line);
chalk::Box RemoveButtonBox(const players::Roster& roster, int line);
// Back to the menu; はい and いいえ to removing a child; なまえ beside the unnamed first child.
enum class PlayersButton { Menu, Yes, No, NameFirst };
chalk::Box PlayersButtonBox(PlayersButton button);
