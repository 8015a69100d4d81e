#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture of the window: builds Wendulix, starts it on a private X server
# (Xvfb), runs a Curves scan of 100 rotations along the pronic numbers plus 41 (n*n + n + 41,
# rich in primes) and saves the window as docs/screenshot.png. With --spiral it then opens the
# spiral view (F2) and saves the wider window as docs/spiral_view.png instead. Run it again
# whenever the window changes.
#   scripts/screenshot.sh [--spiral]     (BUILD_DIR picks the build tree, default build/)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
spiral=false
case ${1:-} in
  "") ;;
  --spiral) spiral=true ;;
  *) echo "usage: $0 [--spiral]" >&2; exit 2 ;;
esac
if $spiral; then
  picture=$here/docs/spiral_view.png
else
  picture=$here/docs/screenshot.png
fi

bash "$here/scripts/dev.sh" install xvfb xdotool imagemagick
cmake -S "$here" -B "$build_dir" -G Ninja >/dev/null
cmake --build "$build_dir" --target wendulix

scratch=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$scratch/display" ] && break
  sleep 0.1
done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
DISPLAY=:$(head -n 1 "$scratch/display")
export DISPLAY

mkdir -m 700 "$scratch/runtime"
LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$scratch/runtime "$build_dir/app/wendulix" &
app_pid=$!
window=$(timeout 15 xdotool search --sync --onlyvisible --pid "$app_pid" --name '^Wendulix$' |
         head -n 1)
timeout 15 xdotool windowfocus --sync "$window"

# Offset 41 (Alt+O), rotations 100 (Alt+R), and Enter runs the scan.
xdotool key alt+o ctrl+a
xdotool type --delay 50 41
xdotool key alt+r ctrl+a
xdotool type --delay 50 100
xdotool key Return
sleep 2
if $spiral; then
  # The view widens the window to the right; at the screen's left edge the picture shows it
  # whole. It draws its picture on a thread of its own, done well within the wait.
  xdotool windowmove --sync "$window" 0 0
  xdotool key F2
  sleep 3
fi

mkdir -p "$(dirname "$picture")"
import -window "$window" -strip "$picture"
echo "saved $picture"
