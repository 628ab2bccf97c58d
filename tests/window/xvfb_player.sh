# Shared by the real-window tests (source it): an Xvfb display, the game's window found by its
# caption, keys pressed like a player would, and the first addition drill of a run played to
# its end. The first drill after start is the same on every run, so its answers are known.
# Each test calls begin_window_test first.

xvfb_pid="" wm_pid="" game_pid="" window="" work="" test_name=""

# Makes the scratch folder `work`, removed at exit after the game and Xvfb are stopped.
begin_window_test() {  # begin_window_test NAME
  test_name=$1
  work=$(mktemp -d)
  trap 'stop_game_and_xvfb; rm -rf "$work"' EXIT
}

# Keeps a screenshot as ${YUME_WINDOW_SHOTS:-/tmp}/NAME-failed.png, shows the logs, exits 1.
fail() {
  import -window root "$work/failed.png" 2>/dev/null &&
    cp "$work/failed.png" "${YUME_WINDOW_SHOTS:-/tmp}/$test_name-failed.png" || true
  echo "FAILED: $*" >&2
  echo "--- game output:" >&2; cat "$work/game.log" >&2 || true
  echo "--- X server output:" >&2; cat "$work/xvfb.log" >&2 || true
  exit 1
}

# Xvfb picks a free display itself and writes its number once it accepts connections. Without
# -noreset the server resets whenever its last client leaves: each probe for the game's window
# did that, and a game connecting during the reset was turned away.
start_xvfb() {  # start_xvfb WIDTHxHEIGHT; exports DISPLAY
  exec 3>"$work/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${1}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  local display=""
  for _ in $(seq 120); do
    display=$(tr -dc '0-9' <"$work/display")
    [[ -n "$display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.25
  done
  [[ -n "$display" ]] || fail "no X display could be started"
  export DISPLAY=":$display"
}

stop_game_and_xvfb() {
  [[ -n "$game_pid" ]] && kill -9 "$game_pid" 2>/dev/null || true
  [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null || true
  [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
}

# Fullscreen is the window manager's to grant; a display without one leaves the window as it was.
start_window_manager() {
  openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 40); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0; sleep 0.25; done
  fail "the window manager did not start: $(cat "$work/wm.log")"
}

find_window() {  # xdotool's name search does not match this caption reliably; compare names
  local id
  for id in $(xdotool search --name '' 2>/dev/null); do
    [[ "$(xdotool getwindowname "$id" 2>/dev/null)" == "ほしのユメの算数" ]] && { echo "$id"; return 0; }
  done
  return 1
}

await_window() {  # sets `window` and gives it the keyboard
  for _ in $(seq 60); do window=$(find_window) && break; sleep 0.5; done
  [[ -n "$window" ]] || fail "no game window appeared"
  xdotool windowfocus --sync "$window" || true
  xdotool mousemove --window "$window" 500 300
}

shot() {  # keeps a screenshot of a step when YUME_WINDOW_SHOTS names a folder
  [[ -n "${YUME_WINDOW_SHOTS:-}" ]] && import -window root "$YUME_WINDOW_SHOTS/$1.png" || true
}

press() {  # key, how long it is held in seconds
  xdotool keydown "$1"; sleep "${2:-0.1}"; xdotool keyup "$1"
}

# The highlighted (magenta) label tells the menu and its cursor.
magenta_share() {  # share of magenta pixels in the window's box W x H + X + Y
  import -window "$window" "$work/box.png" &&
    convert "$work/box.png" -crop "$1" +repage -fuzz 25% -fill black +opaque magenta \
      -format "%[fx:mean * 1.5]" info:
}
on_addition() { awk -v m="$(magenta_share 240x70+115+250)" 'BEGIN { exit !(m > 0.02) }'; }
in_menu() { awk -v m="$(magenta_share 780x180+115+140)" 'BEGIN { exit !(m > 0.003) }'; }

# Past the logos: waits (up to a minute) for the blackboard of the title; 1 if it never showed.
reach_title() {
  brightness() { import -window root "$work/poll.png" && convert "$work/poll.png" -format "%[fx:mean]" info:; }
  for _ in $(seq 120); do
    awk -v b="$(brightness)" 'BEGIN { exit !(b > 0.2) }' && return 0
    sleep 0.5
  done
  return 1
}

# From the logos to the menu: the title comes with the blackboard behind it, and takes Space
# only once it has slid in and grown; a loaded machine draws fewer frames, so Space is pressed
# a few times. The menu and the countdown ignore it.
reach_menu() {
  reach_title || true
  for _ in $(seq 6); do sleep 1; press space 0.2; done
  shot 1-title
  sleep 2  # button sound, then the menu
}

# From the menu: the first addition drill with its ten known answers, the minute waited out,
# the pages turned, Space back to the menu. A key pressed and released between two frames of a
# slow frame can go unseen, so each step is checked on the screen and repeated until it took.
# Down toggles between the top and bottom row.
play_first_addition_drill() {
  for _ in $(seq 5); do on_addition && break; press Down 0.15; sleep 0.6; done
  on_addition || fail "the menu cursor did not reach addition"
  shot 2-menu
  for _ in $(seq 5); do press Return 0.15; sleep 0.6; in_menu || break; done
  in_menu && fail "Enter did not start the drill"
  sleep 4  # 3, 2, 1, go
  shot 3-play

  for answer in 11 13 7 6 15 16 17 14 13 10; do
    xdotool type --delay 120 "$answer"
    sleep 0.4
  done

  shot 4-answered
  sleep 58  # the rest of the minute
  # Enter turns a page at most every 500 ms; Space leaves from the closing page only.
  for _ in $(seq 20); do
    press Return 0.2; sleep 0.6
    press space 0.2; sleep 0.8
    in_menu && break
  done
  in_menu || fail "the results pages did not lead back to the menu"
}

quit_game() {  # Escape until the game has gone; it must end with status 0
  for _ in $(seq 10); do kill -0 "$game_pid" 2>/dev/null || break; press Escape 0.3; sleep 0.5; done
  wait "$game_pid" || fail "the game exited with an error: $(cat "$work/game.log")"
  game_pid=""
}
