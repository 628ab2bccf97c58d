#!/usr/bin/env bash
# The X server dies under a running game, on the title while its music plays: the game must end
# on its own within two seconds (it once hung closing its window over the dead connection), with
# status 1 and one line on stderr, and the best score written before stays as it was.
# The two seconds bound a hang, not speed: a healthy game ends in a fraction of that.
set -euo pipefail
game=$1 repo=$2
source "$(dirname "$0")/xvfb_player.sh"

begin_window_test lost-display

"$repo/scripts/lay-out-run-folder" "$game" "$repo/source" "$work/run"
echo 12 >"$work/run/source/file/math_tasizan.asc"
start_xvfb 1280x720

(cd "$work/run" && exec ./yume-math) >"$work/game.log" 2>"$work/game.err" &
game_pid=$!
await_window
reach_title || fail "the title did not show"
sleep 1  # its music has started

kill -9 "$xvfb_pid"
xvfb_pid=""
killed=$(date +%s%N)
while kill -0 "$game_pid" 2>/dev/null && (( $(date +%s%N) - killed < 2000000000 )); do sleep 0.05; done
kill -0 "$game_pid" 2>/dev/null && fail "the game still runs two seconds after its display went away"
status=0
wait "$game_pid" || status=$?
game_pid=""
cat "$work/game.err" >>"$work/game.log"
[[ "$status" == 1 ]] || fail "the game ended with status $status, expected 1"
[[ "$(wc -l <"$work/game.err")" == 1 ]] || fail "expected one line on stderr"
grep -q "display" "$work/game.err" || fail "the line on stderr does not say the display was lost"
[[ "$(cat "$work/run/source/file/math_tasizan.asc")" == "12" ]] || fail "the best score file changed"
