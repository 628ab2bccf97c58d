// The reports of every child on the computer, for `--history --all-players` and
// `--facts --all-players`: each child's report under their name, or one CSV with a player
// column first.
//
//   std::vector<history::PlayerFolder> children = {{"プレイヤー1", first}, {"ゆい", second}};
//   return history::RunHistoryCommand(children, csv, history::LocalNow(), stdout, stderr);
//
// The history layer knows no roster: the caller reads the players and passes their shown
// names and folders, in their order. Each report hands PrintEveryPlayer what it has of one
// child; the headings, the header and the player column are laid out here, once.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace history {

struct PlayerFolder {
    std::string name;    // the name a parent knows the child by; data, quoted in CSV
    std::string folder;  // where their history.csv and facts.csv live
};

// One child's report, or their CSV rows each with its line end; nothing when their file could
// not be read (the reason is already on the error stream).
using ChildText = std::function<std::optional<std::string>(const PlayerFolder& player)>;

// Prints each child's text under a "== name ==" line, or with csv the header led by "player,"
// and every row led by the child's name as a CSV field; 0, or 1 when a child's file could not
// be read (the others are still printed).
int PrintEveryPlayer(const std::vector<PlayerFolder>& players, bool csv, std::string_view csvHeader,
                     const ChildText& text, std::FILE* out);

}  // namespace history
