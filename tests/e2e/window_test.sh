#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installed window on a real X server (Xvfb), driven like a person with xdotool: type 4 into
# the rotations field, press Enter and wait for the summary, then Q, N and the Copy button,
# reading the clipboard from another process with xclip and checking each text byte for byte;
# F2 opens the explorer, where a survey runs to its table and the picture is saved as a PNG and
# as an SVG through the file dialog; Escape must end the program. No window manager: the test
# gives each window the focus itself.
#   tests/e2e/window_test.sh BUILD_DIR
set -euo pipefail
# shellcheck source=tests/e2e/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

[ $# -eq 1 ] || e2e_fail "usage: $0 BUILD_DIR"
e2e_need Xvfb:xvfb xdotool:xdotool xclip:xclip
e2e_install "$1"
[ -x "$e2e_prefix/bin/wendulix" ] ||
  e2e_unavailable "the build tree has no window (configured with WENDULIX_BUILD_UI=OFF)"

# Every wait is bounded: a step that has not happened within this time fails the test.
readonly step_seconds=15

# eventually COMMAND...: retries the command until it succeeds or the step's time is up.
eventually() {
  local deadline=$((SECONDS + step_seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# One X client call; none may hang the test.
x() {
  timeout "$step_seconds" "$@"
}

# The X server, on a display number it picks itself so that parallel runs never meet.
xvfb_pid=
stop_xvfb() {
  [ -z "$xvfb_pid" ] || { kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; }
}
e2e_cleanup_steps+=(stop_xvfb)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$e2e_scratch/display" \
  2>"$e2e_scratch/xvfb.log" &
xvfb_pid=$!
eventually test -s "$e2e_scratch/display" ||
  { cat "$e2e_scratch/xvfb.log" >&2; e2e_fail "Xvfb did not start"; }
DISPLAY=:$(head -n 1 "$e2e_scratch/display")
export DISPLAY

# The program, in the C locale so that its decimal point is a point. Qt is told to use X even
# where the caller chose the offscreen platform for the other tests. A sanitizer build is
# checked for leaks of its own, not those of the system libraries beneath Qt. What the program
# printed is shown when the test fails.
app_pid=
stop_app() {
  [ -z "$app_pid" ] || { kill "$app_pid" 2>/dev/null; wait "$app_pid" 2>/dev/null; }
  [ "$e2e_status" -eq 0 ] || [ ! -s "$e2e_scratch/wendulix.log" ] ||
    { echo "wendulix printed:" >&2; cat "$e2e_scratch/wendulix.log" >&2; }
}
e2e_cleanup_steps=(stop_app "${e2e_cleanup_steps[@]}")
mkdir -m 700 "$e2e_scratch/runtime"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$e2e_scratch/runtime \
  LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$e2e_here/leak_suppressions.txt" \
  "$e2e_prefix/bin/wendulix" >"$e2e_scratch/wendulix.log" 2>&1 &
app_pid=$!

window=$(x xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Wendulix$' | head -n 1) ||
  e2e_fail "no window named Wendulix appeared"
x xdotool windowfocus --sync "$window" || e2e_fail "the window did not take the input focus"
eval "$(x xdotool getwindowgeometry --shell "$window")"  # HEIGHT, among others

# Clicks at a point given in the window's layout units, twips, scaled as the window scales its
# whole layout: by the factor that makes its 7358 twips of height.
click_at() {
  x xdotool mousemove --window "$window" $(($1 * HEIGHT / 7358)) $(($2 * HEIGHT / 7358)) click 1
}

# The clipboard is read by xclip, another X client, exactly as a second program would.
clipboard_is_expected() {
  timeout 2 xclip -o -selection clipboard >"$e2e_scratch/clipboard" 2>/dev/null || true
  cmp -s "$e2e_scratch/expected" "$e2e_scratch/clipboard"
}

expect() {
  printf '%b' "$1" >"$e2e_scratch/expected"
}

show_clipboard_difference() {
  echo "expected:" >&2 && od -c "$e2e_scratch/expected" >&2
  echo "clipboard:" >&2 && od -c "$e2e_scratch/clipboard" >&2
  return 1
}

# copies TEXT COMMAND...: runs the command once; the clipboard must then come to hold TEXT
# (printf %b escapes), byte for byte.
copies() {
  expect "$1"
  shift
  "$@"
  eventually clipboard_is_expected || show_clipboard_difference
}

# Selects the status strip's text and copies it with Ctrl+C, as a person would.
summary_is_expected() {
  click_at 2950 7147  # txSummary
  x xdotool key ctrl+a ctrl+c
  sleep 0.2
  clipboard_is_expected
}

shows_summary() {
  expect "$1"
  eventually summary_is_expected || show_clipboard_difference
}

program_ended() {
  ! kill -0 "$app_pid" 2>/dev/null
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
  copies "$list_text" click_at 2947 6577  # Command3

# visible_window NAME: the id of the program's visible window of that title, if there is one.
# (--all: without it xdotool takes any window that has the pid or the name.)
visible_window() {
  x xdotool search --all --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -n 1
}

explorer_shown() {
  [ -n "$(visible_window 'Wendulix Explorer')" ]
}
x xdotool key F2
e2e_check "F2 opens the explorer in a window of its own" eventually explorer_shown
explorer=$(visible_window 'Wendulix Explorer')
x xdotool windowfocus --sync "$explorer" || e2e_fail "the explorer did not take the input focus"

# The survey tab (Alt+U): "Pronic +" offsets 0 (Alt+O) to 50 over 100 rotations (Alt+T), and
# Run (Alt+R); Tab then takes the focus out of the field, to Best by, where Ctrl+C copies the
# survey's table under its heading line and the columns' names. r^2 + r + 41 is prime for 87
# of r = 0 .. 100.
x xdotool key alt+u alt+o ctrl+a
x xdotool type --delay 50 0
x xdotool key Tab ctrl+a
x xdotool type --delay 50 50
x xdotool key alt+t ctrl+a
x xdotool type --delay 50 100
x xdotool key alt+r Tab
survey_listed() {
  x xdotool key ctrl+c
  timeout 2 xclip -o -selection clipboard >"$e2e_scratch/clipboard" 2>/dev/null || true
  sed -n 2p "$e2e_scratch/clipboard" |
    grep -qx $'offset\ta\tb\tc\tprimes\tvalues\texpected\tratio\tconstant' &&
    grep -q $'^41\t1\t1\t41\t87\t101\t' "$e2e_scratch/clipboard" &&
    [ "$(wc -l <"$e2e_scratch/clipboard")" -eq 53 ]
}
e2e_check "a survey runs to its table, which Ctrl+C copies" eventually survey_listed

# Ctrl+S asks for a file, and for a PNG then for its longest side. Each dialog is a window of its
# own, titled "Save picture"; the test gives it the focus, as a window manager would.
dialog_id=
dialog_shown() {
  dialog_id=$(visible_window 'Save picture')
  [ -n "$dialog_id" ] && [ "$dialog_id" != "${1:-}" ]
}
answer_dialog() {  # answer_dialog TEXT [ID OF THE DIALOG BEFORE]
  eventually dialog_shown "${2:-}" || return 1
  x xdotool windowfocus --sync "$dialog_id" || return 1
  x xdotool key ctrl+a
  x xdotool type --delay 20 "$1"
  x xdotool key Return
}
# png_size FILE: the width and the height of a PNG, from its header.
png_size() {
  local bytes
  read -ra bytes < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(((bytes[0] << 24) + (bytes[1] << 16) + (bytes[2] << 8) + bytes[3]))" \
    "$(((bytes[4] << 24) + (bytes[5] << 16) + (bytes[6] << 8) + bytes[7]))"
}
saved_png_is() {  # saved_png_is FILE LONGEST-SIDE
  [ -s "$1" ] && [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || return 1
  local across down
  read -r across down < <(png_size "$1")
  [ "$((across > down ? across : down))" -eq "$2" ]
}
saved_svg_is() {
  [ -s "$1" ] && grep -q '<svg' "$1" && grep -q '</svg>' "$1"
}
save_picture() {  # save_picture FILE [LONGEST-SIDE]
  x xdotool windowfocus --sync "$explorer" && x xdotool key ctrl+s || return 1
  answer_dialog "$1" || return 1
  [ $# -lt 2 ] || answer_dialog "$2" "$dialog_id"
}
save_picture "$e2e_scratch/saved.png" 300 || e2e_fail "the dialogs of Save picture did not answer"
e2e_check "Save picture writes a PNG of the size asked for" \
  eventually saved_png_is "$e2e_scratch/saved.png" 300
save_picture "$e2e_scratch/saved.svg" || e2e_fail "the dialog of Save picture did not answer"
e2e_check "Save picture writes an SVG when the name asks for one" \
  eventually saved_svg_is "$e2e_scratch/saved.svg"

x xdotool windowfocus --sync "$window" || e2e_fail "the window did not take the input focus back"

x xdotool key Escape
e2e_check "Escape ends the program" eventually program_ended
status=0
wait "$app_pid" || status=$?
app_pid=
e2e_check "the program ends with exit status 0" test "$status" -eq 0
e2e_summary
