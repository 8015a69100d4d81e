#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The explorer's window under a window manager (openbox on Xvfb), on screens of 1920 x 1080,
# 1366 x 768 and 1280 x 720: F2 opens it, and its frame, title bar and borders included, lies
# within the screen; Escape closes it and leaves the main window running.
#   tests/e2e/explorer_window_test.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 1 ] || e2e_fail "usage: $0 BUILD_DIR"
e2e_need Xvfb:xvfb openbox:openbox xdotool:xdotool xprop:x11-utils xwininfo:x11-utils
e2e_install "$1"
[ -x "$e2e_prefix/bin/wendulix" ] ||
  e2e_unavailable "the build tree has no window (configured with WENDULIX_BUILD_UI=OFF)"

readonly step_seconds=15

eventually() {
  local deadline=$((SECONDS + step_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

x() {
  timeout "$step_seconds" "$@"
}

# The processes of the screen in use, stopped before the next screen starts and when the test
# ends.
pids=()
stop_all() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
e2e_cleanup_steps+=(stop_all)

wm_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# start_screen WIDTHxHEIGHT: Xvfb on a display it picks itself, and openbox on it.
start_screen() {
  rm -f "$e2e_scratch/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$e2e_scratch/display" \
    2>"$e2e_scratch/xvfb.log" &
  pids+=($!)
  eventually test -s "$e2e_scratch/display" ||
    { cat "$e2e_scratch/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
  DISPLAY=:$(head -n 1 "$e2e_scratch/display")
  export DISPLAY
  openbox --sm-disable >"$e2e_scratch/openbox.log" 2>&1 &
  pids+=($!)
  eventually wm_running || { cat "$e2e_scratch/openbox.log" >&2; e2e_fail "openbox did not start"; }
}

app_pid=
mkdir -m 700 "$e2e_scratch/runtime"
start_program() {
  LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$e2e_scratch/runtime \
    LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_here/leak_suppressions.txt" \
    "$e2e_prefix/bin/wendulix" >"$e2e_scratch/wendulix.log" 2>&1 &
  app_pid=$!
  pids+=("$app_pid")
}

visible_window() {
  x xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n 1
}

# frame_of WINDOW: "LEFT TOP RIGHT BOTTOM" of its frame, the edges inclusive: the window's place
# on the screen widened by the frame the window manager says it drew around it.
frame_of() {
  local info left top width height extents e_left e_right e_top e_bottom
  info=$(xwininfo -id "$1")
  left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  width=$(sed -n 's/^ *Width: *//p' <<<"$info")
  height=$(sed -n 's/^ *Height: *//p' <<<"$info")
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ',')
  [ -n "$extents" ] || return 1
  read -r e_left e_right e_top e_bottom <<<"$extents"
  echo "$((left - e_left)) $((top - e_top)) $((left + width - 1 + e_right))" \
    "$((top + height - 1 + e_bottom))"
}

# The frame stays where it is for a moment: the window manager has done with it.
settled_frame=
frame_settles() {
  local first second
  first=$(frame_of "$1") || return 1
  sleep 0.3
  second=$(frame_of "$1") || return 1
  [ "$first" = "$second" ] && settled_frame=$first
}

frame_within() {  # frame_within "LEFT TOP RIGHT BOTTOM" WIDTH HEIGHT
  local left top right bottom
  read -r left top right bottom <<<"$1"
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -ge "$2" ] || [ "$bottom" -ge "$3" ]; then
    echo "the frame spans $left,$top to $right,$bottom on a screen of $2 x $3" >&2
    return 1
  fi
}

explorer_shown() {
  [ -n "$(visible_window 'Wendulix Explorer')" ]
}

explorer_hidden() {
  [ -z "$(visible_window 'Wendulix Explorer')" ]
}

program_running() {
  kill -0 "$app_pid" 2>/dev/null
}

for screen in 1920x1080 1366x768 1280x720; do
  width=${screen%x*}
  height=${screen#*x}
  start_screen "$screen"
  start_program
  window=$(x xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Wendulix$' |
           head -n 1) || e2e_fail "no window named Wendulix appeared on $screen"
  x xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  eventually frame_settles "$window" || e2e_fail "the main window's frame did not settle"
  x xdotool key F2
  e2e_check "$screen: F2 opens the explorer" eventually explorer_shown
  explorer=$(visible_window 'Wendulix Explorer')
  eventually frame_settles "$explorer" || e2e_fail "the explorer's frame did not settle"
  e2e_check "$screen: the explorer's frame lies within the screen" \
    frame_within "$settled_frame" "$width" "$height"
  x xdotool windowactivate --sync "$explorer" >/dev/null 2>&1 || true
  x xdotool key Escape
  e2e_check "$screen: Escape closes the explorer" eventually explorer_hidden
  e2e_check "$screen: and the program goes on" program_running
  stop_all
done
e2e_summary
