// The menu's top-left corner: the child in play and the P hint that opens the players page;
// the hint alone while the family has only its one unnamed child, so a family that never added
// anyone sees the menu as it always was. From the run's first tap on, the hint names the tap.
//
//   DrawPlayerCorner(game.roster);  // on each menu frame, after the menu
//
// The corner only draws: P and a tap on it are the menu's (screens/menu_sequence.h).
#pragma once

#include "common/chalk_style.h"
#include "players/players.h"

constexpr chalk::Point kPlayerCornerLoneHint{40, 30};  // the P hint, while the family has only its unnamed child
constexpr chalk::Point kPlayerCornerName{40, 25};      // the child in play
constexpr chalk::Point kPlayerCornerHint{40, 62};      // the P hint under the name

void DrawPlayerCorner(const players::Roster& roster);
