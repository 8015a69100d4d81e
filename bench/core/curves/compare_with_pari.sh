#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Times wendulix-curves beside PARI/GP on the same count, in pairs run one after the other so
# both see the same machine, and prints each pair and the medians of the pairs' figures.
#   bench/core/curves/compare_with_pari.sh path/to/wendulix-curves [rotations] [pairs]
set -euo pipefail

program=${1:?usage: bench/core/curves/compare_with_pari.sh path/to/wendulix-curves [rotations] [pairs]}
rotations=${2:-10000000}
pairs=${3:-3}
command -v gp >/dev/null || { echo "gp (pari-gp) is not installed" >&2; exit 77; }

seconds() {  # runs "$@", prints its wall time in seconds
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

pari_count() {
  echo "my(n = 0); for(r = 0, $rotations - 1, if(isprime(r^2 + r + 41), n++)); print(n)" |
    gp -q --default parisize=64M
}

echo "count r^2 + r + 41 for r < $rotations, $pairs pairs"
echo "both agree on: $("$program" --csv count 1 1 41 --to "$rotations" | tail -1 | cut -d, -f8)" \
     "and $(pari_count)"
ours=() theirs=() ratios=()
for ((k = 1; k <= pairs; ++k)); do
  us=$(seconds "$program" count 1 1 41 --to "$rotations")
  them=$(seconds pari_count)
  ratio=$(echo "$them / $us" | bc -l)
  printf 'pair %d: wendulix-curves %.3f s, PARI/GP %.3f s, ratio %.1f\n' "$k" "$us" "$them" "$ratio"
  ours+=("$us") theirs+=("$them") ratios+=("$ratio")
done
printf 'medians: wendulix-curves %.3f s, PARI/GP %.3f s, ratio %.1f\n' \
  "$(printf '%s\n' "${ours[@]}" | median)" "$(printf '%s\n' "${theirs[@]}" | median)" \
  "$(printf '%s\n' "${ratios[@]}" | median)"
