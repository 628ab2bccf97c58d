#!/usr/bin/env bash
# Fullscreen on a display without a window manager, where nobody grants the request: F11 must
# still make the window the screen's size (the picture letterboxed in it), and F11 again must
# give back the window at its size and place. The game is then quit with Escape.
set -euo pipefail
game=$1 repo=$2
source "$(dirname "$0")/xvfb_player.sh"

begin_window_test fullscreen

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"
start_xvfb 1280x720
export XDG_DATA_HOME="$work/data"  # an earlier version's choice is never written there

(cd "$work/run" && exec ./yume-math) >"$work/game.log" 2>&1 &
game_pid=$!
await_window

geometry() {  # the window's place and size as X has it: X,Y WxH
  xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
                                /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x "," y " " w "x" h }'
}
await_geometry() {  # await_geometry EXPECTED WHAT: polls for up to ten seconds
  for _ in $(seq 40); do [[ "$(geometry)" == "$1" ]] && return 0; sleep 0.25; done
  fail "$2: the window is $(geometry), expected $1"
}

windowed=$(geometry)
[[ "$windowed" == *" 1000x600" ]] || fail "the window opened as $windowed, expected 1000x600"
press F11
await_geometry "0,0 1280x720" "after F11"
shot fullscreen
# Remembered in the settings beside the run folder's scores.
grep -qx fullscreen=on "$work/run/source/file/settings" 2>/dev/null || fail "fullscreen was not remembered"
press F11
await_geometry "$windowed" "after F11 again"
quit_game
