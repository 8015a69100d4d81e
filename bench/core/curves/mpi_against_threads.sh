#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One count on one machine shared two ways, in turns: four MPI processes of one thread each
# against one process of four threads. Prints each pair's times, their medians and the median of
# the pairs' ratios (target: at most 1.2).
# Usage: mpi_against_threads.sh WENDULIX_CURVES [PAIRS [COUNT...]]
#   default count: r^2 + r + 41 for r < 10^9 in eight stretches
set -euo pipefail
program=$1
pairs=${2:-5}
shift $(($# < 2 ? $# : 2))
count=("$@")
if [ ${#count[@]} -eq 0 ]; then count=(count 1 1 41 --to 1e9 --stretch 1.25e8); fi
launch=(mpirun --oversubscribe -np 4)
if [ "$(id -u)" = 0 ]; then launch+=(--allow-run-as-root); fi

seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

mpi_times=()
thread_times=()
ratios=()
for ((k = 1; k <= pairs; ++k)); do
  mpi=$(seconds "${launch[@]}" "$program" "${count[@]}" -t 1)
  threads=$(seconds "$program" "${count[@]}" -t 4)
  ratio=$(echo "$mpi / $threads" | bc -l)
  printf 'pair %d: mpirun -np 4 -t 1 %.2f s, -t 4 %.2f s, ratio %.3f\n' "$k" "$mpi" "$threads" "$ratio"
  mpi_times+=("$mpi")
  thread_times+=("$threads")
  ratios+=("$ratio")
done
printf 'median: mpirun -np 4 -t 1 %.2f s, -t 4 %.2f s, ratio %.3f\n' \
  "$(printf '%s\n' "${mpi_times[@]}" | median)" "$(printf '%s\n' "${thread_times[@]}" | median)" \
  "$(printf '%s\n' "${ratios[@]}" | median)"
