#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A count shared among four MPI processes, and resumed by three from its checkpoint, prints what
# one process prints, and its checkpoint holds the very same sums; so does a survey, its bands
# shared out and their rows merged.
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
# Surveys by columns and, past 2^64, offset by offset: many more bands than processes.
for survey in "survey --family pronic+ --offsets -3000..20000 --rotations 2000 --top 5 --band 1000" \
  "survey --a 1e18 --b 0 --offsets 1..40 --rotations 300 --top 5 --band 3"; do
  read -r -a words <<<"$survey -t 1"
  rm -f "$scratch"/survey-*
  "$program" "${words[@]}" --checkpoint "$scratch/survey-alone" >"$scratch/survey-alone.out"
  "${launch[@]}" -np 4 "$program" "${words[@]}" --checkpoint "$scratch/survey-shared" \
    >"$scratch/survey-shared.out" || fail "mpirun -np 4 failed: $survey"
  cmp "$scratch/survey-alone.out" "$scratch/survey-shared.out" ||
    fail "four processes printed another survey: $survey"
  cmp "$scratch/survey-alone" "$scratch/survey-shared" ||
    fail "four processes kept other rows: $survey"
  # Stopped part of the way (or not at all, on a fast machine), then gone on with by three.
  timeout -s INT 0.3 "$program" "${words[@]}" --checkpoint "$scratch/survey-resumed" \
    >/dev/null || true
  "${launch[@]}" -np 3 "$program" "${words[@]}" --checkpoint "$scratch/survey-resumed" \
    >"$scratch/survey-resumed.out" || fail "mpirun -np 3 failed to resume: $survey"
  cmp "$scratch/survey-alone.out" "$scratch/survey-resumed.out" ||
    fail "the resumed job printed another survey: $survey"
  cmp "$scratch/survey-alone" "$scratch/survey-resumed" ||
    fail "the resumed job kept other rows: $survey"
done
echo "mpi_count_test: passed"
