#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every wendulix-scan and wendulix-curves example that the documentation prints and checks,
# byte for byte, that the programs say exactly what the documentation shows.
#
# An example is a terminal session: a line "$ COMMAND" runs the command (a command line ending in
# "|" or "\" goes on to the next line), and the lines up to the next "$ " are what it prints,
# standard output and standard error together. Examples are taken from
#   README.md                    a ```console block on the line after "<!-- example: NAME -->"
#   packaging/wendulix-scan.1    every .EX ... .EE block of the man page
#   packaging/wendulix-curves.1  every .EX ... .EE block, but those of work too long to replay
# and the commands listed under "Examples:" in wendulix-scan --help must be those of its man page.
#
#   tests/docs/doc_examples_test.sh SCANNER_PROGRAM CURVES_PROGRAM SOURCE_DIR
set -euo pipefail

[ $# -eq 3 ] || { echo "usage: $0 SCANNER_PROGRAM CURVES_PROGRAM SOURCE_DIR" >&2; exit 2; }
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
scanner=$(absolute "$1")
curves=$(absolute "$2")
source_dir=$3
readme=$source_dir/README.md
scan_page=$source_dir/packaging/wendulix-scan.1
curves_page=$source_dir/packaging/wendulix-curves.1

# The examples that are shown but not run, by the start of their first command: each is minutes
# or hours of work, or needs GNU parallel, an MPI job or Slurm.
not_replayed=(
  "seq 0 9 | parallel"                                          # 10^9 rotations in ten slices
  "wendulix-curves count 1 1 41 --below 9e18 --stretch 7.5e8"   # 3 * 10^9 rotations
  "mpirun -np 5 wendulix-curves"                                # the same count, and a cluster
)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The README's marked blocks, one file each: readme-1.txt, readme-2.txt, ...
awk -v out="$scratch/readme-" '
  function stop(why) { printf "README.md:%d: %s\n", NR, why > "/dev/stderr"; bad = 1; exit 1 }
  inside && /^```$/ { inside = 0; close(file); next }
  inside { print > file; next }
  expecting && /^```console$/ { inside = 1; expecting = 0; file = out (++count) ".txt"; next }
  expecting { stop("an example marker must be followed by a ```console block") }
  /^<!-- example: .+ -->$/ { expecting = 1 }
  END { if (!bad && (inside || expecting)) stop("the last example block is not closed") }
' "$readme" || fail "README.md: the example blocks cannot be read"

# The example blocks of a man page, as files PREFIX-1.txt, ..., their escapes turned back into
# the characters they stand for. Any other escape would be rendered differently from what the
# test runs, so it is refused.
man_blocks() {
  local page=$1 prefix=$2
  awk -v out="$prefix-" -v page="$(basename "$page")" '
    /^\.EE$/ { inside = 0; close(file); next }
    inside {
      check = $0
      gsub(/\\-|\\\(aq|\\e/, "", check)
      if (index(check, "\\")) {
        printf "%s:%d: an escape the test does not know\n", page, NR > "/dev/stderr"
        exit 1
      }
      gsub(/\\-/, "-"); gsub(/\\\(aq/, "\047"); gsub(/\\e/, "\\")
      print > file
      next
    }
    /^\.EX$/ { inside = 1; file = out (++count) ".txt" }
  ' "$page" || fail "$(basename "$page"): the example blocks cannot be read"
}
man_blocks "$scan_page" "$scratch/scan-man"
man_blocks "$curves_page" "$scratch/curves-man"

# Whether a block is one of those shown but not run; each of them is counted as it is met.
declare -A not_replayed_met
is_not_replayed() {
  local first prefix
  first=$(sed -n 's/^\$ //p' "$1" | head -n 1)
  for prefix in "${not_replayed[@]}"; do
    [[ $first == "$prefix"* ]] && { not_replayed_met[$prefix]=1; return 0; }
  done
  return 1
}

# Replays one example: each command is written into the transcript as the block shows it and
# run, its output appended; the transcript must then equal the block.
replay() {
  local block=$1 transcript=$1.ran line command=""
  : >"$transcript"
  while IFS= read -r line || [ -n "$line" ]; do
    if [ -n "$command" ] || [[ $line == '$ '* ]]; then
      printf '%s\n' "$line" >>"$transcript"
      command+=${line#'$ '}$'\n'
      [[ $line == *'|' || $line == *'\' ]] && continue
      (cd "$scratch" && LC_ALL=C PATH="$(dirname "$scanner"):$(dirname "$curves"):$PATH" \
        bash -c "$command") \
        >>"$transcript" 2>&1 || fail "$(basename "$block"): exit status $? from: $command"
      command=""
    fi
  done <"$block"
  if cmp -s "$block" "$transcript"; then
    echo "ok: $(basename "$block")"
  else
    fail "$(basename "$block") prints otherwise than documented:"
    diff -u --label documented --label printed "$block" "$transcript" >&2 || true
  fi
}

shopt -s nullglob
readme_blocks=("$scratch"/readme-*.txt)
scan_blocks=("$scratch"/scan-man-*.txt)
curves_blocks=("$scratch"/curves-man-*.txt)
[ ${#readme_blocks[@]} -gt 0 ] || fail "README.md has no marked example"
[ ${#scan_blocks[@]} -gt 0 ] || fail "wendulix-scan.1 has no example"
[ ${#curves_blocks[@]} -gt 0 ] || fail "wendulix-curves.1 has no example"
for block in "${readme_blocks[@]}" "${scan_blocks[@]}" "${curves_blocks[@]}"; do
  if is_not_replayed "$block"; then
    echo "shown, not run: $(basename "$block")"
  else
    replay "$block"
  fi
done
for prefix in "${not_replayed[@]}"; do
  [ -n "${not_replayed_met[$prefix]:-}" ] || fail "no example left that starts: $prefix"
done

# The man page's commands, and those of --help, one line each with the indentation taken off.
man_commands() {
  awk '/^\$ / { command = 1; sub(/^\$ /, "") }
       command { sub(/^ +/, ""); print; command = /[|\\]$/ }' "${scan_blocks[@]}"
}
help_commands() {
  "$scanner" --help | awk 'examples && /^  [^#]/ { sub(/^ +/, ""); print }
                           /^Examples:$/ { examples = 1 }'
}
if [ ${#scan_blocks[@]} -gt 0 ]; then
  diff -u --label "man page" --label "--help" <(man_commands) <(help_commands) >&2 ||
    fail "the examples of --help are not those of the man page"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "every documented example prints what the documentation shows"
