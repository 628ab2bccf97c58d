#!/usr/bin/env bash
# Plays the first addition drill of a run in a real window under Xvfb: past the logos, Space on
# the title, Down and Enter in the menu, ten answers typed digit by digit, the minute waited
# out, the pages turned, Space back to the menu. The best score file must then hold 10.
set -euo pipefail
game=$1 repo=$2
source "$(dirname "$0")/xvfb_player.sh"

begin_window_test real-window

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"
start_xvfb 1280x720

(cd "$work/run" && exec ./yume-math) >"$work/game.log" 2>&1 &
game_pid=$!
await_window
reach_menu
play_first_addition_drill

import -window root "$work/menu.png"
deviation=$(convert "$work/menu.png" -format "%[fx:standard_deviation]" info:)
awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' || fail "the menu screenshot is blank"

best=$(cat "$work/run/source/file/math_tasizan.asc")
[[ "$best" == "10" ]] || fail "best score file holds '$best', expected 10"
quit_game
