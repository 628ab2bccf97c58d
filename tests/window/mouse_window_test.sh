#!/usr/bin/env bash
# Plays the first addition drill of a run with the mouse alone, in a window of the size given
# (1500x900 scaled up, 600x360 shrunk and drawn through a frame texture): a click on the title,
# a click on たしざん and another to start it, ten answers clicked on the number pad, the minute
# waited out, the pages turned and the closing page left by clicks. The best score file must
# then hold 10: every click hit the place of the 1000x600 picture it was aimed at.
set -euo pipefail
game=$1 repo=$2 size=$3
source "$(dirname "$0")/xvfb_player.sh"

begin_window_test "mouse-window-$size"

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"
start_xvfb 1600x1000
export XDG_DATA_HOME="$work/data"  # windowed, whatever this machine's player chose

(cd "$work/run" && exec ./yume-math --window) >"$work/game.log" 2>&1 &
game_pid=$!
await_window
width=${size%x*} height=${size#*x}
xdotool windowmove "$window" 0 0  # the whole window on the screen, for its shots
xdotool windowsize --sync "$window" "$width" "$height" || xdotool windowsize "$window" "$width" "$height"
sleep 1

# The window's shot brought back to the picture's size, so the menu's boxes are where they were.
magenta_share() {  # share of magenta pixels in the picture's box W x H + X + Y
  import -window "$window" "$work/box.png" &&
    convert "$work/box.png" -resize 1000x600! -crop "$1" +repage -fuzz 25% -fill black +opaque magenta \
      -format "%[fx:mean * 1.5]" info:
}

# A click at a point of the 1000x600 picture, through the letterbox of the window's size.
click() {  # click X Y
  local x y
  read -r x y < <(awk -v w="$width" -v h="$height" -v px="$1" -v py="$2" 'BEGIN {
    s = w / 1000; if (h / 600 < s) s = h / 600
    printf "%d %d\n", (w - 1000 * s) / 2 + (px + 0.5) * s, (h - 600 * s) / 2 + (py + 0.5) * s }')
  xdotool mousemove --window "$window" "$x" "$y"
  xdotool mousedown 1; sleep 0.1; xdotool mouseup 1
}

pad_key() {  # pad_key DIGIT: the centre of its key, as drill/number_pad.h places them
  local digit=$1
  if [[ "$digit" == 0 ]]; then echo "650 516"; return; fi
  echo "$((570 + 80 * ((digit - 1) % 3))) $((276 + 80 * ((digit - 1) / 3)))"
}

reach_title || true
for _ in $(seq 10); do in_menu && break; click 500 300; sleep 1; done
sleep 2  # the button sound, then the menu
in_menu || fail "clicks on the title did not reach the menu"
shot "mouse-$size-1-menu"
for _ in $(seq 5); do on_addition && break; click 200 280; sleep 0.8; done
on_addition || fail "a click on たしざん did not choose it"
for _ in $(seq 5); do click 200 280; sleep 0.8; in_menu || break; done
in_menu && fail "a click on the chosen drill did not start it"
sleep 4  # 3, 2, 1, go

for answer in 11 13 7 6 15 16 17 14 13 10; do
  for digit in $(grep -o . <<<"$answer"); do
    # shellcheck disable=SC2046
    click $(pad_key "$digit")
    sleep 0.15
  done
  sleep 0.4
done
shot "mouse-$size-2-answered"
sleep 58  # the rest of the minute
# A click turns a page at most every 500 ms, and leaves from the closing page.
for _ in $(seq 20); do click 500 300; sleep 0.8; in_menu && break; done
in_menu || fail "clicks on the results pages did not lead back to the menu (magenta $(magenta_share 780x180+115+140))"

best=$(cat "$work/run/source/file/math_tasizan.asc")
[[ "$best" == "10" ]] || fail "best score file holds '$best', expected 10"
quit_game
