#!/usr/bin/env bash
# Installs the build into a temporary prefix, checks the installed metadata with the desktop's
# validators and the command line's answers, then starts the installed game from / with HOME
# and XDG_DATA_HOME of its own, under Xvfb: Alt+Enter switches fullscreen (remembered) without
# starting a drill, the first addition drill is played, and its best score must land in
# $XDG_DATA_HOME/yume-math/ while every installed file stays byte for byte as installed.
set -euo pipefail
build=$1 repo=$2
source "$repo/tests/window/xvfb_player.sh"

begin_window_test install

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" || fail "cmake --install failed"
game="$prefix/bin/yume-math"
[[ -x "$game" && -f "$prefix/share/yume-math/source.zuk" ]] || fail "the game or its archive was not installed"

# Silent, hints included: a hint (two main categories, say) is a menu showing the game twice.
hints=$(desktop-file-validate "$prefix"/share/applications/*.desktop 2>&1) && [[ -z "$hints" ]] ||
  fail "desktop entry: $hints"
[[ ! -e "$prefix/bin/zuk" ]] || fail "the archive tool was installed as bin/zuk"
appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$work/appstream.log" ||
  { cat "$work/appstream.log" >&2; fail "AppStream metadata"; }

# The command line, with no display: nothing may wait for a click.
(cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$game" --help) | grep -q -- '--data-dir' || fail "--help"
[[ "$(cd / && "$game" --version)" == "yume-math "* ]] || fail "--version"
status=0; (cd / && "$game" --no-such-option) >/dev/null 2>"$work/usage.log" || status=$?
[[ $status -eq 2 && "$(cat "$work/usage.log")" == "yume-math: unknown option '--no-such-option'. Try 'yume-math --help'" ]] ||
  fail "an unknown option gave status $status and: $(cat "$work/usage.log")"
status=0; (cd / && env -u DISPLAY -u WAYLAND_DISPLAY "$game" --data-dir "$work") 2>"$work/nodata.log" || status=$?
[[ $status -eq 1 && $(wc -l <"$work/nodata.log") -eq 1 ]] && grep -q "$work" "$work/nodata.log" ||
  fail "without data: status $status, stderr: $(cat "$work/nodata.log")"

manifest() { (cd "$prefix" && find . -printf '%y %m %p\n' | sort && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
manifest >"$work/installed.before"

home="$work/home" data_home="$work/data"
mkdir -p "$home"
start_xvfb 1280x720
start_window_manager
(cd / && exec env -u SDL_AUDIODRIVER HOME="$home" XDG_DATA_HOME="$data_home" "$game") >"$work/game.log" 2>&1 &
game_pid=$!
await_window
reach_menu
on_addition || in_menu || fail "the installed game did not reach its menu"

# Alt+Enter twice: once pressed together, once with Alt let go while Enter is still held. Each
# switches between the whole screen and the 1000 x 600 window and is remembered; neither may
# act as the Enter that starts a drill.
remembered() { sed -n 's/^fullscreen=//p' "$data_home/yume-math/settings" 2>/dev/null | grep . || echo none; }
size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x${HEIGHT}"; }
xdotool key alt+Return; sleep 1.5
[[ "$(remembered)" == on ]] || fail "Alt+Enter: remembered '$(remembered)', expected on"
[[ "$(size)" == 1280x720 ]] || fail "Alt+Enter: the window is $(size), not the whole screen"
shot 2-fullscreen
xdotool keydown Alt_L keydown Return; sleep 0.2; xdotool keyup Alt_L; sleep 0.8; xdotool keyup Return; sleep 1.5
[[ "$(remembered)" == off ]] || fail "second Alt+Enter: remembered '$(remembered)', expected off"
[[ "$(size)" == 1000x600 ]] || fail "second Alt+Enter: the window is $(size), not 1000x600"
sleep 3  # long enough for a countdown, had one started
in_menu || fail "Alt+Enter acted as Enter and left the menu"

play_first_addition_drill
best=$(cat "$data_home/yume-math/math_tasizan.asc" 2>/dev/null || echo missing)
[[ "$best" == "10" ]] || fail "best score in \$XDG_DATA_HOME/yume-math holds '$best', expected 10"
quit_game

manifest >"$work/installed.after"
diff "$work/installed.before" "$work/installed.after" >&2 || fail "the installed tree changed"
[[ ! -e "$home/.local" ]] || fail "wrote under HOME although XDG_DATA_HOME was set"

# A quiet terminal: at most the one line saying that the game plays silently.
if grep -v '^yume-math: no sound device; the game plays silently$' "$work/game.log" | grep -q .; then
  fail "the game printed more than its one line about sound"
fi
echo "best score $best in $data_home/yume-math; installed tree unchanged; game output: $(cat "$work/game.log")"
