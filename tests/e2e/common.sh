# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash disable=SC2034  # the variables set here are read by the tests that source it
# Shared by the tests of the installed program (sourced, not run): when to skip, a scratch folder
# that goes away with the test, and an install of the build tree into it.
#
# A test that lacks a tool is skipped (exit 77, which CTest reports as skipped) so that a machine
# without an X server or the validators still runs the rest. CI sets
# WENDULIX_DESKTOP_TESTS=required after installing the tools; then a missing tool fails the test.

readonly e2e_skip=77
e2e_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
readonly e2e_here

e2e_fail() {
  echo "FAILED: $*" >&2
  exit 1
}

# Skips, or fails where the desktop tests are required, naming what to install.
e2e_unavailable() {
  if [ "${WENDULIX_DESKTOP_TESTS:-}" = required ]; then
    e2e_fail "$*"
  fi
  echo "SKIPPED: $*"
  exit "$e2e_skip"
}

# e2e_need PROGRAM:DEBIAN-PACKAGE...
e2e_need() {
  local missing=() want
  for want in "$@"; do
    command -v "${want%%:*}" >/dev/null 2>&1 || missing+=("${want#*:}")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    e2e_unavailable "this test needs programs from the Debian packages ${missing[*]}" \
      "(apt-get install ${missing[*]})"
  fi
}

# A scratch folder, removed when the test ends however it ends. Tests that start processes add
# their own clean-up to e2e_cleanup_steps; they run before the folder goes and see the test's
# exit status in e2e_status.
e2e_cleanup_steps=()
e2e_scratch=$(mktemp -d "${TMPDIR:-/tmp}/wendulix-e2e.XXXXXX")
e2e_status=0
e2e_cleanup() {
  e2e_status=$?
  local step
  for step in "${e2e_cleanup_steps[@]}"; do "$step" || true; done
  rm -rf "$e2e_scratch"
}
trap e2e_cleanup EXIT

# e2e_install BUILD_DIR: installs the build tree under $e2e_scratch/prefix and sets e2e_prefix.
e2e_install() {
  local build_dir=$1
  [ -f "$build_dir/cmake_install.cmake" ] || e2e_fail "'$build_dir' is not a configured build tree"
  e2e_prefix=$e2e_scratch/prefix
  timeout 60 cmake --install "$build_dir" --prefix "$e2e_prefix" >"$e2e_scratch/install.log" 2>&1 ||
    { cat "$e2e_scratch/install.log" >&2; e2e_fail "cmake --install into $e2e_prefix"; }
}

# Counts the checks of one test and prints the closing line.
e2e_passed=0
e2e_check() {
  local what=$1
  shift
  if "$@"; then
    e2e_passed=$((e2e_passed + 1))
    echo "ok: $what"
  else
    e2e_fail "$what"
  fi
}
e2e_summary() {
  echo "$e2e_passed passed, 0 failed"
}
