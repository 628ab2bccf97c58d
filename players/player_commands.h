// The player commands a parent or teacher runs at a terminal: --players and --add-player.
//
// app's RunCommand calls them once the saved folders are set (and, for adding, once the game's
// font is registered, so a name is asked of the font the players page writes it in). Each
// prints for a person or a script and returns the exit status:
//
//   PrintPlayers(stdout);                  // "1  プレイヤー1", "2  ゆい"
//   return AddPlayerCommand("ゆい", stdout, stderr);   // prints "2"
#pragma once

#include <cstdio>
#include <string>

namespace players {

int PrintPlayers(std::FILE* out);  // one line a player: their number and the name they are shown by
// Adds a player by the game's own rules and prints their number: 0. A refused name: the reason
// on `err`, 2. No room or no folder to keep them in: why, 1.
int AddPlayerCommand(const std::string& name, std::FILE* out, std::FILE* err);

}  // namespace players
