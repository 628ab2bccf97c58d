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
  [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [[ -s "$work/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

(cd "$work/run" && exec ./yume-math) >"$work/game.log" 2>&1 &
game_pid=$!

window=$(timeout 30 xdotool search --sync --name "ほしのユメの算数" | head -1) ||
  fail "no game window appeared"
xdotool windowfocus --sync "$window" || true

press() {  # key, how long it is held in seconds
  xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"
}

sleep 10              # two logos fade in and out, the title slides and grows
press space 0.2
sleep 1.5             # button sound, then the menu
press Down
sleep 0.5
press Return
sleep 4.5             # 3, 2, 1, go

for answer in 11 13 7 6 15 16 17 14 13 10; do
  xdotool type --delay 120 "$answer"
  sleep 0.4
done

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
