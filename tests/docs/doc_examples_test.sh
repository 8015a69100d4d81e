#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs every wendulix-scan example that the documentation prints and checks, byte for byte, that
# the program says exactly what the documentation shows.
#
# An example is a terminal session: a line "$ COMMAND" runs the command (a command line ending in
# "|" or "\" goes on to the next line), and the lines up to the next "$ " are what it prints,
# standard output and standard error together. Examples are taken from
#   README.md                  a ```console block on the line after "<!-- example: NAME -->"
#   packaging/wendulix-scan.1  every .EX ... .EE block of the man page
# and the commands listed under "Examples:" in --help must be those of the man page.
#
#   tests/docs/doc_examples_test.sh SCANNER_PROGRAM SOURCE_DIR
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 SCANNER_PROGRAM SOURCE_DIR" >&2; exit 2; }
scanner=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
source_dir=$2
readme=$source_dir/README.md
man_page=$source_dir/packaging/wendulix-scan.1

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

# The man page's example blocks, its escapes turned back into the characters they stand for.
# Any other escape would be rendered differently from what the test runs, so it is refused.
awk -v out="$scratch/man-" '
  /^\.EE$/ { inside = 0; close(file); next }
  inside {
    check = $0
    gsub(/\\-|\\\(aq|\\e/, "", check)
    if (index(check, "\\")) {
      printf "wendulix-scan.1:%d: an escape the test does not know\n", NR > "/dev/stderr"
      exit 1
    }
    gsub(/\\-/, "-"); gsub(/\\\(aq/, "\047"); gsub(/\\e/, "\\")
    print > file
    next
  }
  /^\.EX$/ { inside = 1; file = out (++count) ".txt" }
' "$man_page" || fail "wendulix-scan.1: the example blocks cannot be read"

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
      (cd "$scratch" && LC_ALL=C PATH="$(dirname "$scanner"):$PATH" bash -c "$command") \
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
man_blocks=("$scratch"/man-*.txt)
[ ${#readme_blocks[@]} -gt 0 ] || fail "README.md has no marked example"
[ ${#man_blocks[@]} -gt 0 ] || fail "the man page has no example"
for block in "${readme_blocks[@]}" "${man_blocks[@]}"; do
  replay "$block"
done

# The man page's commands, and those of --help, one line each with the indentation taken off.
man_commands() {
  awk '/^\$ / { command = 1; sub(/^\$ /, "") }
       command { sub(/^ +/, ""); print; command = /[|\\]$/ }' "${man_blocks[@]}"
}
help_commands() {
  "$scanner" --help | awk 'examples && /^  [^#]/ { sub(/^ +/, ""); print }
                           /^Examples:$/ { examples = 1 }'
}
if [ ${#man_blocks[@]} -gt 0 ]; then
  diff -u --label "man page" --label "--help" <(man_commands) <(help_commands) >&2 ||
    fail "the examples of --help are not those of the man page"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "every documented example prints what the documentation shows"
