#!/usr/bin/env bash
# The installed window on a real X server (Xvfb), driven like a person with xdotool: type 4 into
# the rotations field, press Enter, then Q, N and the Copy button, reading the clipboard from
# another process with xclip and checking each text byte for byte; Escape must end the program.
# No window manager: the test gives the window the input focus itself.
#   tests/e2e/window_test.sh BUILD_DIR
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 1 ] || e2e_fail "usage: $0 BUILD_DIR"
e2e_need Xvfb:xvfb xdotool:xdotool xclip:xclip
e2e_install "$1"
[ -x "$e2e_prefix/bin/wendulix" ] || e2e_unavailable "the build tree has no window (WENDULIX_BUILD_UI=OFF)"

# Every wait is bounded; a step that has not happened by then fails the test.
readonly step_seconds=15

# The X server, on a display number it picks itself so that parallel runs never meet.
xvfb_pid=
stop_xvfb() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
}
e2e_cleanup_steps+=(stop_xvfb)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$e2e_scratch/display" \
  2>"$e2e_scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq $((step_seconds * 10))); do
  [ -s "$e2e_scratch/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$e2e_scratch/display" ] || { cat "$e2e_scratch/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
export DISPLAY=:$(head -n 1 "$e2e_scratch/display")

# The program, in the C locale so that its decimal point is a point. Qt is told to use X even
# where the caller chose the offscreen platform for the other tests. A sanitizer build is
# checked for leaks of its own, not those of the system libraries beneath Qt.
app_pid=
stop_app() {
  [ -z "$app_pid" ] || { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }
}
e2e_cleanup_steps=(stop_app "${e2e_cleanup_steps[@]}")
mkdir -m 700 "$e2e_scratch/runtime"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$e2e_scratch/runtime \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_here/leak_suppressions.txt" \
  "$e2e_prefix/bin/wendulix" >"$e2e_scratch/wendulix.log" 2>&1 &
app_pid=$!

x() {
  timeout "$step_seconds" "$@"
}

window=$(x xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Wendulix$' | head -n 1) ||
  { cat "$e2e_scratch/wendulix.log" >&2; e2e_fail "no window named Wendulix appeared"; }
x xdotool windowfocus --sync "$window"
eval "$(x xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT

# Clicks at a point given in the window's layout units (twips, 5850 x 7358 for the client area),
# scaled to the window's real size.
click_at() {
  x xdotool mousemove --window "$window" $(($1 * WIDTH / 5850)) $(($2 * HEIGHT / 7358)) click 1
}

# True when the clipboard, read by xclip, holds exactly the bytes of the expected text.
clipboard_is() {
  x xclip -o -selection clipboard >"$e2e_scratch/clipboard" 2>/dev/null || true
  cmp -s "$e2e_scratch/expected" "$e2e_scratch/clipboard"
}

show_clipboard_difference() {
  echo "expected:" >&2 && od -c "$e2e_scratch/expected" >&2
  echo "clipboard:" >&2 && od -c "$e2e_scratch/clipboard" >&2
}

# copies EXPECTED COMMAND...: runs the command once, then waits for the clipboard to hold the
# expected text (printf %b escapes).
copies() {
  printf '%b' "$1" >"$e2e_scratch/expected"
  shift
  "$@"
  for _ in $(seq $((step_seconds * 10))); do
    clipboard_is && return 0
    sleep 0.1
  done
  show_clipboard_difference
  return 1
}

# Waits for the summary: selects the text of the status strip and copies it with Ctrl+C, as a
# person would, until it reads as expected.
shows_summary() {
  printf '%b' "$1" >"$e2e_scratch/expected"
  for _ in $(seq $((step_seconds * 2))); do
    click_at 2950 7147  # txSummary
    x xdotool key ctrl+a ctrl+c
    sleep 0.5
    clipboard_is && return 0
  done
  show_clipboard_difference
  return 1
}

# Default start: Curves, "Pronic +", offset 0. Four rotations give the candidates 0 (the start
# value again, counted but not listed), 2, 6, 12 and 20.
readonly summary='1 Prime , 4 Composites. (Press Q to copy short integer sequence.)'
readonly short_series='0,2,6,12,20,'
readonly full_series='0\r\n2\r\n6\r\n12\r\n20\r\n'
readonly list_text='\r\n 1 , \t 1 - 4 , \t2 , \t2 : P , \t1.41'\
'\r\n 2 , \t 4 - 9 , \t6 , \t6 , \t2.45'\
'\r\n 3 , \t 9 - 16 , \t12 , \t12 , \t3.46'\
'\r\n 4 , \t 16 - 25 , \t20 , \t20 , \t4.47'

# The rotations field has the focus at start; select its text and type over it, then run.
x xdotool key ctrl+a
x xdotool type --delay 50 4
x xdotool key Return
e2e_check "Enter runs the scan and the summary follows" shows_summary "$summary"

# Q and N in the offset field (Alt+O), whose key lock keeps the letters out of it: were one
# typed there, the change would reset the results and N would copy nothing.
x xdotool key alt+o
e2e_check "Q copies the first twelve candidates, each with a comma" \
  copies "$short_series" x xdotool key q
e2e_check "N copies every candidate, each followed by CR LF" \
  copies "$full_series" x xdotool key n
e2e_check "Copy copies every result line, each after CR LF, tabs kept" \
  copies "$list_text" click_at 2947 6577

x xdotool key Escape
ended=false
for _ in $(seq $((step_seconds * 10))); do
  kill -0 "$app_pid" 2>/dev/null || { ended=true; break; }
  sleep 0.1
done
status=0
$ended && { wait "$app_pid" || status=$?; app_pid=; }
e2e_check "Escape ends the program" $ended
e2e_check "the program ends with exit status 0" test "$status" -eq 0
e2e_summary
