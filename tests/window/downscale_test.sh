#!/usr/bin/env bash
# A window smaller than the picture: at 600x360 the menu must be the 1:1 menu scaled down with
# filtering (each pixel a blend of its neighbours, so one-pixel strokes survive), not each
# picture sampled on its own (strokes dropped). The still menu is shot at 1000x600, then at
# 600x360, and the small shot must be close to a bilinear reduction of the large one: filtered it
# lies about 0.002 (RMSE) from it, sampled about 0.065. Back at 1000x600 the menu must be pixel
# for pixel what it was. The fact map, kept as one picture, goes through the same.
set -euo pipefail
game=$1 repo=$2
source "$(dirname "$0")/xvfb_player.sh"

begin_window_test downscale

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"
start_xvfb 1280x720
export XDG_DATA_HOME="$work/data"  # windowed, whatever this machine's player chose

(cd "$work/run" && exec ./yume-math --window) >"$work/game.log" 2>&1 &
game_pid=$!
await_window
reach_menu
for _ in $(seq 10); do in_menu && break; press space 0.2; sleep 1; done
in_menu || fail "the game did not reach the menu"

resize_and_shoot() {  # resize_and_shoot WxH NAME: waits until the shot has that size
  xdotool windowsize "$window" "${1%x*}" "${1#*x}"
  for _ in $(seq 20); do
    sleep 0.5
    import -window "$window" "$work/$2.png" && [[ "$(identify -format %wx%h "$work/$2.png")" == "$1" ]] && return 0
  done
  fail "the window did not become $1"
}
# shrink_and_compare NAME: the page shot at 1000x600, at 600x360 and at 1000x600 again.
shrink_and_compare() {
  import -window "$window" "$work/$1-large.png"
  resize_and_shoot 600x360 "$1-small"
  resize_and_shoot 1000x600 "$1-again"
  convert "$work/$1-large.png" -interpolate bilinear -interpolative-resize 600x360 "$work/$1-filtered.png"
  filtered=$(error "$work/$1-small.png" "$work/$1-filtered.png")
  awk -v f="$filtered" 'BEGIN { exit !(f < 0.02) }' ||
    fail "the small $1 lies $filtered (RMSE) from a filtered reduction of the large one, expected below 0.02"
  [[ "$(compare -metric AE "$work/$1-large.png" "$work/$1-again.png" null: 2>&1 || true)" == 0 ]] ||
    fail "back at 1:1 the $1 is not what it was"
}
error() { { compare -metric RMSE "$1" "$2" null: 2>&1 || true; } | sed 's/.*(\(.*\))/\1/'; }
shrink_and_compare menu
# The fact map is drawn once into a picture of its own and copied on later frames, in between
# the scaled-down frame's own picture: the same must hold for it.
differ() { [[ "$(compare -metric AE "$1" "$2" null: 2>&1 || true)" != 0 ]]; }
press Tab 0.2
sleep 1
import -window "$window" "$work/records-check.png"
differ "$work/menu-large.png" "$work/records-check.png" || fail "Tab did not open the records page"
press Right 0.2
sleep 1
import -window "$window" "$work/map-check.png"
differ "$work/records-check.png" "$work/map-check.png" || fail "the right arrow did not open the fact map"
shrink_and_compare fact-map
quit_game
