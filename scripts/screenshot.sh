#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the README's picture of the window: builds Wendulix, starts it on a private X server
# (Xvfb), runs a Curves scan of 100 rotations along the pronic numbers plus 41 (n*n + n + 41,
# rich in primes) and saves the window as docs/screenshot.png. With --spiral the scan walks the
# most rotations, 29,999, on a 1920 x 1080 screen, then F2 opens the explorer, r^2 + r + 17 is
# added to its curves next to the scan's, and the explorer's window, at the size it opens, is
# saved as docs/spiral_view.png instead. With --map the explorer then opens its curve map (View >
# Curve map, Ctrl+K) over the same rotations, saved as docs/curve_map.png once it is drawn. Run it
# again whenever the window or the explorer changes.
#   scripts/screenshot.sh [--spiral|--map]     (BUILD_DIR picks the build tree, default build/)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$here/build}
spiral=false
map=false
case ${1:-} in
  "") ;;
  --spiral) spiral=true ;;
  --map) spiral=true map=true ;;
  *) echo "usage: $0 [--spiral|--map]" >&2; exit 2 ;;
esac
if $map; then
  picture=$here/docs/curve_map.png
  rotations=29999
  screen=1920x1080x24
elif $spiral; then
  picture=$here/docs/spiral_view.png
  rotations=29999
  screen=1920x1080x24  # the explorer opens beside the window at the size it takes there
else
  picture=$here/docs/screenshot.png
  rotations=100
  screen=1024x768x24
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

Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$scratch/display" 2>/dev/null &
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

# Offset 41 (Alt+O), the rotations (Alt+R), and Enter runs the scan.
xdotool key alt+o ctrl+a
xdotool type --delay 50 41
xdotool key alt+r ctrl+a
xdotool type --delay 50 "$rotations"
xdotool key Return
sleep 3
if $spiral; then
  # The explorer opens beside the window, which stands at the screen's left edge. Its curves
  # tab takes r^2 + r + 17 (the offset field, Alt+E, then Add, Alt+A); the picture and the
  # counts come from threads of their own, done well within the wait. Without a window manager
  # the script gives the explorer the focus itself.
  xdotool windowmove --sync "$window" 0 0
  xdotool key F2
  window=$(timeout 15 xdotool search --sync --all --onlyvisible --pid "$app_pid" \
           --name '^Wendulix Explorer$' | head -n 1)
  timeout 15 xdotool windowfocus --sync "$window"
  xdotool key alt+e ctrl+a
  xdotool type --delay 50 17
  xdotool key alt+a
  sleep 4
fi
if $map; then
  xdotool key ctrl+k
  window=$(timeout 15 xdotool search --sync --all --onlyvisible --pid "$app_pid" \
           --name '^Wendulix Curve Map$' | head -n 1)
  timeout 15 xdotool windowfocus --sync "$window"
  sleep 6
fi

mkdir -p "$(dirname "$picture")"
import -window "$window" -strip "$picture"
echo "saved $picture"
