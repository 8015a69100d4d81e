#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A count shared among four MPI processes, and resumed by three from its checkpoint, prints what
# one process prints, and its checkpoint holds the very same sums.
# Usage: mpi_count_test.sh WENDULIX_CURVES MPIEXEC
set -euo pipefail
program=$1
mpiexec=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fail() {
  echo "mpi_count_test: $*" >&2
  exit 1
}

# Under AddressSanitizer, Open MPI's libraries (built without frame pointers) leave allocations at
# the end that LeakSanitizer can neither attribute nor so suppress; every other check stays on,
# and the run alone below keeps the leak check of the program's own code.
launch=(env ASAN_OPTIONS=detect_leaks=0 "$mpiexec" --oversubscribe)
if [ "$(id -u)" = 0 ]; then launch+=(--allow-run-as-root); fi
# Many more stretches than processes, so the sharing out is what is tested.
count=(count 1 1 41 --to 3e6 --stretch 1e5 -t 1)

"$program" "${count[@]}" --checkpoint "$scratch/alone" >"$scratch/alone.out"
"${launch[@]}" -np 4 "$program" "${count[@]}" --checkpoint "$scratch/shared" >"$scratch/shared.out" ||
  fail "mpirun -np 4 failed"
cmp "$scratch/alone.out" "$scratch/shared.out" || fail "four processes printed another result"
cmp "$scratch/alone" "$scratch/shared" || fail "four processes kept other sums"

# A job cut short by the cluster leaves some stretches; the next job goes on from them.
head -n 12 "$scratch/shared" >"$scratch/resumed"
echo end >>"$scratch/resumed"
"${launch[@]}" -np 3 "$program" "${count[@]}" --checkpoint "$scratch/resumed" >"$scratch/resumed.out" ||
  fail "mpirun -np 3 failed to resume"
cmp "$scratch/alone.out" "$scratch/resumed.out" || fail "the resumed job printed another result"
cmp "$scratch/alone" "$scratch/resumed" || fail "the resumed job kept other sums"
echo "mpi_count_test: passed"
