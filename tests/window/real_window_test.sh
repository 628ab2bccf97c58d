#!/usr/bin/env bash
# Plays the first addition drill of a run in a real window under Xvfb: past the logos, Space on
# the title, Down and Enter in the menu, ten answers typed digit by digit, the minute waited
# out, the pages turned, Space back to the menu. The best score file must then hold 10.
# The first drill after start is the same on every run, so its answers are known.
set -euo pipefail
game=$1 repo=$2

work=$(mktemp -d)
xvfb_pid="" game_pid=""
cleanup() {
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  echo "--- game output:" >&2; cat "$work/game.log" >&2 || true
  exit 1
}

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"

for display in $(seq 140 199); do
  [[ -e /tmp/.X$display-lock || -e /tmp/.X11-unix/X$display ]] && continue
  Xvfb ":$display" -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  sleep 1
  kill -0 "$xvfb_pid" 2>/dev/null && break
  xvfb_pid=""
done
[[ -n "$xvfb_pid" ]] || fail "no X display could be started"
export DISPLAY=":$display"

(cd "$work/run" && exec ./yume-math) >"$work/game.log" 2>&1 &
game_pid=$!

find_window() {  # xdotool's name search does not match this caption reliably; compare names
  local id
  for id in $(xdotool search --name '' 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "ほしのユメの算数" ]] && { echo "$id"; return 0; }
  done
  return 1
}
window=""
for _ in $(seq 60); do window=$(find_window) && break; sleep 0.5; done
[[ -n "$window" ]] || fail "no game window appeared"
xdotool windowfocus --sync "$window" || true
xdotool mousemove --window "$window" 500 300

shot() {  # keeps a screenshot of a step when YUME_WINDOW_SHOTS names a folder
  [[ -n "${YUME_WINDOW_SHOTS:-}" ]] && import -window root "$YUME_WINDOW_SHOTS/$1.png" || true
}
press() {  # key, how long it is held in seconds
  xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"
}

# The two logos fade in and out on black; the title comes with the blackboard behind it.
brightness() { import -window root "$work/poll.png" && convert "$work/poll.png" -format "%[fx:mean]" info:; }
for _ in $(seq 120); do
  awk -v b="$(brightness)" 'BEGIN { exit !(b > 0.2) }' && break
  sleep 0.5
done
sleep 3               # the title slides in and grows
shot 1-title
press space 0.2
sleep 1.5             # button sound, then the menu
press Down
sleep 0.5
shot 2-menu
press Return
sleep 4.5             # 3, 2, 1, go
shot 3-play

for answer in 11 13 7 6 15 16 17 14 13 10; do
  xdotool type --delay 120 "$answer"
  sleep 0.4
done

shot 4-answered
sleep 58              # the rest of the minute
for _ in $(seq 9); do press Return; sleep 0.7; done
press space
sleep 2

import -window root "$work/menu.png"
deviation=$(convert "$work/menu.png" -format "%[fx:standard_deviation]" info:)
awk -v d="$deviation" 'BEGIN { exit !(d > 0.02) }' || fail "the menu screenshot is blank"

best=$(cat "$work/run/source/file/math_tasizan.asc")
[[ "$best" == "10" ]] || fail "best score file holds '$best', expected 10"

press Escape
wait "$game_pid" || fail "the game exited with an error: $(cat "$work/game.log")"
game_pid=""
